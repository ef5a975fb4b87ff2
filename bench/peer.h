// What the benchmarks beside Zint share: the corpus, read once, and Zint's
// encode in a benchmark loop.
#ifndef PDF417_BENCH_PEER_H
#define PDF417_BENCH_PEER_H

#include <benchmark/benchmark.h>
#include <zint.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace pdf417::bench {

inline constexpr const char* kCorpusNames[] = {"a", "b", "c", "d", "e", "f", "g"};

// The bytes of bench/corpus/NAME.bin; nothing if it cannot be read.
inline std::optional<std::string> ReadCorpusInput(const char* name) {
    std::ifstream file(std::string(PDF417_BENCH_CORPUS) + "/" + name + ".bin", std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Zint's PDF417 (or another symbology's) encode of `text` at `level` and
// `columns`, each iteration from a cleared symbol; with `buffer`, its bitmap too.
inline void ZintEncodeLoop(benchmark::State& state, const std::string& text, int level, int columns, bool buffer,
                           int symbology = BARCODE_PDF417) {
    zint_symbol* symbol = ZBarcode_Create();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const int length = static_cast<int>(text.size());
    for (auto _ : state) {
        symbol->symbology = symbology;
        symbol->input_mode = DATA_MODE;
        symbol->option_1 = level;
        symbol->option_2 = columns;
        if (ZBarcode_Encode(symbol, bytes, length) >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        if (buffer) ZBarcode_Buffer(symbol, 0);
        benchmark::DoNotOptimize(symbol->encoded_data[0][0]);
        ZBarcode_Clear(symbol);
    }
    ZBarcode_Delete(symbol);
}

}  // namespace pdf417::bench

#endif
