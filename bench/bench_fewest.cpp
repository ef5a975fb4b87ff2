// The fewest-codeword compaction beside the classic path and Zint, over the
// corpus: compaction alone, and a whole encode (compaction, padding, error
// correction and rows) at the level and columns the automatic choice picks.
#include "encode/block_list.h"
#include "encode/compaction.h"
#include "encode/fewest_codewords.h"
#include "encode/classic_compaction.h"
#include "record/encode_symbol.h"
#include "symbol/layout.h"
#include "symbol/symbol_codewords.h"
#include "symbol/error_correction.h"
#include "symbol/row_encoding.h"

#include <pdf417/pdf417.h>

#include <benchmark/benchmark.h>
#include <zint.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using pdf417::Codeword;

struct Input {
    std::string name;
    std::string text;
};

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What the classic compaction step does, with its working storage.
int CompactClassic(pdf417::CodewordStream& stream, const std::string& text) {
    static pdf417::BlockTable blocks;
    return pdf417::CompactClassic(BytesOf(text), blocks, stream);
}

void ClassicCompaction(benchmark::State& state, const Input& input) {
    auto stream = std::make_unique<pdf417::CodewordStream>();
    int count = 0;
    for (auto _ : state) {
        count = CompactClassic(*stream, input.text);
        benchmark::DoNotOptimize(stream->codewords[0]);
    }
    state.counters["codewords"] = count;
}

void FewestCompaction(benchmark::State& state, const Input& input) {
    auto work = std::make_unique<pdf417::FewestWorkspace>();
    auto stream = std::make_unique<pdf417::CodewordStream>();
    int count = 0;
    for (auto _ : state) {
        count = pdf417::CompactFewest(BytesOf(input.text), *work, stream->codewords, pdf417::kStreamCapacity);
        benchmark::DoNotOptimize(stream->codewords[0]);
    }
    state.counters["codewords"] = count;
}

void ClassicEncode(benchmark::State& state, const Input& input) {
    auto record = std::make_unique<tagPDF417CONTEXT>();
    InitWorkSpace(record.get());
    std::memcpy(record->text, input.text.data(), input.text.size());
    // The automatic level, or level 4 for the input that does not fit at it.
    int level = -1;
    pdf417::EncodeSymbol(*record, record->text);
    if (record->message[0] != '\0') level = 4;
    record->message[0] = '\0';
    for (auto _ : state) {
        record->securityLevel = level;
        record->columns = 0;
        pdf417::EncodeSymbol(*record, record->text);
        benchmark::DoNotOptimize(record->rows[0][0]);
    }
    if (record->message[0] != '\0') state.SkipWithError(record->message);
}

// The symbol builder's steps after compaction, on the fewest codewords; the
// level falls until the symbol fits, as for the largest corpus input.
bool BuildFromCodewords(tagPDF417CONTEXT& record, pdf417::CodewordStream& stream, int dataCount) {
    for (int level = pdf417::ChooseLevel(dataCount); level >= 0; --level) {
        const int k = pdf417::ErrorCorrectionCount(level);
        const int columns = pdf417::ChooseColumns(dataCount, k);
        const int needed = dataCount + k + 1;
        const int rows = std::max(pdf417::kMinRows, (needed + columns - 1) / columns);
        if (columns > pdf417::kMaxColumns || rows > pdf417::kMaxRows || rows * columns > pdf417::kMaxCodewords) continue;
        const int count = pdf417::CompleteCodewords(stream, dataCount, columns, rows, level);
        record.securityLevel = level;
        record.columns = columns;
        pdf417::EncodeRows(stream.codewords, count / columns, columns, level, record.symbolType,
                           {record.rows[0], sizeof record.rows[0]});
        return true;
    }
    return false;
}

void FewestEncode(benchmark::State& state, const Input& input) {
    auto work = std::make_unique<pdf417::FewestWorkspace>();
    auto stream = std::make_unique<pdf417::CodewordStream>();
    auto record = std::make_unique<tagPDF417CONTEXT>();
    InitWorkSpace(record.get());
    for (auto _ : state) {
        const int count = pdf417::CompactFewest(BytesOf(input.text), *work, stream->codewords, pdf417::kStreamCapacity);
        if (!BuildFromCodewords(*record, *stream, count)) state.SkipWithError("does not fit");
        benchmark::DoNotOptimize(record->rows[0][0]);
    }
}

void ZintEncode(benchmark::State& state, const Input& input) {
    zint_symbol* symbol = ZBarcode_Create();
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.text.data());
    const int length = static_cast<int>(input.text.size());
    // Zint's own choice of level, or level 4 for the input that does not fit at it.
    int level = -1;
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    if (ZBarcode_Encode(symbol, bytes, length) >= ZINT_ERROR) level = 4;
    ZBarcode_Clear(symbol);
    for (auto _ : state) {
        symbol->symbology = BARCODE_PDF417;
        symbol->input_mode = DATA_MODE;
        symbol->option_1 = level;
        if (ZBarcode_Encode(symbol, bytes, length) >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->encoded_data[0][0]);
        ZBarcode_Clear(symbol);
    }
    ZBarcode_Delete(symbol);
}

}  // namespace

int main(int argc, char** argv) {
    static std::vector<Input> inputs;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        std::ifstream file(std::string(PDF417_BENCH_CORPUS) + "/" + name + ".bin", std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s.bin in %s\n", name, PDF417_BENCH_CORPUS);
            return 1;
        }
        inputs.push_back({name, std::string(std::istreambuf_iterator<char>(file), {})});
    }
    for (const Input& input : inputs) {
        const std::string suffix = "/" + input.name;
        benchmark::RegisterBenchmark(("compact/classic" + suffix).c_str(), ClassicCompaction, input);
        benchmark::RegisterBenchmark(("compact/fewest" + suffix).c_str(), FewestCompaction, input);
        benchmark::RegisterBenchmark(("encode/classic" + suffix).c_str(), ClassicEncode, input);
        benchmark::RegisterBenchmark(("encode/fewest" + suffix).c_str(), FewestEncode, input);
        benchmark::RegisterBenchmark(("encode/zint" + suffix).c_str(), ZintEncode, input);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
