// The codeword stream of one build and the compaction modes that label blocks.
#ifndef PDF417_ENCODE_CODEWORD_STREAM_H
#define PDF417_ENCODE_CODEWORD_STREAM_H

#include <cstdint>

namespace pdf417 {

using Codeword = std::int32_t;

// Compaction modes are named by the value of their latch codeword.
inline constexpr Codeword kModeText = 900;
inline constexpr Codeword kModeByte = 901;
inline constexpr Codeword kModeNumeric = 902;
// The mode before the first block: the decoder starts in text compaction, but
// no latch has been written.
inline constexpr Codeword kModeNone = 0;

inline constexpr Codeword kLatchByteMultipleOf6 = 924;
inline constexpr Codeword kShiftByte = 913;
inline constexpr Codeword kPadCodeword = 900;

// Byte and numeric compaction write numbers in this base, a codeword a digit.
inline constexpr std::uint32_t kCompactionBase = 900;

inline constexpr int kStreamCapacity = 2700;

struct CodewordStream {
    Codeword codewords[kStreamCapacity];
};

// Stores the codeword while there is room and always advances the count, so a
// stream that overflowed is recognised by a count above its capacity and no
// codeword is ever written past its end.
inline void Append(CodewordStream& stream, int& count, Codeword codeword) {
    if (count >= 0 && count < kStreamCapacity) stream.codewords[count] = codeword;
    ++count;
}

}  // namespace pdf417

#endif
