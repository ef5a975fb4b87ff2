// The error correction kernels beside the kernel they replaced (kept below as
// the baseline) and the sequential floor, in one run: levels 0, 2, 4, 6 and 8
// at lengths symbols have, and the largest symbol of level 8 (416 data and 512
// check codewords).
#include "symbol/error_correction.h"
#include "symbol/error_correction_kernels.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using pdf417::Codeword;
using pdf417::ErrorCorrectionCount;
using pdf417::kFieldSize;
using pdf417::kMaxLevel;

// The kernel before the block kernels, unchanged but for writing to an array:
// it clears both 2 KB register arrays on every call, reduces twice in the
// feedback and shifts every register through memory on every step.
struct BaselineNegated {
    std::uint16_t values[pdf417::kCoefficientCount];
};

BaselineNegated ComputeBaselineNegated() {
    BaselineNegated negated{};
    for (int i = 0; i < pdf417::kCoefficientCount; ++i) {
        negated.values[i] = static_cast<std::uint16_t>((kFieldSize - pdf417::kCoefficients[i]) % kFieldSize);
    }
    return negated;
}

const BaselineNegated kBaselineNegated = ComputeBaselineNegated();

void BaselineErrorCorrection(const Codeword* data, int count, int level, Codeword* check) {
    const int k = ErrorCorrectionCount(level);
    const std::uint16_t* b = kBaselineNegated.values + pdf417::CoefficientOffset(level);
    std::uint32_t registers[2][ErrorCorrectionCount(kMaxLevel)] = {};
    std::uint32_t* e = registers[0];
    std::uint32_t* next = registers[1];
    for (int i = 0; i < count; ++i) {
        const std::uint32_t t = (static_cast<std::uint32_t>(data[i]) + e[k - 1] % kFieldSize) % kFieldSize;
        next[0] = t * b[0];
        for (int j = 1; j < k; ++j) next[j] = e[j - 1] + t * b[j];
        std::swap(e, next);
    }
    for (int j = k - 1; j >= 0; --j) {
        const std::uint32_t remainder = e[j] % kFieldSize;
        check[k - 1 - j] = static_cast<Codeword>(remainder == 0 ? 0 : kFieldSize - remainder);
    }
}

// The floor: the feedback chain of the step by step division alone, one
// multiply-add and one reduction a codeword, without the registers' work.
void SequentialFloor(const Codeword* data, int count, int level, Codeword* check) {
    const std::uint32_t c = pdf417::kCoefficients[pdf417::CoefficientOffset(level) + ErrorCorrectionCount(level) - 1];
    std::uint32_t t = 0;
    for (int i = 0; i < count; ++i) t = (static_cast<std::uint32_t>(data[i]) + t * c) % kFieldSize;
    check[0] = static_cast<Codeword>(t);
}

struct Case {
    int level;
    int count;  // data codewords, the symbol's length descriptor included
};

// Level 0 and 2 at the short texts they serve, 4 for 1000 random bytes
// (835 codewords, bench/corpus/e.bin), 6 for a long text, 8 for a medium one,
// and the largest symbol of each end.
constexpr Case kCases[] = {
    {0, 40}, {0, 926}, {2, 40}, {4, 300}, {4, 835}, {6, 500}, {8, 200}, {8, 416},
};

void Run(benchmark::State& state, pdf417::ErrorCorrectionFunction compute, Case c) {
    std::mt19937 random(929);
    std::vector<Codeword> data(c.count);
    for (Codeword& word : data) word = static_cast<Codeword>(random() % kFieldSize);
    std::vector<Codeword> check(ErrorCorrectionCount(kMaxLevel));
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.data());
        compute(data.data(), c.count, c.level, check.data());
        benchmark::DoNotOptimize(check.data());
        benchmark::ClobberMemory();
    }
}

void Register() {
    std::vector<std::pair<std::string, pdf417::ErrorCorrectionFunction>> kernels = {
        {"baseline", BaselineErrorCorrection},
        {"portable", pdf417::ComputeErrorCorrectionPortable},
    };
#if PDF417_X86_64_KERNELS
    const std::pair<pdf417::ErrorCorrectionKernel, pdf417::ErrorCorrectionFunction> simd[] = {
        {pdf417::ErrorCorrectionKernel::Avx2, pdf417::ComputeErrorCorrectionAvx2},
        {pdf417::ErrorCorrectionKernel::Avx512, pdf417::ComputeErrorCorrectionAvx512},
        {pdf417::ErrorCorrectionKernel::Avx512Vnni, pdf417::ComputeErrorCorrectionAvx512Vnni},
    };
    for (const auto& [kernel, function] : simd) {
        if (pdf417::IsKernelSupported(kernel)) kernels.emplace_back(pdf417::KernelName(kernel), function);
    }
#endif
    kernels.emplace_back("floor", SequentialFloor);
    for (const Case& c : kCases) {
        for (const auto& [name, function] : kernels) {
            const std::string label = "ErrorCorrection/level" + std::to_string(c.level) + "/" +
                                      std::to_string(c.count) + "/" + name;
            benchmark::RegisterBenchmark(label.c_str(), Run, function, c);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
