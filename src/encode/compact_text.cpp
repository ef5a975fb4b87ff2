#include "encode/compaction.h"
#include "encode/text_latches.h"
#include "encode/text_table.h"

namespace pdf417 {

namespace {

// The lowest sub-mode of a non-empty set.
constexpr std::uint8_t FirstSubMode(std::uint8_t set) { return static_cast<std::uint8_t>(set & -set); }

// Turns values 0 to 29 into codewords two at a time as they come, so no
// value sequence has to be kept for the block.
struct ValuePairs {
    CodewordStream& stream;
    int& count;
    int pending = -1;

    void Add(int value) {
        if (pending < 0) {
            pending = value;
        } else {
            Append(stream, count, 30 * pending + value);
            pending = -1;
        }
    }
    void Finish() {
        if (pending >= 0) Add(kPadValue);
    }
};

void AddLatch(ValuePairs& values, std::uint8_t from, std::uint8_t to) {
    const Latch latch = kLatches[SubModeIndex(from)][SubModeIndex(to)];
    values.Add(latch.first);
    if (latch.second >= 0) values.Add(latch.second);
}

TextCharacter Lookup(std::uint8_t code) {
    return code < kTextTable.size() ? kTextTable[code] : TextCharacter{};
}

}  // namespace

void CompactText(CodewordStream& stream, int& count, Bytes block, Codeword previousMode) {
    // The first block needs no latch: a symbol's data begins in text
    // compaction. Later text blocks always follow a byte or numeric block.
    if (previousMode != kModeNone) Append(stream, count, kModeText);

    ValuePairs values{stream, count};
    std::uint8_t current = kAlpha;
    const int length = static_cast<int>(block.size());
    TextCharacter next = length > 0 ? Lookup(block[0]) : TextCharacter{};
    for (int i = 0; i < length; ++i) {
        const TextCharacter character = next;
        const bool last = i + 1 == length;
        next = last ? TextCharacter{} : Lookup(block[i + 1]);
        const std::uint8_t set = character.subModes;

        if (set & current) {
            values.Add(character.value);
        } else if (last || (next.subModes & set) == 0) {
            // Only this character needs another sub-mode: shift where the
            // standard offers one, else latch to the first sub-mode that holds it.
            if ((set & kAlpha) && current == kLower) {
                values.Add(kAlphaShift);
            } else if (set & kPunctuation) {
                values.Add(kPunctuationShift);
            } else {
                const std::uint8_t target = FirstSubMode(set);
                AddLatch(values, current, target);
                current = target;
            }
            values.Add(character.value);
        } else {
            // The next character shares a sub-mode with this one: latch to it.
            const std::uint8_t target = FirstSubMode(static_cast<std::uint8_t>(set & next.subModes));
            AddLatch(values, current, target);
            current = target;
            values.Add(character.value);
        }
    }
    values.Finish();
}

}  // namespace pdf417
