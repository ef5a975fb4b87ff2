// The AVX2 block kernel, 16 division steps at a time on 8-lane vectors (the
// method is described in error_correction_tables.h). Compiled with -mavx2 on
// x86-64; nothing here is shared with code built for other instruction sets.
#include "symbol/error_correction_kernels.h"

#if PDF417_X86_64_KERNELS
#include "symbol/error_correction_tables.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace pdf417 {

namespace {

using namespace error_correction;

// sum + a.low * b.low + a.high * b.high in each 32-bit lane.
inline __m256i MultiplyAddPairs(__m256i sum, __m256i a, const std::uint32_t* b) {
    return _mm256_add_epi32(sum, _mm256_madd_epi16(a, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b))));
}

// Each lane below 2^30, reduced modulo 929 (see kReciprocal).
inline __m256i Reduce(__m256i x) {
    const __m256i reciprocal = _mm256_set1_epi64x(static_cast<long long>(kReciprocal));
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(x, reciprocal), kReciprocalShift);
    // The odd lanes' quotients land in the high halves directly.
    const __m256i odd = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, 32), reciprocal), kReciprocalShift - 32);
    const __m256i quotient = _mm256_blend_epi32(even, odd, 0xAA);
    return _mm256_sub_epi32(x, _mm256_mullo_epi32(quotient, _mm256_set1_epi32(kFieldSize)));
}

// Sixteen values below 2^15 as eight 32-bit pairs, value 2j in the low half of pair j.
inline __m256i Pairs(__m256i first, __m256i second) {
    return _mm256_permute4x64_epi64(_mm256_packus_epi32(first, second), 0xD8);
}

inline __m256i Broadcast(__m256i pairs, int lane) { return _mm256_permutevar8x32_epi32(pairs, _mm256_set1_epi32(lane)); }

inline __m256i Load(const std::int32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

}  // namespace

namespace {

// The block division of `registerVectors` vectors of 16 with the given
// coefficient and inverse pairs; writes the top k check words.
void DivideInBlocks(const Codeword* data, int count, int k, int registerVectors, const std::uint32_t* pairs,
                    const std::uint32_t* inversePairs, Codeword* check) {
    const int vectors = 2 * registerVectors;  // of 8 lanes

    // Two more vectors than in use, the zeros that shift in at the bottom.
    alignas(32) std::int32_t registers[(kMaxRegisterVectors + 1) * 16];
    std::memset(registers, 0, sizeof(std::int32_t) * 8 * static_cast<std::size_t>(vectors + 2));

    const auto block = [&](const std::int32_t* words) {
        // The feedback of the 16 steps: t = M (d + r[0..15]) mod 929.
        const __m256i uPairs = Pairs(Reduce(_mm256_add_epi32(Load(words), Load(registers))),
                                     Reduce(_mm256_add_epi32(Load(words + 8), Load(registers + 8))));
        __m256i first = _mm256_setzero_si256();
        __m256i second = _mm256_setzero_si256();
        for (int j = 0; j < 8; ++j) {
            const __m256i u = Broadcast(uPairs, j);
            first = MultiplyAddPairs(first, u, inversePairs + 16 - 2 * j);
            second = MultiplyAddPairs(second, u, inversePairs + 24 - 2 * j);
        }
        const __m256i tPairs = Pairs(Reduce(first), Reduce(second));
        __m256i t[8];
        for (int j = 0; j < 8; ++j) t[j] = Broadcast(tPairs, j);
        // Every register moves down 16 places and takes its 16 products.
        for (int v = 0; v < vectors; ++v) {
            const std::uint32_t* column = pairs + 8 * v + 15;
            __m256i low = Load(registers + 8 * (v + 2));
            __m256i high = _mm256_setzero_si256();
            for (int j = 0; j < 8; j += 2) {
                low = MultiplyAddPairs(low, t[j], column - 2 * j);
                high = MultiplyAddPairs(high, t[j + 1], column - 2 * j - 2);
            }
            _mm256_store_si256(reinterpret_cast<__m256i*>(registers + 8 * v), _mm256_add_epi32(low, high));
        }
    };

    // Leading zeros leave the remainder as it is, so a first partial block is
    // padded in front.
    int i = count % kBlockSteps;
    if (i != 0) {
        alignas(32) std::int32_t padded[kBlockSteps] = {};
        for (int j = 0; j < i; ++j) padded[kBlockSteps - i + j] = data[j];
        block(padded);
    }
    for (; i < count; i += kBlockSteps) block(data + i);

    // The check words are the negated remainder, highest degree first.
    const __m256i fieldSize = _mm256_set1_epi32(kFieldSize);
    for (int v = 0; v < vectors && 8 * v < k; ++v) {
        const __m256i negated = _mm256_sub_epi32(fieldSize, Reduce(Load(registers + 8 * v)));
        // 929 becomes 0; below 929, the subtraction wraps and the minimum keeps the value.
        const __m256i words = _mm256_min_epu32(negated, _mm256_sub_epi32(negated, fieldSize));
        if (k - 8 * v >= 8) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(check + 8 * v), words);
        } else {
            alignas(32) std::int32_t lanes[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), words);
            for (int j = 0; j < k - 8 * v; ++j) check[8 * v + j] = lanes[j];
        }
    }
}

}  // namespace

void ComputeErrorCorrectionAvx2(const Codeword* data, int count, int level, Codeword* check) {
    const LevelLayout& layout = kLayouts.levels[level];
    DivideInBlocks(data, count, layout.checkWords, layout.registerVectors, kCoefficientPairs.values + layout.pairOffset,
                   kInversePairs.values + level * kInversePairCount, check);
}

void DivideByGeneratorAvx2(const Codeword* data, int count, int k, Codeword* check) {
    DivideInBlocks(data, count, k, GeneralVectors(k), kGeneralBlocks.pairs[k], kGeneralBlocks.inversePairs[k], check);
}

}  // namespace pdf417
#endif
