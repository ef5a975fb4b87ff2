// The fewest-codeword compaction beside the classic compaction, and the C++
// interface's encode (fewest codewords, padding, error correction and rows
// into a Symbol) beside Zint's, both at the level and columns that our
// automatic choice picks for each corpus input.
#include "encode/block_list.h"
#include "encode/classic_compaction.h"
#include "encode/fewest_codewords.h"

#include <pdf417/encoder.hpp>

#include "peer.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

struct Input {
    std::string name;
    std::string text;
    int level = -1;
    int columns = 0;
};

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool ZintEncodes(const Input& input) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = input.level;
    symbol->option_2 = input.columns;
    const int status = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(input.text.data()),
                                       static_cast<int>(input.text.size()));
    ZBarcode_Delete(symbol);
    return status < ZINT_ERROR;
}

// The automatic level and columns of the C++ interface, or level 4 with its
// columns for an input that does not fit at the automatic level, ours or
// Zint's (1000 random bytes take more codewords in Zint).
bool ChooseOptions(Input& input) {
    for (const int level : {-1, 4}) {
        const pdf417::Result result = pdf417::Encode(input.text, {.level = level});
        if (!result) continue;
        input.level = result.symbol.level();
        input.columns = result.symbol.columns();
        if (ZintEncodes(input)) return true;
    }
    return false;
}

void ClassicCompaction(benchmark::State& state, const Input& input) {
    auto storage = std::make_unique<pdf417::BlockStorage<pdf417::kMaxBlocks>>();
    pdf417::BlockTable blocks(*storage);
    auto stream = std::make_unique<pdf417::CodewordStream>();
    int count = 0;
    for (auto _ : state) {
        count = pdf417::CompactClassic(BytesOf(input.text), blocks, *stream);
        benchmark::DoNotOptimize(stream->codewords[0]);
    }
    state.counters["codewords"] = count;
}

void FewestCompaction(benchmark::State& state, const Input& input) {
    pdf417::FewestStorage work;
    auto stream = std::make_unique<pdf417::CodewordStream>();
    int count = 0;
    for (auto _ : state) {
        count = pdf417::CompactFewest(BytesOf(input.text), *work, stream->codewords, pdf417::kStreamCapacity);
        benchmark::DoNotOptimize(stream->codewords[0]);
    }
    state.counters["codewords"] = count;
}

void FewestEncode(benchmark::State& state, const Input& input) {
    const pdf417::Options options{.level = input.level, .columns = input.columns};
    for (auto _ : state) {
        pdf417::Result result = pdf417::Encode(input.text, options);
        if (!result) state.SkipWithError(pdf417::Describe(result.status));
        benchmark::DoNotOptimize(result.symbol.modules().data());
    }
}

void ZintEncode(benchmark::State& state, const Input& input) {
    pdf417::bench::ZintEncodeLoop(state, input.text, input.level, input.columns, false);
}

}  // namespace

int main(int argc, char** argv) {
    static std::vector<Input> inputs;
    for (const char* name : pdf417::bench::kCorpusNames) {
        const std::optional<std::string> text = pdf417::bench::ReadCorpusInput(name);
        Input input{name, text.value_or("")};
        if (!text || !ChooseOptions(input)) {
            std::fprintf(stderr, "cannot read or encode %s.bin in %s\n", name, PDF417_BENCH_CORPUS);
            return 1;
        }
        std::fprintf(stderr, "%s: level %d, columns %d\n", name, input.level, input.columns);
        inputs.push_back(input);
    }
    for (const Input& input : inputs) {
        const std::string suffix = "/" + input.name;
        benchmark::RegisterBenchmark(("compact/classic" + suffix).c_str(), ClassicCompaction, input);
        benchmark::RegisterBenchmark(("compact/fewest" + suffix).c_str(), FewestCompaction, input);
        benchmark::RegisterBenchmark(("encode/fewest" + suffix).c_str(), FewestEncode, input);
        benchmark::RegisterBenchmark(("encode/zint" + suffix).c_str(), ZintEncode, input);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
