// The fewest-codeword search's text automaton: the library's generated
// tables are the ones its builder makes from the search's cost tables, and
// the facts the search relies on hold for every state.
#include "encode/fewest/text_automaton_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pdf417::fewest {
namespace {

#include "encode/fewest/text_automaton.inc"

TEST(TextAutomaton, GeneratedTablesAreTheBuiltOnes) {
    const TextAutomaton built = BuildTextAutomaton();
    ASSERT_EQ(static_cast<int>(built.costs.size()), kTextAutomatonStates)
        << "run scripts/generate-text-automaton";
    for (int state = 0; state < kTextAutomatonStates; ++state) {
        for (int k = 0; k < kTextStates; ++k) {
            ASSERT_EQ(kTextAutomatonCosts[state][k], built.costs[state][k]) << "state " << state;
        }
        for (int k = 0; k < kRowEntries; ++k) {
            ASSERT_EQ(kTextAutomatonNext[state][k], built.next[state][k]) << "state " << state << " entry " << k;
        }
        ASSERT_EQ(kTextAutomatonEvenOnly[state], built.evenOnly[state]) << "state " << state;
    }
}

// What the search takes for granted: the start is Alpha at cost 0; offers
// of kOfferAbove or more change nothing; every state fits the entry's bits;
// and a character raises the cheapest text cost by at most 2, which bounds
// the lowest offer (text_automaton.h).
TEST(TextAutomaton, HoldsWhatTheSearchAssumes) {
    const TextAutomaton built = BuildTextAutomaton();
    TextCosts start;
    start.fill(kUnreachable);
    start[kAlphaEven] = 0;
    EXPECT_EQ(built.costs[0], start);
    EXPECT_TRUE(built.offersAboveChangeNothing);
    EXPECT_LT(built.costs.size(), 1u << kStateBits);
    int highestRise = 0;
    for (std::size_t state = 0; state < built.costs.size(); ++state) {
        if (*std::min_element(built.costs[state].begin(), built.costs[state].end()) != 0) continue;
        for (int textClass = 0; textClass < kTextClasses.count; ++textClass) {
            highestRise = std::max(highestRise, RiseOf(built.next[state][textClass << kClassShift]));
        }
    }
    EXPECT_EQ(highestRise, 2);
}

// Every byte value's class holds exactly its sub-modes.
TEST(TextAutomaton, ClassesOfEveryByte) {
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(kTextClasses.subModes[kTextClasses.of[c]], kSubModesOf[c]) << c;
    }
}

}  // namespace
}  // namespace pdf417::fewest
