// Macro PDF417 over 1 MB of random bytes: the whole split and encode, time
// per symbol, beside one ordinary encode of a segment's worth of the same
// bytes at the same level.
#include <pdf417/encoder.hpp>
#include <pdf417/macro.hpp>

#include <benchmark/benchmark.h>

#include <random>
#include <span>
#include <string>

namespace {

const std::string& RandomMegabyte() {
    static const std::string data = [] {
        std::mt19937 random(1);
        std::string bytes(std::size_t{1} << 20, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
        return bytes;
    }();
    return data;
}

std::span<const std::uint8_t> Span(const std::string& text, std::size_t size) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), size};
}

void MacroMegabyte(benchmark::State& state) {
    const std::string& data = RandomMegabyte();
    std::size_t symbols = 0;
    for (auto _ : state) {
        const pdf417::MacroResult result = pdf417::EncodeMacro(Span(data, data.size()));
        symbols = result.symbols.size();
        benchmark::DoNotOptimize(result.symbols.data());
    }
    // Symbols a second of wall time; its inverse is the time per symbol.
    state.counters["symbols"] = static_cast<double>(symbols);
    state.counters["symbols_per_s"] =
        benchmark::Counter(static_cast<double>(symbols), benchmark::Counter::kIsIterationInvariantRate);
}

// One symbol of the size the macro encode's middle segments have, at the
// level they get (5, the recommended level for their size).
void SingleSymbol(benchmark::State& state) {
    const std::string& data = RandomMegabyte();
    const pdf417::MacroResult macro = pdf417::EncodeMacro(Span(data, 100000));
    const pdf417::Symbol& first = macro.symbols.front();
    // The first segment's byte count: the data codewords less the latch and
    // the control block, as bytes of six in five.
    std::size_t size = 0;
    for (std::size_t n = 1; n <= pdf417::kMaxDataBytes; ++n) {
        const pdf417::Result r = pdf417::Encode(Span(data, n), {.level = first.level()});
        if (!r || r.symbol.dataCodewords() > first.dataCodewords()) break;
        size = n;
    }
    for (auto _ : state) {
        const pdf417::Result result = pdf417::Encode(Span(data, size), {.level = first.level()});
        benchmark::DoNotOptimize(result.symbol.modules().data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

BENCHMARK(MacroMegabyte)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SingleSymbol)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
