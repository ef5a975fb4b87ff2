// Builds the text automaton (text_automaton.h) from the search's cost
// tables: for scripts/generate-text-automaton, which writes the library's
// copy, and for the test that proves that copy. Not part of the library.
#ifndef PDF417_ENCODE_FEWEST_TEXT_AUTOMATON_BUILDER_H
#define PDF417_ENCODE_FEWEST_TEXT_AUTOMATON_BUILDER_H

#include "encode/fewest/text_automaton.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace pdf417::fewest {

using TextCosts = std::array<std::int16_t, kTextStates>;

struct TextAutomaton {
    std::vector<TextCosts> costs;                            // each state's costs above the cheapest
    std::vector<std::array<std::uint16_t, kRowEntries>> next;  // each state's entries
    std::vector<std::uint16_t> evenOnly;                     // the state across a designator
    bool offersAboveChangeNothing = true;
};

// The text costs after a character of `subModes`, from the costs before it
// with the latch already offered: the search's min-plus product.
inline TextCosts TakeCharacter(const TextCosts& before, unsigned subModes) {
    TextCosts after;
    for (int to = 0; to < kTextStates; ++to) {
        int best = kUnreachable;
        for (int from = 0; from < kTextStates; ++from) {
            best = std::min(best, before[from] + kCharacterWays.cost[subModes][from][to]);
        }
        after[to] = static_cast<std::int16_t>(best);
    }
    return after;
}

inline TextCosts Offered(TextCosts costs, int offer) {
    costs[kAlphaEven] = static_cast<std::int16_t>(std::min<int>(costs[kAlphaEven], offer));
    return costs;
}

// The costs less the cheapest (none when no state is reachable), and how much that is.
struct Normalised {
    TextCosts costs;
    int cheapest;
};

inline Normalised Normalise(TextCosts costs) {
    int cheapest = kUnreachable;
    for (const int cost : costs) cheapest = std::min(cheapest, cost);
    if (cheapest == kUnreachable) return {costs, 0};
    for (auto& cost : costs) {
        if (cost < kUnreachable) cost = static_cast<std::int16_t>(cost - cheapest);
    }
    return {costs, cheapest};
}

// Every state the search can reach from Alpha at cost 0, numbered in the
// order they are found; state 0 is the start.
inline TextAutomaton BuildTextAutomaton() {
    TextAutomaton automaton;
    std::map<TextCosts, int> numbers;
    const auto number = [&](const TextCosts& costs) {
        const auto [place, added] = numbers.try_emplace(costs, static_cast<int>(automaton.costs.size()));
        if (added) automaton.costs.push_back(costs);
        return place->second;
    };
    TextCosts start;
    start.fill(kUnreachable);
    start[kAlphaEven] = 0;
    number(start);
    for (std::size_t state = 0; state < automaton.costs.size(); ++state) {
        const TextCosts costs = automaton.costs[state];
        // A state whose cheapest cost is not 0 follows only a designator
        // (which keeps the costs as they were), and the latch offered there
        // is always below kOfferAbove.
        const bool afterDesignator = *std::min_element(costs.begin(), costs.end()) != 0;
        std::array<std::uint16_t, kRowEntries> row{};
        for (int textClass = 0; textClass < kTextClasses.count; ++textClass) {
            const unsigned subModes = kTextClasses.subModes[textClass];
            for (int column = 0; column < kOfferColumns; ++column) {
                const TextCosts offered = column == 0 ? costs : Offered(costs, OfferOfColumn(column));
                const Normalised after = Normalise(TakeCharacter(offered, subModes));
                row[textClass << kClassShift | column] = PackEntry(number(after.costs), after.cheapest);
            }
            if (!afterDesignator &&
                TakeCharacter(Offered(costs, kOfferAbove), subModes) != TakeCharacter(costs, subModes)) {
                automaton.offersAboveChangeNothing = false;
            }
        }
        automaton.next.push_back(row);
        // Across a designator, the states off a codeword boundary end.
        TextCosts even = costs;
        for (int odd = 1; odd < kTextStates; odd += 2) even[odd] = kUnreachable;
        automaton.evenOnly.push_back(static_cast<std::uint16_t>(number(even)));
    }
    return automaton;
}

}  // namespace pdf417::fewest

#endif
