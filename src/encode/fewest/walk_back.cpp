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
Trace AfterDesignator(const Trace& before) {
    Trace after = before;
    for (int state = 1; state < kTextStates; state += 2) after.text[state] = kUnreachable;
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
                const unsigned subModes = kSubModesOf[data[i]];
                const int cost = trace[i + 1].text[to];
                const TextMove move = crossed(i) ? FindTextMove(AfterDesignator(trace[i]), subModes, to, cost)
                                                 : FindTextMove(trace[i], subModes, to, cost);
                plan[i] = move.step;
                to = move.from;
                // Text is entered only into Alpha on a codeword boundary, and
                // only where its latch is cheaper: the commonest case is
                // decided here, without a call.
            } while ((to != kAlphaEven || trace[i].alphaLatched >= trace[i].text[kAlphaEven] ||
                      !entry(alpha, i, entered, from)) &&
                     i > 0);
            state.index = to;
        } else if (state.kind == Kind::kByte) {
            // Bytes are entered at the start of a group, or at a designator.
            const Step step = {kNoEntry, kNoLatch, kNoLatch, kAsByte};
            do {
                --i;
                plan[i] = step;
            } while (((BytePhase(i, state.index) != 0 && !crossed(i)) || !entry(state, i, entered, from)) && i > 0);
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
