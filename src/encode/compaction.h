// The three compaction modes. Each appends the codewords of one block to the
// stream and shares one argument list: the stream, its count (raised by one
// per codeword), the whole text, the block's start offset and length, and the
// block's index in the block list.
#ifndef PDF417_ENCODE_COMPACTION_H
#define PDF417_ENCODE_COMPACTION_H

#include "encode/codeword_stream.h"

namespace pdf417 {

// Text compaction through the Alpha, Lower, Mixed and Punctuation sub-modes.
// Blocks after the first open with the text latch 900.
void CompactText(CodewordStream& stream, int& count, const char* text, int start, int length, int blockIndex);

// Byte compaction: groups of six bytes as five base-900 digits, the rest one
// codeword per byte.
void CompactBytes(CodewordStream& stream, int& count, const char* text, int start, int length, int blockIndex);

// Numeric compaction: groups of up to 44 digits as base-900 numbers.
void CompactNumeric(CodewordStream& stream, int& count, const char* text, int start, int length, int blockIndex);

using CompactionFunction = void (*)(CodewordStream&, int&, const char*, int, int, int);

}  // namespace pdf417

#endif
