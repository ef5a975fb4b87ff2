// The error correction tables, each computed once at compile time: the
// generator coefficients of every level and the forms the kernels read.
#include "symbol/error_correction.h"
#include "symbol/error_correction_tables.h"

namespace pdf417 {

namespace {

// For each level, the coefficients a_0 .. a_(k-1), lowest degree first, of
// g(x) = (x - 3)(x - 3^2)...(x - 3^k) modulo 929; the leading 1 is not stored.
using Generator = std::array<int, ErrorCorrectionCount(kMaxLevel) + 1>;  // g[j] is the coefficient of x^j

// g(x) = (x - 3)(x - 3^2)...(x - 3^k) modulo 929.
constexpr Generator ComputeGenerator(int k) {
    Generator g{};
    g[0] = 1;
    int root = 1;
    for (int degree = 1; degree <= k; ++degree) {
        root = root * 3 % kFieldSize;
        // Multiply by (x - root).
        for (int j = degree; j >= 0; --j) {
            const int shifted = j > 0 ? g[j - 1] : 0;
            g[j] = (shifted + (kFieldSize - root) * g[j]) % kFieldSize;
        }
    }
    return g;
}

constexpr CoefficientTable ComputeCoefficients() {
    CoefficientTable table{};
    for (int level = 0; level <= kMaxLevel; ++level) {
        const int k = ErrorCorrectionCount(level);
        const Generator g = ComputeGenerator(k);
        for (int j = 0; j < k; ++j) table[CoefficientOffset(level) + j] = g[j];
    }
    return table;
}

}  // namespace

constexpr CoefficientTable kCoefficients = ComputeCoefficients();

namespace error_correction {

namespace {

// c[p] of a level, 0 outside 0 .. k-1.
constexpr std::uint32_t NegatedTopFirst(int level, int p) {
    const int k = ErrorCorrectionCount(level);
    if (p < 0 || p >= k) return 0;
    return static_cast<std::uint32_t>((kFieldSize - kCoefficients[CoefficientOffset(level) + k - 1 - p]) % kFieldSize);
}

constexpr NegatedTable ComputeNegated() {
    NegatedTable table{};
    for (int level = 0; level <= kMaxLevel; ++level) {
        for (int p = 0; p < ErrorCorrectionCount(level); ++p) {
            table.values[NegatedOffset(level) + p] = static_cast<std::uint16_t>(NegatedTopFirst(level, p));
        }
    }
    return table;
}

constexpr PairTable ComputeCoefficientPairs() {
    PairTable table{};
    for (int level = 0; level <= kMaxLevel; ++level) {
        for (int x = 0; x < PairCount(level); ++x) {
            table.values[kLayouts.levels[level].pairOffset + x] =
                NegatedTopFirst(level, x) | NegatedTopFirst(level, x - 1) << 16;
        }
    }
    return table;
}

constexpr InverseSeries ComputeInverseSeries(int level) {
    InverseSeries series{};
    series.m[0] = 1;
    for (int n = 1; n < kBlockSteps; ++n) {
        std::uint32_t sum = 0;
        for (int q = 1; q <= n; ++q) sum = (sum + NegatedTopFirst(level, q - 1) * series.m[n - q]) % kFieldSize;
        series.m[n] = sum;
    }
    return series;
}

constexpr InverseSeriesTable ComputeInverseSeriesTable() {
    InverseSeriesTable table{};
    for (int level = 0; level <= kMaxLevel; ++level) table.levels[level] = ComputeInverseSeries(level);
    return table;
}

constexpr InversePairTable ComputeInversePairs() {
    InversePairTable table{};
    for (int level = 0; level <= kMaxLevel; ++level) {
        const InverseSeries& series = kInverseSeries.levels[level];
        const auto term = [&](int n) { return n >= 0 && n < kBlockSteps ? series.m[n] : 0u; };
        for (int z = 0; z < kInversePairCount; ++z) {
            table.values[level * kInversePairCount + z] = term(z - 16) | term(z - 17) << 16;
        }
    }
    return table;
}

// The same negated, top first, for every k up to the general path's largest.
constexpr GeneralNegatedTable ComputeGeneralNegated() {
    GeneralNegatedTable table{};
    for (int k = 1; k <= kMaxGeneralCheckCodewords; ++k) {
        const Generator g = ComputeGenerator(k);
        for (int p = 0; p < k; ++p) {
            table.values[GeneralOffset(k) + p] = static_cast<std::uint16_t>((kFieldSize - g[k - 1 - p]) % kFieldSize);
        }
    }
    return table;
}

}  // namespace

constexpr NegatedTable kNegatedTopFirst = ComputeNegated();
constexpr PairTable kCoefficientPairs = ComputeCoefficientPairs();
constexpr InverseSeriesTable kInverseSeries = ComputeInverseSeriesTable();
constexpr InversePairTable kInversePairs = ComputeInversePairs();
constexpr GeneralNegatedTable kGeneralNegatedTopFirst = ComputeGeneralNegated();

namespace {

// c[p] of the padded generator of k: the generator's own, 0 from k on.
constexpr std::uint32_t GeneralTopFirst(int k, int p) {
    return p < 0 || p >= k ? 0 : kGeneralNegatedTopFirst.values[GeneralOffset(k) + p];
}

constexpr GeneralBlockTable ComputeGeneralBlocks() {
    GeneralBlockTable table{};
    for (int k = 1; k <= kMaxGeneralCheckCodewords; ++k) {
        for (int x = 0; x < 16 * GeneralVectors(k) + 16; ++x) {
            table.pairs[k][x] = GeneralTopFirst(k, x) | GeneralTopFirst(k, x - 1) << 16;
        }
        std::uint32_t m[kBlockSteps] = {1};
        for (int n = 1; n < kBlockSteps; ++n) {
            std::uint32_t sum = 0;
            for (int q = 1; q <= n; ++q) sum = (sum + GeneralTopFirst(k, q - 1) * m[n - q]) % kFieldSize;
            m[n] = sum;
        }
        const auto term = [&](int n) { return n >= 0 && n < kBlockSteps ? m[n] : 0u; };
        for (int z = 0; z < kInversePairCount; ++z) table.inversePairs[k][z] = term(z - 16) | term(z - 17) << 16;
    }
    return table;
}

}  // namespace

constexpr GeneralBlockTable kGeneralBlocks = ComputeGeneralBlocks();

}  // namespace error_correction

}  // namespace pdf417
