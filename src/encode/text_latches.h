// The values that move text compaction between its sub-modes, shared by the
// classic compaction and the fewest-codeword compaction.
#ifndef PDF417_ENCODE_TEXT_LATCHES_H
#define PDF417_ENCODE_TEXT_LATCHES_H

#include "encode/text_table.h"

namespace pdf417 {

inline constexpr int kAlphaShift = 27;        // from Lower, for one character
inline constexpr int kPunctuationShift = 29;  // from Alpha, Lower or Mixed, for one character
inline constexpr int kPadValue = 29;

// Sub-modes as row and column indices of kLatches: Alpha, Lower, Mixed, Punctuation.
inline constexpr int kSubModeCount = 4;

constexpr int SubModeIndex(std::uint8_t subMode) {
    return subMode == kAlpha ? 0 : subMode == kLower ? 1 : subMode == kMixed ? 2 : 3;
}

// Latch values from one sub-mode (row) to another (column); -1 marks an
// unused second value.
struct Latch {
    int first;
    int second;
};
inline constexpr Latch kLatches[kSubModeCount][kSubModeCount] = {
    {{-1, -1}, {27, -1}, {28, -1}, {28, 25}},
    {{28, 28}, {-1, -1}, {28, -1}, {28, 25}},
    {{28, -1}, {27, -1}, {-1, -1}, {25, -1}},
    {{29, -1}, {29, 27}, {29, 28}, {-1, -1}},
};

}  // namespace pdf417

#endif
