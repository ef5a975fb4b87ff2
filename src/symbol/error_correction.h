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
// g(x) = (x - 3)(x - 3^2)...(x - 3^k) modulo 929; the leading 1 is not
// stored. Computed once, at compile time, in error_correction_tables.cpp.
extern const CoefficientTable kCoefficients;

// Any count of error correction codewords from 1 to this, for sizes whose
// count is not a power of two (MicroPDF417's 7 to 50).
inline constexpr int kMaxGeneralCheckCodewords = 50;

// Appends `k` (1 to kMaxGeneralCheckCodewords) error correction codewords of
// the stream's first `count` codewords, highest degree first, and raises the
// count by as many: the generator (x - 3)...(x - 3^k) for any k, divided
// step by step.
void AppendCheckCodewords(CodewordStream& stream, int& count, int k);

// Appends the 2^(level + 1) error correction codewords of the stream's first
// `count` codewords, highest degree first, and raises the count by as many.
// The stream must have room for them.
void AppendErrorCorrection(CodewordStream& stream, int& count, int level);

}  // namespace pdf417

#endif
