// One group of byte compaction: six bytes as five base-900 codewords.
#ifndef PDF417_ENCODE_BYTE_GROUP_H
#define PDF417_ENCODE_BYTE_GROUP_H

#include "encode/codeword_stream.h"

#include <cstdint>

namespace pdf417 {

inline constexpr int kByteGroupBytes = 6;
inline constexpr int kByteGroupCodewords = 5;

// The six bytes read as one base-256 number, written as five base-900
// digits, most significant first.
inline void CompactByteGroup(const unsigned char* bytes, Codeword* codewords) {
    std::uint64_t value = 0;
    for (int j = 0; j < kByteGroupBytes; ++j) value = (value << 8) | bytes[j];
    for (int j = kByteGroupCodewords - 1; j >= 0; --j) {
        codewords[j] = static_cast<Codeword>(value % 900);
        value /= 900;
    }
}

}  // namespace pdf417

#endif
