// The states of the fewest-codeword search and how they are numbered.
//
// The search runs forward over input positions, keeping the fewest codewords
// that reach each state before the character at that position:
//  - text: a sub-mode and whether a value waits for its partner (the current
//    codeword is half full and counted already), 8 states;
//  - byte compaction: how many bytes of the current group of six are done;
//  - numeric compaction: how many digits of the current group of 44 are done.
// Every codeword is counted when its first value or byte starts it, so each
// state's cost is exact and a pad value at a mode change costs nothing.
// The text states move by a generated automaton (text_automaton.h) that
// holds their costs above the cheapest; byte costs sit side by side in
// vector lanes, updated all at once. The trace keeps the costs at each
// position, not the ways; walking back from the end, the way into a state
// is one whose costs add up to its own.
#ifndef PDF417_ENCODE_FEWEST_STATES_H
#define PDF417_ENCODE_FEWEST_STATES_H

#include "encode/byte_group.h"
#include "encode/cost_vector.h"
#include "encode/numeric_group.h"
#include "encode/text_latches.h"

#include <array>
#include <cstdint>

namespace pdf417::fewest {

constexpr int kInfinity = 1 << 28;

constexpr int kAlphaIndex = 0;
constexpr int kLowerIndex = 1;
constexpr int kPunctuationIndex = 3;
constexpr int kTextStates = 2 * kSubModeCount;
constexpr int kAlphaEven = 0;  // Alpha on a codeword boundary: where data begins and 900 leads

constexpr int TextState(int subMode, int odd) { return 2 * subMode + odd; }
constexpr int SubModeOf(int state) { return state >> 1; }
constexpr int OddOf(int state) { return state & 1; }

// Six bytes take five codewords: the sixth byte of a group adds none. Byte
// states are named like numeric ones, by the phase class of their latch's
// position: at position i a state has (i + class) mod 6 bytes in its group.
constexpr int kBytePhases = kByteGroupBytes;
constexpr int ByteClassEnteredAt(int position) {
    const int phase = position % kBytePhases;
    return phase == 0 ? 0 : kBytePhases - phase;
}
constexpr int BytePhase(int position, int byteClass) { return (position + byteClass) % kBytePhases; }

// A group of n digits takes n / 3 + 1 codewords: its 1st, 3rd, 6th, ...,
// 42nd digit each add one. The search follows each numeric state's phase,
// the digits in its current group; the trace names it by the phase class
// of the position of its latch 902: at position i it has (i + class) mod 44
// digits in its current group, so the class stays fixed as digits pass.
constexpr int kNumericPhases = kNumericGroupDigits;
constexpr int DigitCost(int digitsBefore) {
    const int inGroup = digitsBefore % kNumericPhases;
    return inGroup == 0 || (inGroup + 1) % 3 == 0 ? 1 : 0;
}

// The numeric class of a state at `phase` before the digit at a position
// that is `position` mod 44.
constexpr int NumericClassOf(int phase, int position) {
    const int numericClass = phase - position;
    return numericClass < 0 ? numericClass + kNumericPhases : numericClass;
}

// Trace::numericEntry: the source of a numeric latch 902, the cheapest text
// state or byte class before it (found again from the trace), or kStayed
// when there was none.
constexpr std::uint8_t kStayed = 0xFF;
constexpr std::uint8_t kFromText = 0;
constexpr std::uint8_t kFromByte = 1;

// A state at some position: its mode, and its text state, byte class or
// numeric class.
enum class Kind { kText, kByte, kNumeric };

struct Source {
    Kind kind;
    int index;
};

// Text and byte costs are 16-bit lanes of a CostVector. kUnreachable marks a
// state or a way that does not exist; the sum of two, and one more for a
// latch, fits 16 bits, and every sum is clamped back to it. Real costs stay
// far below it: at most two codewords a character (fewest_codewords.cpp
// checks that for the longest input).
constexpr int kUnreachable = 0x3FFF;
static_assert(kTextStates == kCostLanes && kBytePhases <= kCostLanes);
static_assert(2 * kUnreachable + 1 <= INT16_MAX);

using CostRow = std::array<std::int16_t, kCostLanes>;
using CostTable = std::array<CostRow, kCostLanes>;

inline CostVector LoadRow(const CostRow& row) { return LoadCosts(row.data()); }

}  // namespace pdf417::fewest

#endif
