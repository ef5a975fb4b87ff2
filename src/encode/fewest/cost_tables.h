// The search's cost tables, computed at compile time: what a latch, a text
// character and a byte add to each state, and by which step.
//
// The tables are constexpr, not inline: each file that reads them has its
// own copy, which the compiler addresses directly. Shared inline variables
// cost the search about 5% more instructions.
#ifndef PDF417_ENCODE_FEWEST_COST_TABLES_H
#define PDF417_ENCODE_FEWEST_COST_TABLES_H

#include "encode/fewest/states.h"
#include "encode/fewest/step.h"
#include "encode/text_table.h"

#include <array>
#include <cstdint>

namespace pdf417::fewest {

// Codewords that `values` more text values start when `odd` values wait.
constexpr int StartedCodewords(int odd, int values) { return (odd + values + 1) / 2 - odd; }

constexpr int LatchLength(const Latch& latch) { return latch.first < 0 ? 0 : latch.second < 0 ? 1 : 2; }

// Every latch from a text state to another sub-mode: the state it reaches
// and the codewords it starts.
struct LatchEdge {
    int from;
    int target;
    int cost;
};
constexpr int kLatchEdgeCount = kTextStates * (kSubModeCount - 1);
constexpr std::array<LatchEdge, kLatchEdgeCount> kLatchEdges = [] {
    std::array<LatchEdge, kLatchEdgeCount> edges{};
    int k = 0;
    for (int from = 0; from < kTextStates; ++from) {
        for (int to = 0; to < kSubModeCount; ++to) {
            const int length = LatchLength(kLatches[SubModeOf(from)][to]);
            if (length == 0) continue;
            const int odd = OddOf(from);
            edges[k++] = {from, TextState(to, (odd + length) & 1), StartedCodewords(odd, length)};
        }
    }
    return edges;
}();

// kLatchCost[from][to]: the codewords that the latch from text state `from`
// to state `to` starts; 0 to stay.
constexpr CostTable kLatchCost = [] {
    CostTable cost{};
    for (auto& row : cost) row.fill(kUnreachable);
    for (int state = 0; state < kTextStates; ++state) cost[state][state] = 0;
    for (const LatchEdge& edge : kLatchEdges) cost[edge.from][edge.target] = static_cast<std::int16_t>(edge.cost);
    return cost;
}();

// One way to take a character from a text state (after any latch): the
// state it leads to and the codewords it starts; target -1 if impossible.
struct TextWay {
    int target;
    int cost;
};

constexpr TextWay WayOf(int from, How how, unsigned subModes) {
    const int subMode = SubModeOf(from);
    const int odd = OddOf(from);
    switch (how) {
        case kTextValue:
            if ((subModes >> subMode) & 1) return {TextState(subMode, 1 - odd), 1 - odd};
            break;
        case kWithAlphaShift:
            if (subMode == kLowerIndex && (subModes & kAlpha)) return {from, 1};
            break;
        case kWithPunctuationShift:
            if (subMode != kPunctuationIndex && (subModes & kPunctuation)) return {from, 1};
            break;
        case kWithByteShift: {
            // 913 needs a codeword boundary. The pad value 29 is a shift in
            // Alpha, Lower and Mixed, which the shifted byte takes up; in
            // Punctuation it is the latch to Alpha, where text then resumes.
            const int resumed = odd && subMode == kPunctuationIndex ? kAlphaIndex : subMode;
            return {TextState(resumed, 0), 2};
        }
        default: break;
    }
    return {-1, 0};
}

// One character's ways between text states: cost[subModes][from]
// [to], the fewest codewords that a character with these sub-modes starts
// on its way from text state `from` to state `to`, a latch before it
// included; costInto, the same by target, for the walk back; and step,
// the character's step (its latch and way) that this cost takes. Every
// subModes set of the text table is a subset of the four sub-mode bits.
constexpr unsigned kSubModeSets = 1 << kSubModeCount;

struct CharacterWays {
    std::array<CostTable, kSubModeSets> cost{};
    std::array<CostTable, kSubModeSets> costInto{};
    std::array<std::array<std::array<Step, kTextStates>, kTextStates>, kSubModeSets> step{};
};

constexpr CharacterWays kCharacterWays = [] {
    CharacterWays ways;
    for (unsigned subModes = 0; subModes < kSubModeSets; ++subModes) {
        for (int from = 0; from < kTextStates; ++from) {
            CostRow& row = ways.cost[subModes][from];
            row.fill(kUnreachable);
            for (int latched = 0; latched < kTextStates; ++latched) {
                const int latch = kLatchCost[from][latched];
                if (latch == kUnreachable) continue;
                for (How how : kTextWays) {
                    const TextWay way = WayOf(latched, how, subModes);
                    if (way.target >= 0 && latch + way.cost < row[way.target]) {
                        row[way.target] = static_cast<std::int16_t>(latch + way.cost);
                        const bool stayed = latched == from;
                        ways.step[subModes][from][way.target] = {
                            kNoEntry, stayed ? kNoLatch : static_cast<std::uint8_t>(SubModeOf(from)),
                            stayed ? kNoLatch : static_cast<std::uint8_t>(SubModeOf(latched)), how};
                    }
                }
            }
            for (int to = 0; to < kTextStates; ++to) ways.costInto[subModes][to][from] = row[to];
        }
    }
    return ways;
}();


// The sub-modes of every byte value; none for those that text cannot hold.
constexpr std::array<std::uint8_t, 256> kSubModesOf = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t c = 0; c < kTextTable.size(); ++c) table[c] = kTextTable[c].subModes;
    return table;
}();

// kByteCostAt[p % 6]: what the byte before position p adds to each byte
// class: one codeword, none for the sixth byte of a group.
constexpr std::array<CostRow, kBytePhases> kByteCostAt = [] {
    std::array<CostRow, kBytePhases> table{};
    for (int p = 0; p < kBytePhases; ++p) {
        table[p].fill(1);
        table[p][ByteClassEnteredAt(p)] = 0;
    }
    return table;
}();

// kOnlyLane[k]: 0 in lane k, kUnreachable in the others; added to a
// broadcast cost, it offers that cost to lane k alone.
constexpr std::array<CostRow, kCostLanes> kOnlyLane = [] {
    std::array<CostRow, kCostLanes> table{};
    for (int k = 0; k < kCostLanes; ++k) {
        table[k].fill(kUnreachable);
        table[k][k] = 0;
    }
    return table;
}();

// kByteEntryAt[p % 6]: kOnlyLane of the byte class that a latch at
// position p enters.
constexpr std::array<CostRow, kBytePhases> kByteEntryAt = [] {
    std::array<CostRow, kBytePhases> table{};
    for (int p = 0; p < kBytePhases; ++p) table[p] = kOnlyLane[ByteClassEnteredAt(p)];
    return table;
}();

}  // namespace pdf417::fewest

#endif
