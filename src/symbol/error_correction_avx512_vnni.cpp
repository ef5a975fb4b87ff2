// The AVX-512 block kernel with the fused 16-bit multiply-add of VNNI.
// Compiled with -mavx512f -mavx512bw -mavx512vnni on x86-64.
#include "symbol/error_correction_kernels.h"

#if PDF417_X86_64_KERNELS
#include "symbol/error_correction_avx512_blocks.h"

namespace pdf417 {

void ComputeErrorCorrectionAvx512Vnni(const Codeword* data, int count, int level, Codeword* check) {
    error_correction::ComputeBlocks<true>(data, count, level, check);
}

}  // namespace pdf417
#endif
