// The entries of the block kernels' pair tables (error_correction_tables.h),
// made from a generator's negated coefficients, top first: at compile time
// for the tables in error_correction_tables.cpp, and at run time by the
// SIMD128 kernel for the general counts, whose tables it leaves out of the
// WebAssembly module. Kept in an unnamed namespace, so that a unit built for
// another instruction set that includes it gets a copy of its own.
#ifndef PDF417_SYMBOL_ERROR_CORRECTION_BLOCK_TERMS_H
#define PDF417_SYMBOL_ERROR_CORRECTION_BLOCK_TERMS_H

#include "symbol/error_correction_tables.h"

#include <cstdint>

namespace pdf417::error_correction {
namespace {

// c[p] of the k coefficients at c, 0 outside 0 .. k-1 (a block reads past
// the top one, and the padded generators' are 0 from k on).
constexpr std::uint32_t Coefficient(const std::uint16_t* c, int k, int p) { return p < 0 || p >= k ? 0 : c[p]; }

// Entry x of a coefficient pair table: c[x] in the low half, c[x-1] in the high half.
constexpr std::uint32_t CoefficientPair(const std::uint16_t* c, int k, int x) {
    return Coefficient(c, k, x) | Coefficient(c, k, x - 1) << 16;
}

// m[0..15]: m[0] = 1, m[n] = sum over q = 1..n of c[q-1] m[n-q] (mod 929).
// The n products of one sum stay below 15 * 928 * 928 < 2^24 before it is
// reduced.
constexpr InverseSeries SeriesOf(const std::uint16_t* c, int k) {
    InverseSeries series{};
    series.m[0] = 1;
    for (int n = 1; n < kBlockSteps; ++n) {
        std::uint32_t sum = 0;
        for (int q = 1; q <= n && q <= k; ++q) sum += c[q - 1] * series.m[n - q];
        series.m[n] = sum % kFieldSize;
    }
    return series;
}

// Entry z of an inverse pair table: m[z-16] in the low half, m[z-17] in the
// high half, 0 for indices outside 0 .. 15.
constexpr std::uint32_t InversePair(const InverseSeries& series, int z) {
    const auto term = [&](int n) { return n >= 0 && n < kBlockSteps ? series.m[n] : 0u; };
    return term(z - 16) | term(z - 17) << 16;
}

}  // namespace
}  // namespace pdf417::error_correction

#endif
