// The values of a Step, and a step as one 32-bit word, so that the walk
// back and the emission compare the commonest step in one instruction.
#ifndef PDF417_ENCODE_FEWEST_STEP_H
#define PDF417_ENCODE_FEWEST_STEP_H

#include "encode/fewest/trace.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace pdf417::fewest {

enum Entry : std::uint8_t { kNoEntry, kEnterText, kEnterByte, kEnterNumeric };
enum How : std::uint8_t { kTextValue, kWithAlphaShift, kWithPunctuationShift, kWithByteShift, kAsByte, kAsDigit };
constexpr std::uint8_t kNoLatch = 0xFF;

// A step as one word, its bytes in memory order (by hand: not every standard
// library this builds with has std::bit_cast).
static_assert(sizeof(Step) == sizeof(std::uint32_t));
constexpr std::uint32_t WordOf(const Step& step) {
    if constexpr (std::endian::native == std::endian::little) {
        return std::uint32_t{step.enter} | std::uint32_t{step.latchFrom} << 8 | std::uint32_t{step.latchTo} << 16 |
               std::uint32_t{step.how} << 24;
    } else {
        return std::uint32_t{step.enter} << 24 | std::uint32_t{step.latchFrom} << 16 |
               std::uint32_t{step.latchTo} << 8 | std::uint32_t{step.how};
    }
}
inline Step StepOf(std::uint32_t word) {
    Step step;
    std::memcpy(&step, &word, sizeof step);
    return step;
}
// The step of a byte run of `length` bytes, at its first byte.
constexpr int kMaxByteRun = 0xFFFF;
constexpr Step ByteRunStep(int length) {
    return {kEnterByte, static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8), kAsByte};
}
constexpr int ByteRunLength(const Step& step) { return step.latchFrom | step.latchTo << 8; }

// The commonest step, a text value in the sub-mode already latched, and
// the same as one word.
constexpr Step kPlainStep = {kNoEntry, kNoLatch, kNoLatch, kTextValue};
constexpr std::uint32_t kPlainValue = WordOf(kPlainStep);
constexpr How kTextWays[] = {kTextValue, kWithAlphaShift, kWithPunctuationShift, kWithByteShift};

}  // namespace pdf417::fewest

#endif
