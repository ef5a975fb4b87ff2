// What the fewest-codeword search records of each input position, and what
// its walk back decides for each character: the two arrays of the
// compaction's workspace.
#ifndef PDF417_ENCODE_FEWEST_TRACE_H
#define PDF417_ENCODE_FEWEST_TRACE_H

#include <cstdint>

namespace pdf417::fewest {

// The costs of the states at one input position before any mode latch, from
// which the way into each state is found again (see states.h).
struct Trace {
    std::int16_t text[8];       // each text state's cost
    std::int16_t bytes[8];      // each byte class's cost
    std::int16_t alphaLatched;  // Alpha on a codeword boundary after a latch 900 into it
    std::int16_t numeric;       // the cheapest numeric state's cost, more than any cost if none
    std::uint8_t numericClass;  // and its class
    std::uint8_t numericEntry;  // at a digit: numeric phase 0 continued, or entered by 902
    std::uint16_t textState;    // the text automaton's state, which the text costs come from
};

// How one input character is encoded, and the mode changes just before it;
// the values are in step.h. A byte run has one step, at its first byte,
// which holds the run's length where a text character's latch would be
// (ByteRunStep): the characters after it in the run have none.
struct Step {
    std::uint8_t enter;      // the mode latched into before the character, if any
    std::uint8_t latchFrom;  // a text sub-mode latch before the character, if any
    std::uint8_t latchTo;
    std::uint8_t how;        // the character itself: text value, shift, byte or digit
};

}  // namespace pdf417::fewest

#endif
