// PNG and SVG output of the corpus, each symbol encoded with the default
// options and written in the default style: the PNG's compressed data
// (IDAT) beside zlib's on the same scanlines, ToPng's time beside zlib's
// level 1 on those scanlines alone, and ToSvg's time beside the encode.
#include <pdf417/encoder.hpp>
#include <pdf417/render.hpp>

#include "peer.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Input {
    std::string name;
    std::string text;
    pdf417::Symbol symbol;
    std::string png;
    std::vector<std::uint8_t> scanlines;  // the PNG's inflated IDAT: each line's filter byte and its bytes
    std::size_t lineBytes = 0;            // without the filter byte
    std::size_t idatBytes = 0;
};

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The PNG's IDAT chunks joined, and its line width in bytes.
bool ReadPng(Input& input) {
    const std::string& png = input.png;
    std::string idat;
    std::size_t height = 0;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = Read32(png, at);
        const std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") {
            const std::size_t width = Read32(png, at + 8);
            height = Read32(png, at + 12);
            const int depth = png[at + 16];
            input.lineBytes = (width * static_cast<std::size_t>(depth) + 7) / 8;
        } else if (type == "IDAT") {
            idat += png.substr(at + 8, length);
        }
        at += 12 + length;
    }
    input.idatBytes = idat.size();
    input.scanlines.resize(height * (1 + input.lineBytes));
    uLongf size = static_cast<uLongf>(input.scanlines.size());
    return uncompress(input.scanlines.data(), &size, reinterpret_cast<const Bytef*>(idat.data()),
                      static_cast<uLong>(idat.size())) == Z_OK &&
           size == input.scanlines.size();
}

std::size_t ZlibSize(const std::vector<std::uint8_t>& data, int level) {
    std::vector<Bytef> out(compressBound(static_cast<uLong>(data.size())));
    uLongf size = static_cast<uLongf>(out.size());
    compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level);
    return size;
}

// The scanlines with every line's filter set to `filter` (0 None, 2 Up) and
// its bytes filtered accordingly: the same pixels as zlib's other inputs.
std::vector<std::uint8_t> Refiltered(const Input& input, std::uint8_t filter) {
    const std::size_t stride = 1 + input.lineBytes;
    const std::size_t height = input.scanlines.size() / stride;
    // Undo the PNG's filters (only None and Up occur in ours).
    std::vector<std::uint8_t> raw(height * input.lineBytes);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* line = &input.scanlines[y * stride];
        for (std::size_t i = 0; i < input.lineBytes; ++i) {
            const std::uint8_t above = y > 0 ? raw[(y - 1) * input.lineBytes + i] : 0;
            raw[y * input.lineBytes + i] = static_cast<std::uint8_t>(line[1 + i] + (line[0] == 2 ? above : 0));
        }
    }
    std::vector<std::uint8_t> out(height * stride);
    for (std::size_t y = 0; y < height; ++y) {
        out[y * stride] = filter;
        for (std::size_t i = 0; i < input.lineBytes; ++i) {
            const std::uint8_t above = y > 0 && filter == 2 ? raw[(y - 1) * input.lineBytes + i] : 0;
            out[y * stride + 1 + i] = static_cast<std::uint8_t>(raw[y * input.lineBytes + i] - above);
        }
    }
    return out;
}

// Sizes only, measured once: ours, and zlib's levels 1, 6 and 9 on our
// scanlines and on the same pixels filtered None or Up throughout (the
// smallest of those is the reference).
void PngSize(benchmark::State& state, const Input& input) {
    for (auto _ : state) benchmark::DoNotOptimize(input.idatBytes);
    const std::vector<std::uint8_t> none = Refiltered(input, 0);
    const std::vector<std::uint8_t> up = Refiltered(input, 2);
    auto best = [&](int level) {
        return std::min({ZlibSize(input.scanlines, level), ZlibSize(none, level), ZlibSize(up, level)});
    };
    const double zlib6 = static_cast<double>(best(6));
    state.counters["idat"] = static_cast<double>(input.idatBytes);
    state.counters["zlib1"] = static_cast<double>(best(1));
    state.counters["zlib6"] = zlib6;
    state.counters["zlib6_same"] = static_cast<double>(ZlibSize(input.scanlines, 6));
    state.counters["zlib9"] = static_cast<double>(best(9));
    state.counters["ours_over_zlib6"] = static_cast<double>(input.idatBytes) / zlib6;
    state.counters["scanlines"] = static_cast<double>(input.scanlines.size());
}

void OursPng(benchmark::State& state, const Input& input) {
    for (auto _ : state) {
        pdf417::BytesResult png = pdf417::ToPng(input.symbol);
        benchmark::DoNotOptimize(png.bytes.data());
    }
}

// zlib's compression of the scanlines alone: one stream set up before the
// loop and reset for each compression, into a buffer made once, so that
// neither its allocation nor its setup counts.
void ZlibCompress(benchmark::State& state, const Input& input, int level) {
    std::vector<Bytef> out(compressBound(static_cast<uLong>(input.scanlines.size())));
    z_stream stream{};
    deflateInit(&stream, level);
    for (auto _ : state) {
        deflateReset(&stream);
        stream.next_in = const_cast<Bytef*>(input.scanlines.data());
        stream.avail_in = static_cast<uInt>(input.scanlines.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        if (deflate(&stream, Z_FINISH) != Z_STREAM_END) state.SkipWithError("deflate");
        benchmark::DoNotOptimize(out.data());
    }
    deflateEnd(&stream);
}

void OursSvg(benchmark::State& state, const Input& input) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        pdf417::BytesResult svg = pdf417::ToSvg(input.symbol);
        bytes = svg.bytes.size();
        benchmark::DoNotOptimize(svg.bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void OursEncode(benchmark::State& state, const Input& input) {
    for (auto _ : state) {
        pdf417::Result result = pdf417::Encode(input.text);
        benchmark::DoNotOptimize(result.symbol.modules().data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    static std::vector<Input> inputs;
    for (const char* name : pdf417::bench::kCorpusNames) {
        Input input;
        input.name = name;
        std::optional<std::string> text = pdf417::bench::ReadCorpusInput(name);
        if (!text) {
            std::fprintf(stderr, "cannot read %s.bin in %s\n", name, PDF417_BENCH_CORPUS);
            return 1;
        }
        input.text = std::move(*text);
        pdf417::Result result = pdf417::Encode(input.text);
        if (!result) {
            std::fprintf(stderr, "%s: %s\n", name, pdf417::Describe(result.status));
            return 1;
        }
        input.symbol = std::move(result.symbol);
        input.png = pdf417::ToPng(input.symbol).bytes;
        if (!ReadPng(input)) {
            std::fprintf(stderr, "%s: zlib cannot inflate our PNG\n", name);
            return 1;
        }
        inputs.push_back(std::move(input));
    }
    for (const Input& input : inputs) {
        const std::string suffix = "/" + input.name;
        benchmark::RegisterBenchmark(("png_size" + suffix).c_str(), PngSize, input)->Iterations(1)->Repetitions(1);
        benchmark::RegisterBenchmark(("png/ours" + suffix).c_str(), OursPng, input);
        benchmark::RegisterBenchmark(("png/zlib1" + suffix).c_str(), ZlibCompress, input, 1);
        benchmark::RegisterBenchmark(("png/zlib6" + suffix).c_str(), ZlibCompress, input, 6);
        benchmark::RegisterBenchmark(("svg/ours" + suffix).c_str(), OursSvg, input);
        benchmark::RegisterBenchmark(("svg/encode" + suffix).c_str(), OursEncode, input);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
