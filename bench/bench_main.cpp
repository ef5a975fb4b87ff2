// Encoding, rendering and BMP output of the corpus, side by side with Zint,
// and the floors that rendering and file output cannot go below.
#include "record/encode_symbol.h"
#include "render/palette.h"
#include "render/rasterize.h"

#include <pdf417/encoder.hpp>
#include <pdf417/pdf417.h>
#include <pdf417/raster.h>

#include "peer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

// Every allocation of the process is counted, so that the benchmarks can
// report how many each encode makes.
std::atomic<long> allocationCount{0};

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

struct Input {
    std::string name;
    std::string text;
    int level = -1;
    int columns = 0;
    std::size_t bitmapBytes = 0;
    std::size_t bmpBytes = 0;
};

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/pdf417-bench-XXXXXX";
        return std::string(mkdtemp(name));
    }();
    return folder;
}

void LoadText(tagPDF417CONTEXT& record, const Input& input) {
    InitWorkSpace(&record);
    std::memcpy(record.text, input.text.data(), input.text.size());
    record.securityLevel = input.level;
    record.columns = input.columns;
}

// The level and columns of the automatic choice (level 4 for the input that
// does not fit at its automatic level), and the sizes of its outputs.
Input Prepare(const std::string& name, std::string text) {
    Input input{name, std::move(text)};
    auto record = std::make_unique<tagPDF417CONTEXT>();
    for (const int level : {-1, 4}) {
        input.level = level;
        LoadText(*record, input);
        pdf417::EncodeSymbol(*record, record->text);
        if (record->message[0] == '\0') break;
    }
    input.level = record->securityLevel;
    input.columns = record->columns;
    const std::int64_t width = 2 * (6 + record->symbolWidth);
    const std::int64_t height = 2 * (6 + 2 * record->symbolRows);
    input.bitmapBytes = static_cast<std::size_t>(width * height * 4);
    input.bmpBytes = 54 + input.bitmapBytes;
    return input;
}

void OursEncode(benchmark::State& state, const Input& input) {
    auto record = std::make_unique<tagPDF417CONTEXT>();
    LoadText(*record, input);
    for (auto _ : state) {
        record->securityLevel = input.level;
        record->columns = input.columns;
        pdf417::EncodeSymbol(*record, record->text);
        benchmark::DoNotOptimize(record->rows[0][0]);
    }
    if (record->message[0] != '\0') state.SkipWithError(record->message);
}

