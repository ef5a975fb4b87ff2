// The data codeword count of the classic compaction path, for comparisons.
#ifndef PDF417_TESTS_CLASSIC_COUNT_H
#define PDF417_TESTS_CLASSIC_COUNT_H

#include <cstdint>
#include <span>

namespace pdf417::test {

// The data codewords that the symbol builder's segmentation and compaction
// produce for these bytes (NUL bytes included, as byte-class characters).
int ClassicDataCodewords(std::span<const std::uint8_t> data);

}  // namespace pdf417::test

#endif
