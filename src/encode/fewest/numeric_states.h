// The numeric states of a digit run in the fewest-codeword search: each one
// a cost and a phase, those that can never do better than another dropped.
#ifndef PDF417_ENCODE_FEWEST_NUMERIC_STATES_H
#define PDF417_ENCODE_FEWEST_NUMERIC_STATES_H

#include "encode/fewest/states.h"

#include <array>
#include <cstdint>

namespace pdf417::fewest {

// kNumericLead[g][h]: the most that k more digits (any k) can cost from
// phase g beyond what they cost from phase h. A numeric state at phase h
// that costs at least this much more than one at phase g can never do
// better, whatever follows; it is dropped, which keeps only a few numeric
// states alive in a long digit run. The pattern repeats every 44 digits, so
// k < 44 covers every k.
using NumericLeadTable = std::array<std::array<std::int8_t, kNumericPhases>, kNumericPhases>;
constexpr NumericLeadTable kNumericLead = [] {
    NumericLeadTable lead{};
    for (int g = 0; g < kNumericPhases; ++g) {
        for (int h = 0; h < kNumericPhases; ++h) {
            int most = 0;
            int difference = 0;
            for (int k = 0; k < kNumericPhases; ++k) {
                difference += DigitCost(g + k) - DigitCost(h + k);
                most = difference > most ? difference : most;
            }
            lead[g][h] = static_cast<std::int8_t>(most);
        }
    }
    return lead;
}();

struct NumericState {
    int cost;
    int phase;  // digits in the current group of 44
};

constexpr std::array<std::int8_t, kNumericPhases> kDigitCost = [] {
    std::array<std::int8_t, kNumericPhases> cost{};
    for (int phase = 0; phase < kNumericPhases; ++phase) cost[phase] = static_cast<std::int8_t>(DigitCost(phase));
    return cost;
}();

// The numeric states of the current digit run, none dominated by another.
struct NumericStates {
    NumericState states[kNumericPhases];
    int count = 0;

    // Adds the state of a latch 902 before the next digit, unless a live
    // state is at least as good; returns whether it was added.
    bool Enter(int cost) {
        for (int k = 0; k < count; ++k) {
            if (states[k].cost + kNumericLead[states[k].phase][0] <= cost) return false;
        }
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const NumericState live = states[k];
            const bool dominated = live.cost >= cost + kNumericLead[0][live.phase];
            if (!dominated && live.phase != 0) states[kept++] = live;
        }
        states[kept++] = {cost, 0};
        count = kept;
        return true;
    }

    // The next digit passes.
    void AddDigit() {
        for (int k = 0; k < count; ++k) {
            NumericState& state = states[k];
            state.cost += kDigitCost[state.phase];
            state.phase = state.phase + 1 == kNumericPhases ? 0 : state.phase + 1;
        }
    }

    NumericState Best() const {
        NumericState best{kInfinity, 0};
        for (int k = 0; k < count; ++k) {
            if (states[k].cost < best.cost) best = states[k];
        }
        return best;
    }
};


}  // namespace pdf417::fewest

#endif
