#include "encode/fewest/search.h"

#include "encode/fewest/cost_tables.h"
#include "encode/fewest/numeric_states.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace pdf417::fewest {

namespace {

template <int Lane>
CostVector BroadcastLane(CostVector v) {
    return {__builtin_shufflevector(v.lanes, v.lanes, Lane, Lane, Lane, Lane, Lane, Lane, Lane, Lane)};
}

// The min-plus product of the costs with a table: the cheapest way from
// any state to each state. Unrolled so that each broadcast is one shuffle.
template <std::size_t... From>
[[gnu::always_inline]] inline CostVector MinPlus(CostVector costs, const CostTable& table,
                                                 std::index_sequence<From...>) {
    CostVector next = Broadcast(kUnreachable);
    ((next = Min(next, Add(BroadcastLane<From>(costs), LoadRow(table[From])))), ...);
    return next;
}

[[gnu::always_inline]] inline CostVector MinPlus(CostVector costs, const CostTable& table) {
    return MinPlus(costs, table, std::make_index_sequence<kTextStates>());
}

// Offers `cost` to lane k: the latch into a mode's state from another mode.
CostVector OfferToLane(CostVector costs, int k, int cost) {
    return Min(costs, Add(Broadcast(cost), LoadRow(kOnlyLane[k])));
}

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The state where the cheapest encoding ends, from the cheapest cost of
// each mode there.
Source CheapestEnd(CostVector text, CostVector bytes, int bestText, int bestByte, int bestNumeric, int bestClass) {
    if (bestNumeric < bestText && bestNumeric < bestByte) return {Kind::kNumeric, bestClass};
    if (bestByte < bestText) return {Kind::kByte, FirstLaneOf(bytes, bestByte)};
    return {Kind::kText, FirstLaneOf(text, bestText)};
}

// A digit: a latch 902 from the cheapest state of another mode before it
// (`source`, of kind `from`) joins the numeric states unless one is as good,
// and every numeric state takes the digit. The trace keeps where the latch
// came from.
[[gnu::always_inline]] inline void TakeDigit(NumericStates& numeric, int source, std::uint8_t from, Trace& here) {
    const bool entered = numeric.Enter(source + 1);
    here.numericEntry = entered ? from : kStayed;
    numeric.AddDigit();
}

// kEvenOnly: 0 in the lanes of text states on a codeword boundary,
// kUnreachable in the others.
constexpr CostRow kEvenOnly = [] {
    CostRow row{};
    for (int state = 0; state < kTextStates; ++state) row[state] = OddOf(state) ? kUnreachable : 0;
    return row;
}();

// What an ECI designator before the next character does to the states: text
// states on a codeword boundary carry over, the others end (a waiting value
// is padded); a byte run ends; a numeric run goes on, its group ended, in
// its cheapest state. Returns the cheapest state before it of any mode,
// from which text and bytes may be latched after it.
int CrossDesignator(CostVector& text, CostVector& bytes, NumericStates& numeric, int bestText, int bestByte,
                    int bestNumeric) {
    text = Min(Add(text, LoadRow(kEvenOnly)), Broadcast(kUnreachable));
    bytes = Broadcast(kUnreachable);
    if (numeric.count > 0) {
        numeric.states[0] = {bestNumeric, 0};
        numeric.count = 1;
    }
    return std::min({bestText, bestByte, bestNumeric});
}

}  // namespace

Source Search(std::span<const std::uint8_t> data, Designators designators, Trace* trace) {
    const int n = static_cast<int>(data.size());
    CostVector text = OfferToLane(Broadcast(kUnreachable), kAlphaEven, 0);
    CostVector bytes = Broadcast(kUnreachable);
    NumericStates numeric;
    int bytePhase = 0;  // i % 6
    const CostVector one = Broadcast(1);

    for (int i = 0;; ++i) {
        Trace& here = trace[i];
        // The cheapest state of each mode, in every lane: the latches into the
        // other modes follow without a round trip through scalar registers.
        const CostVector textMin = SpreadMin(text);
        const CostVector byteMin = SpreadMin(bytes);
        // The cost of a latch into text or bytes, from the other modes.
        CostVector textLatch = Add(byteMin, one);
        CostVector byteLatch = Add(textMin, one);
        int bestNumeric = kUnreachable;
        int bestClass = 0;
        if (numeric.count > 0) {
            const NumericState best = numeric.Best();
            bestNumeric = best.cost;
            bestClass = NumericClassOf(best.phase, i % kNumericPhases);
            const CostVector numericLatch = Broadcast(bestNumeric + 1);
            textLatch = Min(textLatch, numericLatch);
            byteLatch = Min(byteLatch, numericLatch);
        }
        StoreCosts(text, here.text);
        StoreCosts(bytes, here.bytes);
        here.numeric = static_cast<std::int16_t>(bestNumeric);
        here.numericClass = static_cast<std::uint8_t>(bestClass);
        if (i == n) return CheapestEnd(text, bytes, textMin[0], byteMin[0], bestNumeric, bestClass);
        const std::uint8_t c = data[i];

        // The latch 902's source: the cheaper of text and bytes before any
        // designator.
        const int numericSource = std::min<int>(textMin[0], byteMin[0]);
        const std::uint8_t numericFrom = textMin[0] <= byteMin[0] ? kFromText : kFromByte;
        if (designators.Any() && designators.AtForward(i)) [[unlikely]] {
            const int cheapest = CrossDesignator(text, bytes, numeric, textMin[0], byteMin[0], bestNumeric);
            textLatch = Broadcast(cheapest + 1);
            byteLatch = textLatch;
        }
        text = Min(text, Add(textLatch, LoadRow(kOnlyLane[kAlphaEven])));
        here.alphaLatched = static_cast<std::int16_t>(text[kAlphaEven]);
        bytes = Min(bytes, Add(byteLatch, LoadRow(kByteEntryAt[bytePhase])));
        if (IsDigit(c)) {
            TakeDigit(numeric, numericSource, numericFrom, here);
        } else {
            numeric.count = 0;
        }

        text = MinPlus(text, kCharacterWays.cost[kSubModesOf[c]]);
        bytePhase = bytePhase + 1 == kBytePhases ? 0 : bytePhase + 1;
        bytes = Min(Add(bytes, LoadRow(kByteCostAt[bytePhase])), Broadcast(kUnreachable));
    }
}

}  // namespace pdf417::fewest
