#include "render/line_kernels.h"

#if PDF417_X86_64_LINE_KERNELS

#include <immintrin.h>

#include <cstring>

namespace pdf417 {

bool HasAvx512LineKernel() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

// Eight modules, sixteen pixels, a store: each character that is '1' sets
// two neighbouring bits of the mask that picks the bar colour.
std::int64_t ComposeModulesAvx512(const char* modules, std::int64_t count, const Colours<std::uint32_t>& colours,
                                  std::uint32_t* out) {
    const __m512i bar = _mm512_set1_epi32(static_cast<int>(colours.bar));
    const __m512i space = _mm512_set1_epi32(static_cast<int>(colours.space));
    const __m512i one = _mm512_set1_epi8('1');
    std::int64_t module = 0;
    for (; module + 8 <= count; module += 8, out += 16) {
        std::uint64_t eight;
        std::memcpy(&eight, modules + module, sizeof eight);
        // Byte m of the eight, spread over bytes 2m and 2m + 1.
        const __m512i bytes = _mm512_cvtepu8_epi16(_mm256_castsi128_si256(_mm_cvtsi64_si128(static_cast<long long>(eight))));
        const __mmask64 isOne = _mm512_cmpeq_epi8_mask(_mm512_or_si512(bytes, _mm512_slli_epi16(bytes, 8)), one);
        _mm512_storeu_si512(out, _mm512_mask_blend_epi32(static_cast<__mmask16>(isOne), space, bar));
    }
    return module;
}

}  // namespace pdf417

#endif
