// One group of numeric compaction: up to 44 digits as base-900 codewords.
#ifndef PDF417_ENCODE_NUMERIC_GROUP_H
#define PDF417_ENCODE_NUMERIC_GROUP_H

#include "encode/codeword_stream.h"

#include <cstdint>

namespace pdf417 {

inline constexpr int kNumericGroupDigits = 44;
// 2 * 10^44 < 900^15.
inline constexpr int kMaxNumericGroupCodewords = 15;

// Writes the base-900 digits, most significant first, of the number whose
// decimal digits are "1" followed by digits[0, n), 1 <= n <= 44, into
// `codewords` and returns how many: n / 3 + 1. The leading 1 keeps the
// group's leading zeros.
int CompactNumericGroup(const std::uint8_t* digits, int n, Codeword* codewords);

}  // namespace pdf417

#endif
