// The AVX-512 block kernel, 16 division steps at a time (the method is
// described in error_correction_tables.h), with or without VNNI. Included
// only by the two AVX-512 sources, each compiled for its instruction set;
// everything here has internal linkage so the two never share code.
#ifndef PDF417_SYMBOL_ERROR_CORRECTION_AVX512_BLOCKS_H
#define PDF417_SYMBOL_ERROR_CORRECTION_AVX512_BLOCKS_H

#include "symbol/error_correction_tables.h"

#include <immintrin.h>

#include <cstdint>

namespace pdf417::error_correction {
namespace {

// sum + a.low * b.low + a.high * b.high in each 32-bit lane.
template <bool kVnni>
inline __m512i MultiplyAddPairs(__m512i sum, __m512i a, __m512i b) {
    if constexpr (kVnni) {
        return _mm512_dpwssd_epi32(sum, a, b);
    } else {
        return _mm512_add_epi32(sum, _mm512_madd_epi16(a, b));
    }
}

// Each lane below 2^30, reduced modulo 929 (see kReciprocal). The zero-masked
// forms of the 64-bit shifts and multiplies (all lanes kept) avoid GCC 12's
// false "may be used uninitialized" warnings about the unmasked ones.
inline __m512i Reduce(__m512i x) {
    const __m512i reciprocal = _mm512_set1_epi32(static_cast<int>(kReciprocal));
    const __m512i even = _mm512_maskz_srli_epi64(0xFF, _mm512_maskz_mul_epu32(0xFF, x, reciprocal), kReciprocalShift);
    // The odd lanes' quotients land in the high halves directly.
    const __m512i odd = _mm512_maskz_srli_epi64(
        0xFF, _mm512_maskz_mul_epu32(0xFF, _mm512_maskz_srli_epi64(0xFF, x, 32), reciprocal), kReciprocalShift - 32);
    const __m512i quotient = _mm512_mask_blend_epi32(0xAAAA, even, odd);
    return _mm512_sub_epi32(x, _mm512_mullo_epi32(quotient, _mm512_set1_epi32(kFieldSize)));
}

// Sixteen values below 2^16 as pairs: value 2j in the low half and value
// 2j + 1 in the high half of lane 2j (the odd lanes hold leftovers).
inline __m512i Pairs(__m512i values) { return _mm512_or_si512(values, _mm512_maskz_srli_epi64(0xFF, values, 16)); }

// Lane 2j of the pairs, copied to all sixteen lanes.
inline __m512i Broadcast(__m512i pairs, int j) {
    return _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_set1_epi32(2 * j), pairs);
}

inline __m512i Sum(const __m512i (&sums)[4]) {
    return _mm512_add_epi32(_mm512_add_epi32(sums[0], sums[1]), _mm512_add_epi32(sums[2], sums[3]));
}

template <bool kVnni>
void ComputeBlocks(const std::int32_t* data, int count, int level, std::int32_t* check) {
    const LevelLayout& layout = kLayouts.levels[level];
    const int vectors = layout.registerVectors;
    const std::uint32_t* pairs = kCoefficientPairs.values + layout.pairOffset;
    const std::uint32_t* inversePairs = kInversePairs.values + level * kInversePairCount;

    // One more vector than in use, the zeros that shift in at the bottom.
    alignas(64) std::int32_t registers[(kMaxRegisterVectors + 1) * 16];
    for (int v = 0; v <= vectors; ++v) _mm512_store_si512(registers + 16 * v, _mm512_setzero_si512());

    __m512i inverse[8];
    for (int j = 0; j < 8; ++j) inverse[j] = _mm512_loadu_si512(inversePairs + 16 - 2 * j);

    // The top 16 registers stay in a vector register: the next block's
    // feedback waits on them.
    __m512i top = _mm512_setzero_si512();
    const auto block = [&](const std::int32_t* words) {
        // The feedback of the 16 steps: t = M (d + r[0..15]) mod 929.
        const __m512i uPairs = Pairs(Reduce(_mm512_add_epi32(_mm512_loadu_si512(words), top)));
        __m512i sums[4] = {_mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512(),
                           _mm512_setzero_si512()};
        for (int j = 0; j < 8; ++j) sums[j % 4] = MultiplyAddPairs<kVnni>(sums[j % 4], Broadcast(uPairs, j), inverse[j]);
        const __m512i tPairs = Pairs(Reduce(Sum(sums)));
        __m512i t[8];
        for (int j = 0; j < 8; ++j) t[j] = Broadcast(tPairs, j);
        // Every register moves down 16 places and takes its 16 products; the
        // top ones in four independent sums, the others in two.
        sums[0] = _mm512_load_si512(registers + 16);
        sums[1] = sums[2] = sums[3] = _mm512_setzero_si512();
        for (int j = 0; j < 8; ++j) {
            sums[j % 4] = MultiplyAddPairs<kVnni>(sums[j % 4], t[j], _mm512_loadu_si512(pairs + 15 - 2 * j));
        }
        top = Sum(sums);
        for (int v = 1; v < vectors; ++v) {
            const std::uint32_t* column = pairs + 16 * v + 15;
            __m512i low = _mm512_load_si512(registers + 16 * (v + 1));
            __m512i high = _mm512_setzero_si512();
            for (int j = 0; j < 8; j += 2) {
                low = MultiplyAddPairs<kVnni>(low, t[j], _mm512_loadu_si512(column - 2 * j));
                high = MultiplyAddPairs<kVnni>(high, t[j + 1], _mm512_loadu_si512(column - 2 * j - 2));
            }
            _mm512_store_si512(registers + 16 * v, _mm512_add_epi32(low, high));
        }
    };

    // Leading zeros leave the remainder as it is, so a first partial block is
    // padded in front.
    int i = count % kBlockSteps;
    if (i != 0) {
        alignas(64) std::int32_t padded[kBlockSteps] = {};
        for (int j = 0; j < i; ++j) padded[kBlockSteps - i + j] = data[j];
        block(padded);
    }
    for (; i < count; i += kBlockSteps) block(data + i);
    _mm512_store_si512(registers, top);

    // The check words are the negated remainder, highest degree first.
    const __m512i fieldSize = _mm512_set1_epi32(kFieldSize);
    for (int v = 0; v < vectors; ++v) {
        const __m512i negated = _mm512_sub_epi32(fieldSize, Reduce(_mm512_load_si512(registers + 16 * v)));
        // 929 becomes 0; below 929, the subtraction wraps and the minimum keeps the value.
        const __m512i words = _mm512_maskz_min_epu32(0xFFFF, negated, _mm512_sub_epi32(negated, fieldSize));
        const int k = layout.checkWords;
        const __mmask16 lanes = k >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << k) - 1);
        _mm512_mask_storeu_epi32(check + 16 * v, lanes, words);
    }
}

}  // namespace
}  // namespace pdf417::error_correction

#endif
