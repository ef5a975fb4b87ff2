// The WebAssembly SIMD128 block kernel, 16 division steps at a time on
// 4-lane vectors (the method is described in error_correction_tables.h).
// Only the WebAssembly module built with -msimd128 compiles it; for every
// other target this file is empty.
//
// It reads the AVX2 kernel's tables for the levels as they are, and makes
// the same entries for the general counts: in both kernels, lane l of a
// vector whose first entry is e holds entry e + l, so that a vector of 4
// lanes covers the first half of the 8 that an AVX2 load from e takes, and
// the next 4 lanes begin at e + 4.
#include "symbol/error_correction_kernels.h"

#if PDF417_WASM_SIMD128_KERNELS
#include "symbol/error_correction_block_terms.h"
#include "symbol/error_correction_tables.h"

#include <wasm_simd128.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace pdf417 {

namespace {

using namespace error_correction;

constexpr int kLanes = 4;
constexpr int kBlockVectors = kBlockSteps / kLanes;  // the 16 steps of a block in 4 vectors
constexpr int kPairs = kBlockSteps / 2;              // as 8 pairs of 16-bit values

inline v128_t Load(const void* p) { return wasm_v128_load(p); }

// sum + a.low * b.low + a.high * b.high in each 32-bit lane.
inline v128_t MultiplyAddPairs(v128_t sum, v128_t a, const std::uint32_t* b) {
    return wasm_i32x4_add(sum, wasm_i32x4_dot_i16x8(a, Load(b)));
}

// Each lane below 2^30, reduced modulo 929 (see kReciprocal): the 64-bit
// products x * kReciprocal, whose high halves shifted by kReciprocalShift - 32
// are the quotients.
inline v128_t Reduce(v128_t x) {
    v128_t reciprocal = wasm_u32x4_splat(static_cast<std::uint32_t>(kReciprocal));
    // Seen as a constant, the widened reciprocal is folded into a 64-bit one
    // and each half becomes a widening plus an i64x2.mul, which runtimes
    // expand into several instructions (and this kernel into a quarter more
    // time); hidden behind the empty statement, each half is one extmul.
    __asm__("" : "+r"(reciprocal));
    const v128_t low = wasm_u64x2_extmul_low_u32x4(x, reciprocal);
    const v128_t high = wasm_u64x2_extmul_high_u32x4(x, reciprocal);
    const v128_t quotient = wasm_u32x4_shr(wasm_i32x4_shuffle(low, high, 1, 3, 5, 7), kReciprocalShift - 32);
    return wasm_i32x4_sub(x, wasm_i32x4_mul(quotient, wasm_i32x4_splat(kFieldSize)));
}

// Eight values below 2^15 as four 32-bit pairs, value 2j in the low half of pair j.
inline v128_t Pairs(v128_t first, v128_t second) { return wasm_u16x8_narrow_i32x4(first, second); }

// Pair j of the eight that `pairs` hold (four a vector), in every lane.
template <int kPair>
inline v128_t Broadcast(const v128_t (&pairs)[2]) {
    constexpr int lane = kPair % kLanes;
    return wasm_i32x4_shuffle(pairs[kPair / kLanes], pairs[kPair / kLanes], lane, lane, lane, lane);
}

template <std::size_t... kPair>
inline void BroadcastEach(const v128_t (&pairs)[2], v128_t (&out)[kPairs], std::index_sequence<kPair...>) {
    ((out[kPair] = Broadcast<kPair>(pairs)), ...);
}

// The 16 values of four vectors (each below 2^15) as the 8 pairs, each in every lane.
inline void BroadcastPairs(const v128_t (&values)[kBlockVectors], v128_t (&out)[kPairs]) {
    const v128_t pairs[2] = {Pairs(values[0], values[1]), Pairs(values[2], values[3])};
    BroadcastEach(pairs, out, std::make_index_sequence<kPairs>());
}

// The block division of `registerVectors` vectors of 16 with the given
// coefficient and inverse pairs; writes the top k check words.
void DivideInBlocks(const Codeword* data, int count, int k, int registerVectors, const std::uint32_t* pairs,
                    const std::uint32_t* inversePairs, Codeword* check) {
    const int vectors = kBlockVectors * registerVectors;  // of 4 lanes

    // A block's worth more than in use, the zeros that shift in at the bottom.
    alignas(16) std::int32_t registers[(kMaxRegisterVectors + 1) * kBlockSteps];
    std::memset(registers, 0, sizeof(std::int32_t) * kLanes * static_cast<std::size_t>(vectors + kBlockVectors));

    const auto block = [&](const std::int32_t* words) {
        // The feedback of the 16 steps: t = M (d + r[0..15]) mod 929.
        v128_t u[kBlockVectors];
        for (int o = 0; o < kBlockVectors; ++o) {
            u[o] = Reduce(wasm_i32x4_add(Load(words + kLanes * o), Load(registers + kLanes * o)));
        }
        v128_t uPairs[kPairs];
        BroadcastPairs(u, uPairs);
        // M is lower triangular: pair j (steps 2j and 2j + 1) reaches the
        // steps from 2j on only, so vector o (steps 4o to 4o + 3) takes pairs
        // 0 to 2o + 1.
        v128_t t[kBlockVectors];
        for (int o = 0; o < kBlockVectors; ++o) {
            v128_t sum = wasm_i32x4_const_splat(0);
            for (int j = 0; j <= 2 * o + 1; ++j) {
                sum = MultiplyAddPairs(sum, uPairs[j], inversePairs + kBlockSteps + kLanes * o - 2 * j);
            }
            t[o] = Reduce(sum);
        }
        v128_t tPairs[kPairs];
        BroadcastPairs(t, tPairs);
        // Every register moves down 16 places and takes its 16 products.
        for (int v = 0; v < vectors; ++v) {
            const std::uint32_t* column = pairs + kLanes * v + kBlockSteps - 1;
            v128_t low = Load(registers + kLanes * v + kBlockSteps);
            v128_t high = wasm_i32x4_const_splat(0);
            for (int j = 0; j < kPairs; j += 2) {
                low = MultiplyAddPairs(low, tPairs[j], column - 2 * j);
                high = MultiplyAddPairs(high, tPairs[j + 1], column - 2 * j - 2);
            }
            wasm_v128_store(registers + kLanes * v, wasm_i32x4_add(low, high));
        }
    };

    // Leading zeros leave the remainder as it is, so a first partial block is
    // padded in front.
    int i = count % kBlockSteps;
    if (i != 0) {
        alignas(16) std::int32_t padded[kBlockSteps] = {};
        for (int j = 0; j < i; ++j) padded[kBlockSteps - i + j] = data[j];
        block(padded);
    }
    for (; i < count; i += kBlockSteps) block(data + i);

    // The check words are the negated remainder, highest degree first.
    const v128_t fieldSize = wasm_i32x4_splat(kFieldSize);
    for (int v = 0; v < vectors && kLanes * v < k; ++v) {
        const v128_t negated = wasm_i32x4_sub(fieldSize, Reduce(Load(registers + kLanes * v)));
        // 929 becomes 0; below 929, the subtraction wraps and the minimum keeps the value.
        const v128_t words = wasm_u32x4_min(negated, wasm_i32x4_sub(negated, fieldSize));
        if (k - kLanes * v >= kLanes) {
            wasm_v128_store(check + kLanes * v, words);
        } else {
            alignas(16) std::int32_t lanes[kLanes];
            wasm_v128_store(lanes, words);
            for (int j = 0; j < k - kLanes * v; ++j) check[kLanes * v + j] = lanes[j];
        }
    }
}

}  // namespace

