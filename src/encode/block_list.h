// Segmentation of a text into blocks of one compaction mode each.
#ifndef PDF417_ENCODE_BLOCK_LIST_H
#define PDF417_ENCODE_BLOCK_LIST_H

#include "encode/codeword_stream.h"

#include <pdf417/pdf417.h>

namespace pdf417 {

// Room for one block per character of the longest text, so that the run split
// never runs out of entries before smoothing reduces them.
inline constexpr int kMaxBlocks = kPdf417TextCapacity;

// Two parallel arrays: entry k of both describes block k.
struct BlockTable {
    int lengths[kMaxBlocks];
    Codeword modes[kMaxBlocks];
};

// The library-wide block list that a build fills and its compaction walks.
extern BlockTable BlockList;

// Cuts text[0, length) into maximal runs of one class. An empty text yields
// one byte block of length 0. Returns the number of runs.
int SplitRuns(BlockTable& list, const char* text, int length);

// Joins neighbouring blocks of equal mode, lowering the count.
void MergeBlocks(BlockTable& list, int& count);

// Re-labels short numeric blocks, then short text blocks, after their
// neighbours where a change of mode would cost more than it saves, merging
// after each pass.
void SmoothBlocks(BlockTable& list, int& count);

// The run split followed by the smoothing: the block list of a build.
int SegmentText(BlockTable& list, const char* text, int length);

}  // namespace pdf417

#endif
