// Segmentation of a text into blocks of one compaction mode each.
#ifndef PDF417_ENCODE_BLOCK_LIST_H
#define PDF417_ENCODE_BLOCK_LIST_H

#include "encode/codeword_stream.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace pdf417 {

// Room for one block per character of the longest text a record holds, so
// that the run split never runs out of entries before smoothing reduces them.
inline constexpr int kMaxBlocks = 7000;

// Room for the blocks of a text of up to N bytes: one block a character,
// and one for the empty text. A caller owns it as working storage for one
// segmentation at a time, sized to the longest text it passes.
template <std::size_t N>
struct BlockStorage {
    int lengths[N + 1];
    Codeword modes[N + 1];
};

// Two parallel arrays in a BlockStorage: entry k of both describes block k.
struct BlockTable {
    int* lengths;
    Codeword* modes;

    template <std::size_t N>
    BlockTable(BlockStorage<N>& storage) : lengths(storage.lengths), modes(storage.modes) {}
};

// Cuts the text into maximal runs of one class. An empty text yields one byte
// block of length 0. Returns the number of runs. The list's storage has room
// for the text's length.
int SplitRuns(BlockTable list, std::span<const std::uint8_t> text);

// Joins neighbouring blocks of equal mode, lowering the count.
void MergeBlocks(BlockTable list, int& count);

// Re-labels short numeric blocks, then short text blocks, after their
// neighbours where a change of mode would cost more than it saves, merging
// after each pass.
void SmoothBlocks(BlockTable list, int& count);

// The run split followed by the smoothing: the block list of a build.
int SegmentText(BlockTable list, std::span<const std::uint8_t> text);

}  // namespace pdf417

#endif
