// The interchangeable ways of computing the error correction codewords: a
// portable one; on x86-64 (not Windows), block kernels for AVX2 and AVX-512;
// and in the WebAssembly module built with 128-bit SIMD, a block kernel for
// that. All give the same codewords; the fastest the processor runs is
// chosen on each use.
#ifndef PDF417_SYMBOL_ERROR_CORRECTION_KERNELS_H
#define PDF417_SYMBOL_ERROR_CORRECTION_KERNELS_H

#include "encode/codeword_stream.h"

#include <cstdint>

#if defined(__x86_64__) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))
#define PDF417_X86_64_KERNELS 1
#else
#define PDF417_X86_64_KERNELS 0
#endif

// Only the WebAssembly module built with -msimd128 has it: that module loads
// only where the runtime validates SIMD, so no check at run time is needed.
#if defined(__wasm_simd128__)
#define PDF417_WASM_SIMD128_KERNELS 1
#else
#define PDF417_WASM_SIMD128_KERNELS 0
#endif

namespace pdf417 {

// In order of preference: of those the processor runs, the last is chosen.
enum class ErrorCorrectionKernel {
    Portable,    // plain C++, every processor
    Avx2,        // x86-64 with AVX2
    Avx512,      // x86-64 with AVX-512 F and BW
    Avx512Vnni,  // the same with the 16-bit multiply-add of VNNI
    Simd128,     // WebAssembly with 128-bit SIMD (never beside the x86-64 ones)
};

inline constexpr ErrorCorrectionKernel kAllErrorCorrectionKernels[] = {
    ErrorCorrectionKernel::Portable, ErrorCorrectionKernel::Avx2, ErrorCorrectionKernel::Avx512,
    ErrorCorrectionKernel::Avx512Vnni, ErrorCorrectionKernel::Simd128};

const char* KernelName(ErrorCorrectionKernel kernel);

// Whether this build has the kernel and this processor can run it.
bool IsKernelSupported(ErrorCorrectionKernel kernel);

// The kernel AppendErrorCorrection uses: the fastest supported one.
ErrorCorrectionKernel ChosenKernel();

// AppendErrorCorrection with the given kernel, which must be supported.
void AppendErrorCorrection(CodewordStream& stream, int& count, int level, ErrorCorrectionKernel kernel);

// A kernel writes the 2^(level + 1) check words of data[0 .. count), highest
// degree first, to check.
using ErrorCorrectionFunction = void (*)(const Codeword* data, int count, int level, Codeword* check);

void ComputeErrorCorrectionPortable(const Codeword* data, int count, int level, Codeword* check);
// The portable division for any k up to 2^(kMaxLevel + 1): the k check words
// of data[0 .. count) by the generator whose negated coefficients, top first,
// are c[0 .. k) (error_correction_tables.h), highest degree first, to check.
void DivideByGenerator(const Codeword* data, int count, int k, const std::uint16_t* c, Codeword* check);
#if PDF417_X86_64_KERNELS
// The k (1 to kMaxGeneralCheckCodewords) check words of the generator of k,
// by the AVX2 block kernel (error_correction_tables.h, kGeneralBlocks).
void DivideByGeneratorAvx2(const Codeword* data, int count, int k, Codeword* check);
void ComputeErrorCorrectionAvx2(const Codeword* data, int count, int level, Codeword* check);
void ComputeErrorCorrectionAvx512(const Codeword* data, int count, int level, Codeword* check);
void ComputeErrorCorrectionAvx512Vnni(const Codeword* data, int count, int level, Codeword* check);
#endif
#if PDF417_WASM_SIMD128_KERNELS
// The same block kernels on WebAssembly's 4-lane vectors.
void DivideByGeneratorSimd128(const Codeword* data, int count, int k, Codeword* check);
void ComputeErrorCorrectionSimd128(const Codeword* data, int count, int level, Codeword* check);
#endif

}  // namespace pdf417

#endif
