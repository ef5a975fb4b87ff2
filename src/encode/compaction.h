// The three compaction modes. Each appends the codewords of one block to the
// stream and shares one argument list: the stream, its count (raised by one
// per codeword), the block's bytes, and the mode of the block before it
// (kModeNone for the first block).
#ifndef PDF417_ENCODE_COMPACTION_H
#define PDF417_ENCODE_COMPACTION_H

#include "encode/codeword_stream.h"

#include <cstdint>
#include <span>

namespace pdf417 {

using Bytes = std::span<const std::uint8_t>;

// Text compaction through the Alpha, Lower, Mixed and Punctuation sub-modes.
// Blocks after the first open with the text latch 900.
void CompactText(CodewordStream& stream, int& count, Bytes block, Codeword previousMode);

// Byte compaction: groups of six bytes as five base-900 digits, the rest one
// codeword per byte.
void CompactBytes(CodewordStream& stream, int& count, Bytes block, Codeword previousMode);

// Numeric compaction: groups of up to 44 digits as base-900 numbers.
void CompactNumeric(CodewordStream& stream, int& count, Bytes block, Codeword previousMode);

using CompactionFunction = void (*)(CodewordStream&, int&, Bytes, Codeword);

}  // namespace pdf417

#endif
