#include "render/line_kernels.h"

#if PDF417_X86_64_LINE_KERNELS

#include <immintrin.h>

#include <cstring>

namespace pdf417 {

bool HasAvx2LineKernel() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// Four modules, eight pixels, a store: a bar mask made from the four
// characters in registers selects between the two colours.
std::int64_t ComposeModulesAvx2(const char* modules, std::int64_t count, const Colours<std::uint32_t>& colours,
                                std::uint32_t* out) {
    const __m256i bar = _mm256_set1_epi32(static_cast<int>(colours.bar));
    const __m256i space = _mm256_set1_epi32(static_cast<int>(colours.space));
    const __m128i one = _mm_set1_epi8('1');
    // Byte m of the four goes to pixels 2m and 2m + 1.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3,
                                            3, 3, 3, 3, 3, 3, 3);
    std::int64_t module = 0;
    for (; module + 4 <= count; module += 4, out += 8) {
        std::int32_t four;
        std::memcpy(&four, modules + module, sizeof four);
        const __m128i isOne = _mm_cmpeq_epi8(_mm_cvtsi32_si128(four), one);
        const __m256i isBar = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(isOne), spread);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(space, bar, isBar));
    }
    return module;
}

}  // namespace pdf417

#endif