void ComputeErrorCorrectionSimd128(const Codeword* data, int count, int level, Codeword* check) {
    const LevelLayout& layout = kLayouts.levels[level];
    DivideInBlocks(data, count, layout.checkWords, layout.registerVectors, kCoefficientPairs.values + layout.pairOffset,
                   kInversePairs.values + level * kInversePairCount, check);
}

// The pairs of kGeneralBlocks, made here for the one k: the table would add
// about 5 KB, gzipped, to the module that a page downloads, for a few hundred
// operations a call saved.
void DivideByGeneratorSimd128(const Codeword* data, int count, int k, Codeword* check) {
    const std::uint16_t* c = kGeneralNegatedTopFirst.values + GeneralOffset(k);
    // Entries from k + 1 on are 0.
    alignas(16) std::uint32_t pairs[kGeneralPairStride] = {};
    for (int x = 0; x <= k; ++x) pairs[x] = CoefficientPair(c, k, x);
    const InverseSeries series = SeriesOf(c, k);
    alignas(16) std::uint32_t inversePairs[kInversePairCount];
    for (int z = 0; z < kInversePairCount; ++z) inversePairs[z] = InversePair(series, z);
    DivideInBlocks(data, count, k, GeneralVectors(k), pairs, inversePairs, check);
}

}  // namespace pdf417
#endif
