// One group of byte compaction: six bytes as five base-900 codewords.
#ifndef PDF417_ENCODE_BYTE_GROUP_H
#define PDF417_ENCODE_BYTE_GROUP_H

#include "encode/codeword_stream.h"

#include <cstdint>

namespace pdf417 {

inline constexpr int kByteGroupBytes = 6;
inline constexpr int kByteGroupCodewords = 5;

// The six bytes read as one base-256 number, written as five base-900
// digits, most significant first. One 64-bit division by 900^2 splits the
// number (below 2^48) into a high part below 2^32, three digits, and a low
// part, two digits; the digits of each part come from 32-bit divisions that
// do not wait for each other, instead of five 64-bit ones in a chain.
inline void CompactByteGroup(const unsigned char* bytes, Codeword* codewords) {
    constexpr std::uint32_t kBase = kCompactionBase;
    constexpr std::uint32_t kBaseSquared = kBase * kBase;
    std::uint64_t value = 0;
    for (int j = 0; j < kByteGroupBytes; ++j) value = (value << 8) | bytes[j];
    static_assert((std::uint64_t{1} << 8 * kByteGroupBytes) / kBaseSquared <= UINT32_MAX);
    const auto high = static_cast<std::uint32_t>(value / kBaseSquared);
    const auto low = static_cast<std::uint32_t>(value % kBaseSquared);
    const std::uint32_t highRest = high % kBaseSquared;
    codewords[0] = static_cast<Codeword>(high / kBaseSquared);
    codewords[1] = static_cast<Codeword>(highRest / kBase);
    codewords[2] = static_cast<Codeword>(highRest % kBase);
    codewords[3] = static_cast<Codeword>(low / kBase);
    codewords[4] = static_cast<Codeword>(low % kBase);
}

}  // namespace pdf417

#endif
