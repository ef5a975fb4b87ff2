#include "symbol/error_correction.h"

#include "symbol/error_correction_kernels.h"
#include "symbol/error_correction_tables.h"

namespace pdf417 {

namespace {

ErrorCorrectionFunction KernelFunction(ErrorCorrectionKernel kernel) {
    switch (kernel) {
#if PDF417_X86_64_KERNELS
        case ErrorCorrectionKernel::Avx2: return ComputeErrorCorrectionAvx2;
        case ErrorCorrectionKernel::Avx512: return ComputeErrorCorrectionAvx512;
        case ErrorCorrectionKernel::Avx512Vnni: return ComputeErrorCorrectionAvx512Vnni;
#endif
#if PDF417_WASM_SIMD128_KERNELS
        case ErrorCorrectionKernel::Simd128: return ComputeErrorCorrectionSimd128;
#endif
        default: return ComputeErrorCorrectionPortable;
    }
}

ErrorCorrectionKernel FastestSupportedKernel() {
    for (auto kernel : {ErrorCorrectionKernel::Simd128, ErrorCorrectionKernel::Avx512Vnni, ErrorCorrectionKernel::Avx512,
                        ErrorCorrectionKernel::Avx2}) {
        if (IsKernelSupported(kernel)) return kernel;
    }
    return ErrorCorrectionKernel::Portable;
}


void AppendWith(ErrorCorrectionFunction compute, CodewordStream& stream, int& count, int level) {
    const int k = ErrorCorrectionCount(level);
    if (count >= 0 && count <= kStreamCapacity - k) {
        compute(stream.codewords, count, level, stream.codewords + count);
        count += k;
        return;
    }
    // Not enough room: the overflowing appends keep the count honest.
    Codeword check[ErrorCorrectionCount(kMaxLevel)];
    const int dataCount = count < 0 ? 0 : count > kStreamCapacity ? kStreamCapacity : count;
    compute(stream.codewords, dataCount, level, check);
    for (int j = 0; j < k; ++j) Append(stream, count, check[j]);
}

}  // namespace

const char* KernelName(ErrorCorrectionKernel kernel) {
    switch (kernel) {
        case ErrorCorrectionKernel::Portable: return "portable";
        case ErrorCorrectionKernel::Avx2: return "AVX2";
        case ErrorCorrectionKernel::Avx512: return "AVX-512";
        case ErrorCorrectionKernel::Avx512Vnni: return "AVX-512 VNNI";
        case ErrorCorrectionKernel::Simd128: return "SIMD128";
    }
    return "unknown";
}

bool IsKernelSupported(ErrorCorrectionKernel kernel) {
    switch (kernel) {
        case ErrorCorrectionKernel::Portable: return true;
#if PDF417_X86_64_KERNELS
        case ErrorCorrectionKernel::Avx2:
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2");
        case ErrorCorrectionKernel::Avx512:
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
        case ErrorCorrectionKernel::Avx512Vnni:
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vnni");
#endif
#if PDF417_WASM_SIMD128_KERNELS
        case ErrorCorrectionKernel::Simd128: return true;
#endif
        default: return false;
    }
}

// Asked again on every call rather than kept: the processor's features are
// a few loads from the runtime's own table, and the library keeps no
// writable state.
ErrorCorrectionKernel ChosenKernel() { return FastestSupportedKernel(); }

void AppendErrorCorrection(CodewordStream& stream, int& count, int level, ErrorCorrectionKernel kernel) {
    AppendWith(KernelFunction(kernel), stream, count, level);
}

void AppendCheckCodewords(CodewordStream& stream, int& count, int k) {
    using error_correction::GeneralOffset;
    using error_correction::kGeneralNegatedTopFirst;
    Codeword check[kMaxGeneralCheckCodewords];
    const int dataCount = count < 0 ? 0 : count > kStreamCapacity ? kStreamCapacity : count;
#if PDF417_X86_64_KERNELS
    // With 32-bit multiplies eight lanes wide where the processor has them.
    if (IsKernelSupported(ErrorCorrectionKernel::Avx2)) {
        DivideByGeneratorAvx2(stream.codewords, dataCount, k, check);
    } else {
        DivideByGenerator(stream.codewords, dataCount, k, kGeneralNegatedTopFirst.values + GeneralOffset(k), check);
    }
#elif PDF417_WASM_SIMD128_KERNELS
    // The kernel first makes its tables for k, about 0.15 us in V8, which
    // the step by step division does not need: below two blocks of data that
    // one is the faster (10 codewords: 0.1 us against 0.22 us; 100: 0.7
    // against 0.4).
    if (dataCount >= 2 * error_correction::kBlockSteps) {
        DivideByGeneratorSimd128(stream.codewords, dataCount, k, check);
    } else {
        DivideByGenerator(stream.codewords, dataCount, k, kGeneralNegatedTopFirst.values + GeneralOffset(k), check);
    }
#else
    DivideByGenerator(stream.codewords, dataCount, k, kGeneralNegatedTopFirst.values + GeneralOffset(k), check);
#endif
    for (int j = 0; j < k; ++j) Append(stream, count, check[j]);
}

void AppendErrorCorrection(CodewordStream& stream, int& count, int level) {
    AppendWith(KernelFunction(ChosenKernel()), stream, count, level);
}

}  // namespace pdf417
