#include "encode/fewest/walk_back.h"

#include "encode/fewest/cost_tables.h"
#include "encode/fewest/step.h"
#include "encode/fewest/text_automaton.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace pdf417::fewest {

namespace {

Source CheapestText(const Trace& here) {
    const CostVector text = LoadCosts(here.text);
    return {Kind::kText, FirstLaneOf(text, HorizontalMin(text))};
}

Source CheapestByte(const Trace& here) {
    const CostVector bytes = LoadCosts(here.bytes);
    return {Kind::kByte, FirstLaneOf(bytes, HorizontalMin(bytes))};
}

Source CheapestNumeric(const Trace& here) { return {Kind::kNumeric, here.numericClass}; }

#include "encode/fewest/text_automaton.inc"

// How a text state was reached by a character: the state it left, and
// whether by a plain value in that state's sub-mode (its partner state).
struct TextMove {
    int from;
    bool plain;
};

// How text state `to` was reached with `cost` codewords by a character
// whose sub-modes are `subModes`, from the text costs `before` with Alpha
// on a codeword boundary at `alphaLatched` (after any latch 900 into it).
// A plain value is preferred, then the first state whose cost and way add
// up to `cost`.
template <typename Costs>
constexpr TextMove FindTextMove(const Costs& before, int alphaLatched, unsigned subModes, int to, int cost) {
    const auto costOf = [&](int state) { return state == kAlphaEven ? alphaLatched : int{before[state]}; };
    const int partner = to ^ 1;
    if (((subModes >> SubModeOf(to)) & 1) && costOf(partner) + OddOf(to) == cost) return {partner, true};
    for (int from = 0; from < kTextStates; ++from) {
        if (costOf(from) + kCharacterWays.costInto[subModes][to][from] == cost) return {from, false};
    }
    return {0, false};  // not reached on the cheapest path
}

// The same move read from the text automaton where no latch 900 undercut
// Alpha: kTextWaysInto[s][class] holds, four bits at 4 * to, the move into
// each text state `to` by a character of the class from automaton state s,
// its state left in the low three bits and `plain` in the fourth. The table
// needs no cost of the trace, so the state walked back waits for a shift
// instead of the vector compare of every way.
constexpr int kMoveBits = 4;
static_assert(kTextStates <= 8 && kTextStates * kMoveBits <= 32);
constexpr auto kTextWaysInto = [] {
    std::array<std::array<std::uint32_t, (kRowEntries >> kClassShift)>, kTextAutomatonStates> table{};
    for (int state = 0; state < kTextAutomatonStates; ++state) {
        const auto& before = kTextAutomatonCosts[state];
        for (int k = 0; k < kTextClasses.count; ++k) {
            const std::uint16_t entry = kTextAutomatonNext[state][k << kClassShift];
            const auto& after = kTextAutomatonCosts[StateOf(entry)];
            std::uint32_t moves = 0;
            for (int to = 0; to < kTextStates; ++to) {
                const TextMove move = FindTextMove(before, before[kAlphaEven], kTextClasses.subModes[k], to,
                                                   RiseOf(entry) + after[to]);
                moves |= static_cast<std::uint32_t>(move.from | (move.plain ? 8 : 0)) << (kMoveBits * to);
            }
            table[state][k] = moves;
        }
    }
    return table;
}();

TextMove TextMoveOf(unsigned automatonState, std::uint8_t c, int to) {
    const unsigned move = kTextWaysInto[automatonState][kTextClasses.of[c]] >> (kMoveBits * to);
    return {static_cast<int>(move & 7), (move & 8) != 0};
}

// The cheapest state of any mode at a designator, from which the states
// after it were latched: the same choice as the search's, text first, then
// bytes, then numeric.
Source CheapestAny(const Trace& here) {
    const int bestText = HorizontalMin(LoadCosts(here.text));
    const int bestByte = HorizontalMin(LoadCosts(here.bytes));
    if (bestText <= bestByte && bestText <= here.numeric) return CheapestText(here);
    if (bestByte <= here.numeric) return CheapestByte(here);
    return CheapestNumeric(here);
}

// The text costs after a designator, from those before it: the states on a
// codeword boundary carry over, the others end.
std::array<std::int16_t, kTextStates> AfterDesignator(const Trace& before) {
    std::array<std::int16_t, kTextStates> after;
    std::copy(std::begin(before.text), std::end(before.text), after.begin());
    for (int state = 1; state < kTextStates; state += 2) after[state] = kUnreachable;
    return after;
}

// At a designator every byte state, and Alpha whenever its latch is
// cheaper, was entered there from the cheapest state before it; a numeric
// state was entered by its latch 902 or went on from the cheapest numeric
// state before it, whose class `state` takes.
bool EnteredAtDesignator(Source& state, const Trace& here, Entry& entered, Source& from) {
    switch (state.kind) {
        case Kind::kText:
            if (state.index != kAlphaEven || here.alphaLatched >= here.text[kAlphaEven]) return false;
            entered = kEnterText;
            break;
        case Kind::kByte: entered = kEnterByte; break;
        case Kind::kNumeric:
            if (here.numericEntry == kStayed) {
                state.index = here.numericClass;
                return false;
            }
            entered = kEnterNumeric;
            from = here.numericEntry == kFromText ? CheapestText(here) : CheapestByte(here);
            return true;
    }
    from = CheapestAny(here);
    return true;
}

// Whether byte class `byteClass`, at the start of a group at this
// position, was entered here by a latch, cheaper than its cost there from
// the bytes before.
bool EnteredBytes(int byteClass, const Trace& here, Entry& entered, Source& from) {
    // A latch from a cost below `latched` is cheaper: the commonest answer,
    // no, without the cheapest text cost.
    const int latched = here.bytes[byteClass] - 1;
    if (here.numeric >= latched && !AnyLaneBelow(LoadCosts(here.text), latched)) return false;
    entered = kEnterByte;
    from = HorizontalMin(LoadCosts(here.text)) <= here.numeric ? CheapestText(here) : CheapestNumeric(here);
    return true;
}

// Whether the state at position i (after its mode latches) was entered by
// a mode latch there, and from where; a state's cost there is read from the
// trace, so a latch is recognised by its lower cost.
bool EnteredFrom(Source state, int i, const Trace& here, Entry& entered, Source& from) {
    if (state.kind == Kind::kText && state.index == kAlphaEven) {
        if (here.alphaLatched >= here.text[kAlphaEven]) return false;
        entered = kEnterText;
        from = here.alphaLatched == here.numeric + 1 ? CheapestNumeric(here) : CheapestByte(here);
        return true;
    }
    if (state.kind == Kind::kByte && BytePhase(i, state.index) == 0) {
        return EnteredBytes(state.index, here, entered, from);
    }
    if (state.kind == Kind::kNumeric && (i + state.index) % kNumericPhases == 0 && here.numericEntry != kStayed) {
        entered = kEnterNumeric;
        from = here.numericEntry == kFromText ? CheapestText(here) : CheapestByte(here);
        return true;
    }
    return false;
}

}  // namespace

