// PDF and EPS output of the largest symbols beside their encode: the print
// files should cost no more than a few encodes (bench/run prints the ratios).
#include <pdf417/encoder.hpp>
#include <pdf417/render.hpp>

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// The largest symbols: 2710 digits, and 1108 random bytes, each filling 928
// codewords at level 0.
const std::string& Data(int which) {
    static const std::string digits = [] {
        std::mt19937 random(2);
        std::string text(2710, '0');
        for (char& c : text) c = static_cast<char>('0' + random() % 10);
        return text;
    }();
    static const std::string bytes = [] {
        std::mt19937 random(3);
        std::string text(1108, '\0');
        for (char& c : text) c = static_cast<char>(random() & 0xFF);
        return text;
    }();
    return which == 0 ? digits : bytes;
}

pdf417::Options Level0() {
    pdf417::Options options;
    options.level = 0;
    return options;
}

void Encode(benchmark::State& state) {
    const std::string& data = Data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const pdf417::Result result = pdf417::Encode(data, Level0());
        benchmark::DoNotOptimize(result.symbol.modules().data());
    }
}

template <pdf417::BytesResult (*Write)(const pdf417::Symbol&, const pdf417::Style&)>
void Print(benchmark::State& state) {
    const pdf417::Result result = pdf417::Encode(Data(static_cast<int>(state.range(0))), Level0());
    pdf417::Style style;
    style.xDimension = 0.254;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const pdf417::BytesResult file = Write(result.symbol, style);
        bytes = file.bytes.size();
        benchmark::DoNotOptimize(file.bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(Encode)->Arg(0)->Arg(1);
BENCHMARK(Print<pdf417::ToPdf>)->Name("ToPdf")->Arg(0)->Arg(1);
BENCHMARK(Print<pdf417::ToEps>)->Name("ToEps")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
