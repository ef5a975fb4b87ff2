#include "encode/fewest/walk_back.h"

#include "encode/fewest/cost_tables.h"

#include <algorithm>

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

// How text state `to` was reached with `cost` codewords by the character
// whose sub-modes are `subModes`, from the text costs before it: the state
// it left, and the character's step.
struct TextMove {
    int from;
    Step step;
};

TextMove FindTextMove(const Trace& before, unsigned subModes, int to, int cost) {
    // The commonest way first, a value in the sub-mode already latched: a
    // branch that the processor predicts well, so the walk back runs ahead.
    const int partner = to ^ 1;
    const int partnerCost = partner == kAlphaEven ? before.alphaLatched : before.text[partner];
    if (((subModes >> SubModeOf(to)) & 1) && partnerCost + OddOf(to) == cost) {
        return {partner, StepOf(kPlainValue)};
    }
    // The costs after the latch 900, from which the character moved on.
    CostVector costs = LoadCosts(before.text);
    costs.Set(kAlphaEven, before.alphaLatched);
    const int from = FirstLaneOf(Add(costs, LoadRow(kCharacterWays.costInto[subModes][to])), cost);
    return {from, kCharacterWays.step[subModes][from][to]};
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
        const int bestText = HorizontalMin(LoadCosts(here.text));
        if (std::min<int>(bestText, here.numeric) + 1 >= here.bytes[state.index]) return false;
        entered = kEnterByte;
        from = bestText <= here.numeric ? CheapestText(here) : CheapestNumeric(here);
        return true;
    }
    if (state.kind == Kind::kNumeric && (i + state.index) % kNumericPhases == 0 && here.numericEntry != kStayed) {
        entered = kEnterNumeric;
        from = here.numericEntry == kFromText ? CheapestText(here) : CheapestByte(here);
        return true;
    }
    return false;
}

}  // namespace

void WalkBack(Source end, std::span<const std::uint8_t> data, const Trace* trace, Step* plan) {
    Source state = end;
    int i = static_cast<int>(data.size());
    while (i > 0) {
        Entry entered = kNoEntry;
        Source from = state;
        if (state.kind == Kind::kText) {
            do {
                --i;
                const TextMove move =
                    FindTextMove(trace[i], kSubModesOf[data[i]], state.index, trace[i + 1].text[state.index]);
                plan[i] = move.step;
                state.index = move.from;
            } while (!EnteredFrom(state, i, trace[i], entered, from) && i > 0);
        } else {
            const Step step = {kNoEntry, kNoLatch, kNoLatch, state.kind == Kind::kByte ? kAsByte : kAsDigit};
            do {
                --i;
                plan[i] = step;
            } while (!EnteredFrom(state, i, trace[i], entered, from) && i > 0);
        }
        if (entered != kNoEntry) {
            plan[i].enter = entered;
            state = from;
        }
    }
}

}  // namespace pdf417::fewest
