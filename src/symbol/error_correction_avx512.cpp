// The AVX-512 block kernel with 16-bit multiply-adds followed by additions,
// for processors without VNNI. Compiled with -mavx512f -mavx512bw on x86-64.
#include "symbol/error_correction_kernels.h"

#if PDF417_X86_64_KERNELS
#include "symbol/error_correction_avx512_blocks.h"

namespace pdf417 {

void ComputeErrorCorrectionAvx512(const Codeword* data, int count, int level, Codeword* check) {
    error_correction::ComputeBlocks<false>(data, count, level, check);
}

}  // namespace pdf417
#endif
