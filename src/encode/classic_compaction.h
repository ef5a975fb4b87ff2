// The classic compaction: the run split and smoothing of block_list.h, then
// each block in its mode. Old hosts rely on its codewords bit for bit.
#ifndef PDF417_ENCODE_CLASSIC_COMPACTION_H
#define PDF417_ENCODE_CLASSIC_COMPACTION_H

#include "encode/block_list.h"
#include "encode/codeword_stream.h"

#include <cstdint>
#include <span>

namespace pdf417 {

// Segments the text (at most kMaxBlocks bytes) in `blocks` and compacts every
// block into the stream. Returns the number of data codewords, which exceeds
// the stream's capacity when it overflowed: the codewords past the capacity
// are counted, not stored.
int CompactClassic(std::span<const std::uint8_t> text, BlockTable blocks, CodewordStream& stream);

}  // namespace pdf417

#endif
