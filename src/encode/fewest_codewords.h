// Compaction into the fewest data codewords: a shortest path over every way
// of encoding the input with text compaction (all sub-modes, latches and
// shifts), byte compaction (901, 924 and the byte shift 913) and numeric
// compaction, instead of the classic path's fixed segmentation.
#ifndef PDF417_ENCODE_FEWEST_CODEWORDS_H
#define PDF417_ENCODE_FEWEST_CODEWORDS_H

#include "encode/codeword_stream.h"
#include "encode/fewest/trace.h"

#include <cstdint>
#include <span>

namespace pdf417 {

// The longest input that could fit any symbol. A symbol has at most 928
// codewords, at least one of them the length descriptor and two error
// correction: 925 data codewords. Digits pack densest, 44 in 15 codewords;
// after the numeric latch, 924 codewords hold 61 groups of 44 digits (915
// codewords) and one group of 26 digits (26 / 3 + 1 = 9 codewords). Any
// longer input needs more than 925 data codewords.
inline constexpr int kMaxFewestInput = 61 * 44 + 26;  // 2710

// Bounded working storage, so that compaction allocates nothing. About 114 KB:
// put it on the heap or inside a larger object, never in a global.
struct FewestWorkspace {
    fewest::Trace trace[kMaxFewestInput + 1];
    fewest::Step plan[kMaxFewestInput];
};

// Writes the data codewords (what follows the length descriptor) of the
// shortest encoding of `data`, storing at most `capacity` of them into `out`,
// and returns how many the encoding has (a count above `capacity` means only
// the first `capacity` were stored). The encoding starts in text compaction's
// Alpha sub-mode, the state in which every symbol's data begins.
// data.size() <= kMaxFewestInput; a longer input stores nothing and returns
// kFewestInputTooLong, more than any symbol holds.
inline constexpr int kFewestInputTooLong = 1 << 30;
int CompactFewest(std::span<const std::uint8_t> data, FewestWorkspace& work, Codeword* out, int capacity);

}  // namespace pdf417

#endif