void WalkBack(Source end, std::span<const std::uint8_t> data, Designators designators, const Trace* trace,
              Step* plan) {
    Source state = end;
    int i = static_cast<int>(data.size());
    // Whether a designator stands before character i, where the states cross it.
    const auto crossed = [&](int at) { return designators.Any() && designators.AtBackward(at); };
    // Whether state `here` at position `at` was entered there; at a designator,
    // from any mode.
    const auto entry = [&](Source& here, int at, Entry& entered, Source& from) {
        return crossed(at) ? EnteredAtDesignator(here, trace[at], entered, from)
                           : EnteredFrom(here, at, trace[at], entered, from);
    };
    while (i > 0) {
        Entry entered = kNoEntry;
        Source from = state;
        if (state.kind == Kind::kText) {
            // The text state in a register of its own: each character's
            // move waits for the one after it.
            int to = state.index;
            Source alpha = {Kind::kText, kAlphaEven};
            do {
                --i;
                const Trace& here = trace[i];
                const std::uint8_t c = data[i];
                const unsigned subModes = kSubModesOf[c];
                TextMove move;
                if (crossed(i)) [[unlikely]] {
                    move = FindTextMove(AfterDesignator(here), here.alphaLatched, subModes, to, trace[i + 1].text[to]);
                } else if (here.alphaLatched >= here.text[kAlphaEven]) [[likely]] {
                    move = TextMoveOf(here.textState, c, to);
                } else {
                    move = FindTextMove(here.text, here.alphaLatched, subModes, to, trace[i + 1].text[to]);
                }
                plan[i] = move.plain ? kPlainStep : kCharacterWays.step[subModes][move.from][to];
                to = move.from;
                // Text is entered only into Alpha on a codeword boundary, and
                // only where its latch is cheaper: the commonest case is
                // decided here, without a call.
            } while ((to != kAlphaEven || trace[i].alphaLatched >= trace[i].text[kAlphaEven] ||
                      !entry(alpha, i, entered, from)) &&
                     i > 0);
            state.index = to;
        } else if (state.kind == Kind::kByte) {
            // Bytes are entered at the start of a group, or at a designator:
            // without designators, the walk goes a group at a time.
            const int end = i;
            if (designators.Any()) {
                do {
                    --i;
                } while (((BytePhase(i, state.index) != 0 && !crossed(i)) || !entry(state, i, entered, from)) &&
                         i > 0);
            } else {
                // Back to the start of the group of character i - 1, then a
                // group at a time; before the first group a run cannot start.
                i -= 1 + BytePhase(i - 1, state.index);
                while (i > 0 && !EnteredBytes(state.index, trace[i], entered, from)) i -= kBytePhases;
                if (i <= 0) {
                    i = 0;
                    EnteredFrom(state, 0, trace[0], entered, from);
                }
            }
            plan[i] = ByteRunStep(end - i);
        } else {
            // Digits are entered where a latch 902 joined; a numeric run may
            // go on over a designator, its class changed.
            const Step step = {kNoEntry, kNoLatch, kNoLatch, kAsDigit};
            do {
                --i;
                plan[i] = step;
            } while (((trace[i].numericEntry == kStayed && !crossed(i)) || !entry(state, i, entered, from)) && i > 0);
        }
        if (entered != kNoEntry) {
            plan[i].enter = entered;
            state = from;
        }
    }
}

}  // namespace pdf417::fewest