// The C++ interface's encode, which returns a Symbol value: the classic
// encoding (the record path's codewords) or the fewest codewords; the
// counter "allocations" is per encode.
void ModernEncode(benchmark::State& state, const Input& input, bool classic) {
    pdf417::Options options;
    options.level = input.level;
    options.columns = input.columns;
    options.classic = classic;
    const long before = allocationCount.load();
    for (auto _ : state) {
        pdf417::Result result = pdf417::Encode(input.text, options);
        if (!result) state.SkipWithError(pdf417::Describe(result.status));
        benchmark::DoNotOptimize(result.symbol.modules().data());
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocationCount.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}

// MicroPDF417 beside PDF417 of the same data (both the fewest codewords) and
// beside Zint's MicroPDF417, sizes chosen freely.
void MicroEncode(benchmark::State& state, const std::string& text, pdf417::Layout layout) {
    pdf417::Options options;
    options.layout = layout;
    for (auto _ : state) {
        pdf417::Result result = pdf417::Encode(text, options);
        if (!result) state.SkipWithError(pdf417::Describe(result.status));
        benchmark::DoNotOptimize(result.symbol.modules().data());
    }
}

void ZintMicroEncode(benchmark::State& state, const std::string& text) {
    pdf417::bench::ZintEncodeLoop(state, text, 0, 0, false, BARCODE_MICROPDF417);
}

// Data of the kinds items are marked with, each fitting a MicroPDF417 symbol.
struct MicroInput {
    const char* name;
    std::string text;
};

std::vector<MicroInput> MicroInputs() {
    std::string bytes;
    for (int i = 0; i < 120; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    std::string digits;
    for (int i = 0; i < 300; ++i) digits += static_cast<char>('0' + (i * 7 + 3) % 10);
    return {
        {"m1", "LOT 4711"},
        {"m2", "SN:00012345 LOT:A17-3 EXP:2027-12"},
        {"m3", "https://example.com/p?id=42&lot=A17-3&exp=2027-12-31&sn=00012345&batch=Z9"},
        {"m4", digits},
        {"m5", bytes},
    };
}

void ZintEncode(benchmark::State& state, const Input& input, bool buffer) {
    pdf417::bench::ZintEncodeLoop(state, input.text, input.level, input.columns, buffer);
}

void OursRender(benchmark::State& state, const Input& input) {
    auto record = std::make_unique<tagPDF417CONTEXT>();
    LoadText(*record, input);
    for (auto _ : state) {
        record->securityLevel = input.level;
        record->columns = input.columns;
        benchmark::DoNotOptimize(PDF417Encode2Bitmap(record.get()));
    }
    FreeWorkSpace();
}

// The drawing alone: the record's encoded symbol composed into a bitmap of
// the record path's geometry, the same bytes the memset floor writes.
void OursRasterize(benchmark::State& state, const Input& input) {
    auto record = std::make_unique<tagPDF417CONTEXT>();
    LoadText(*record, input);
    pdf417::EncodeSymbol(*record, record->text);
    const pdf417::ModuleGrid grid = {record->rows[0], sizeof record->rows[0], record->symbolWidth, record->symbolRows,
                                     kPdf417RowCapacity, kPdf417MaxRows};
    const pdf417::PixelGeometry geometry = {2, 4, record->margin};
    const pdf417::ImageSize size = pdf417::SizeOf(grid, geometry);
    std::vector<pdf417::Rgb> pixels(static_cast<std::size_t>(size.width * size.height));
    if (pixels.size() * sizeof(pdf417::Rgb) != input.bitmapBytes) state.SkipWithError("not the memset's bitmap");
    const pdf417::Colours<pdf417::Rgb> colours = {0, pdf417::kWhite, pdf417::kWhite};
    for (auto _ : state) {
        pdf417::Rasterize(grid, geometry, colours, pixels.data());
        benchmark::ClobberMemory();
    }
}

void OursBmp(benchmark::State& state, const Input& input) {
    auto record = std::make_unique<tagPDF417CONTEXT>();
    LoadText(*record, input);
    const std::string path = Folder() + "/ours-" + input.name + ".bmp";
    for (auto _ : state) {
        record->securityLevel = input.level;
        record->columns = input.columns;
        if (PDF417Encode2File(record.get(), path.c_str()) != 1) state.SkipWithError("write failed");
    }
    FreeWorkSpace();
    std::remove(path.c_str());
}

void FloorMemset(benchmark::State& state, const Input& input) {
    std::vector<unsigned char> buffer(input.bitmapBytes);
    for (auto _ : state) {
        std::memset(buffer.data(), 0xFF, buffer.size());
        benchmark::ClobberMemory();
    }
}

void FloorWrite(benchmark::State& state, const Input& input) {
    const std::vector<unsigned char> bytes(input.bmpBytes, 0x5A);
    const std::string path = Folder() + "/floor-" + input.name + ".bmp";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) state.SkipWithError("write");
        ::close(fd);
    }
    std::remove(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    static std::vector<Input> inputs;
    for (const char* name : pdf417::bench::kCorpusNames) {
        std::optional<std::string> text = pdf417::bench::ReadCorpusInput(name);
        if (!text) {
            std::fprintf(stderr, "cannot read %s.bin in %s\n", name, PDF417_BENCH_CORPUS);
            return 1;
        }
        inputs.push_back(Prepare(name, std::move(*text)));
    }
    for (const Input& input : inputs) {
        const std::string suffix = "/" + input.name;
        benchmark::RegisterBenchmark(("encode/ours" + suffix).c_str(), OursEncode, input);
        benchmark::RegisterBenchmark(("encode/modern" + suffix).c_str(), ModernEncode, input, true);
        benchmark::RegisterBenchmark(("encode/fewest" + suffix).c_str(), ModernEncode, input, false);
        benchmark::RegisterBenchmark(("encode/zint" + suffix).c_str(), ZintEncode, input, false);
        benchmark::RegisterBenchmark(("render/ours" + suffix).c_str(), OursRender, input);
        benchmark::RegisterBenchmark(("render/zint" + suffix).c_str(), ZintEncode, input, true);
        benchmark::RegisterBenchmark(("render/pixels" + suffix).c_str(), OursRasterize, input);
        benchmark::RegisterBenchmark(("render/memset" + suffix).c_str(), FloorMemset, input);
        benchmark::RegisterBenchmark(("bmp/ours" + suffix).c_str(), OursBmp, input);
        benchmark::RegisterBenchmark(("bmp/write" + suffix).c_str(), FloorWrite, input);
    }
    static const std::vector<MicroInput> microInputs = MicroInputs();
    for (const MicroInput& input : microInputs) {
        const std::string suffix = std::string("/") + input.name;
        benchmark::RegisterBenchmark(("micro/ours" + suffix).c_str(), MicroEncode, input.text,
                                     pdf417::Layout::MicroPdf417);
        benchmark::RegisterBenchmark(("micro/pdf417" + suffix).c_str(), MicroEncode, input.text,
                                     pdf417::Layout::Pdf417);
        benchmark::RegisterBenchmark(("micro/zint" + suffix).c_str(), ZintMicroEncode, input.text);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::rmdir(Folder().c_str());
    return 0;
}
