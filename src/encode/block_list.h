// Segmentation of a text into blocks of one compaction mode each.
#ifndef PDF417_ENCODE_BLOCK_LIST_H
#define PDF417_ENCODE_BLOCK_LIST_H

#include "encode/codeword_stream.h"

#include <cstdint>
#include <span>

namespace pdf417 {

// Room for one block per character of the longest text a record holds, so
// that the run split never runs out of entries before smoothing reduces them.
inline constexpr int kMaxBlocks = 7000;

// Two parallel arrays: entry k of both describes block k. A caller owns it as
// working storage for one segmentation at a time.
struct BlockTable {
    int lengths[kMaxBlocks];
    Codeword modes[kMaxBlocks];
};

// Cuts the text into maximal runs of one class. An empty text yields one byte
// block of length 0. Returns the number of runs. The text holds at most
// kMaxBlocks bytes.
int SplitRuns(BlockTable& list, std::span<const std::uint8_t> text);

// Joins neighbouring blocks of equal mode, lowering the count.
void MergeBlocks(BlockTable& list, int& count);

// Re-labels short numeric blocks, then short text blocks, after their
// neighbours where a change of mode would cost more than it saves, merging
// after each pass.
void SmoothBlocks(BlockTable& list, int& count);

// The run split followed by the smoothing: the block list of a build.
int SegmentText(BlockTable& list, std::span<const std::uint8_t> text);

}  // namespace pdf417

#endif
