// Reed-Solomon error correction over GF(929) for the nine levels.
#ifndef PDF417_SYMBOL_ERROR_CORRECTION_H
#define PDF417_SYMBOL_ERROR_CORRECTION_H

#include <pdf417/limits.hpp>

#include "encode/codeword_stream.h"

#include <array>

namespace pdf417 {

inline constexpr int kFieldSize = 929;

// Number of error correction codewords of a level: 2^(level + 1).
constexpr int ErrorCorrectionCount(int level) { return 2 << level; }

// Where the coefficients of a level begin in the table.
constexpr int CoefficientOffset(int level) { return ErrorCorrectionCount(level) - 2; }

inline constexpr int kCoefficientCount = CoefficientOffset(kMaxLevel + 1);  // 1022

using CoefficientTable = std::array<int, kCoefficientCount>;

// For each level, the coefficients a_0 .. a_(k-1), lowest degree first, of
// g(x) = (x - 3)(x - 3^2)...(x - 3^k) modulo 929; the leading 1 is not stored.
constexpr CoefficientTable ComputeCoefficients() {
    CoefficientTable table{};
    for (int level = 0; level <= kMaxLevel; ++level) {
        const int k = ErrorCorrectionCount(level);
        std::array<int, 513> g{};  // g[j] is the coefficient of x^j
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
        for (int j = 0; j < k; ++j) table[CoefficientOffset(level) + j] = g[j];
    }
    return table;
}

inline constexpr CoefficientTable kCoefficients = ComputeCoefficients();

// Appends the 2^(level + 1) error correction codewords of the stream's first
// `count` codewords, highest degree first, and raises the count by as many.
// The stream must have room for them.
void AppendErrorCorrection(CodewordStream& stream, int& count, int level);

}  // namespace pdf417

#endif
