#include "encode/fewest/search.h"

#include "encode/fewest/cost_tables.h"
#include "encode/fewest/numeric_states.h"
#include "encode/fewest/text_automaton.h"
#include "symbol/error_correction_kernels.h"

#include <algorithm>

#if PDF417_X86_64_KERNELS
#include <immintrin.h>
#endif

namespace pdf417::fewest {

namespace {

#include "encode/fewest/text_automaton.inc"

constexpr int kStartState = 0;  // Alpha on a codeword boundary at cost 0, nothing else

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

// The text costs: the automaton state's costs above the cheapest, plus the
// cheapest; kUnreachable stays.
CostVector TextCostsOf(unsigned state, int cheapest) {
    return Min(Add(LoadCosts(kTextAutomatonCosts[state]), Broadcast(cheapest)), Broadcast(kUnreachable));
}

// The text state moves by `entry`; returns the automaton state.
[[gnu::always_inline]] inline unsigned Follow(std::uint16_t entry, int& cheapestText) {
    cheapestText += RiseOf(entry);
    return static_cast<unsigned>(StateOf(entry));
}

#if PDF417_X86_64_KERNELS
// The smallest lane in one instruction; costs are never negative, so the
// unsigned minimum is theirs.
[[gnu::target("avx2")]] inline int MinimumLane(CostVector v) {
    return _mm_extract_epi16(_mm_minpos_epu16(reinterpret_cast<__m128i>(v.lanes)), 0);
}
#endif

// The search itself, compiled into each entry point below for its
// instruction set (kAvx2: the AVX2 one).
template <bool kAvx2>
[[gnu::always_inline]] inline Source SearchWith(std::span<const std::uint8_t> data, Designators designators,
                                                Trace* trace) {
    const int n = static_cast<int>(data.size());
    // The text states: an automaton state and the cheapest text cost.
    unsigned textState = kStartState;  // unsigned: its row's address needs no sign extension
    int textMin = 0;
    CostVector bytes = Broadcast(kUnreachable);
    NumericStates numeric;
    int bytePhase = 0;  // i % 6

    for (int i = 0;; ++i) {
        Trace& here = trace[i];
        const CostVector text = TextCostsOf(textState, textMin);
        // The cheapest byte state.
        int byteMin;
#if PDF417_X86_64_KERNELS
        if constexpr (kAvx2) {
            byteMin = MinimumLane(bytes);
        } else
#endif
        {
            byteMin = HorizontalMin(bytes);
        }
        // The cost of a latch into text or bytes, from the other modes.
        int textLatch = byteMin + 1;
        int byteLatch = textMin + 1;
        int bestNumeric = kUnreachable;
        int bestClass = 0;
        if (numeric.count > 0) {
            const NumericState best = numeric.Best();
            bestNumeric = best.cost;
            bestClass = NumericClassOf(best.phase, i % kNumericPhases);
            textLatch = std::min(textLatch, bestNumeric + 1);
            byteLatch = std::min(byteLatch, bestNumeric + 1);
        }
        StoreCosts(text, here.text);
        here.textState = static_cast<std::uint16_t>(textState);
        StoreCosts(bytes, here.bytes);
        here.numeric = static_cast<std::int16_t>(bestNumeric);
        here.numericClass = static_cast<std::uint8_t>(bestClass);
        if (i == n) return CheapestEnd(text, bytes, textMin, byteMin, bestNumeric, bestClass);
        const std::uint8_t c = data[i];

        // The latch 902's source: the cheaper of text and bytes before any
        // designator.
        const int numericSource = std::min(textMin, byteMin);
        const std::uint8_t numericFrom = textMin <= byteMin ? kFromText : kFromByte;
        if (designators.Any() && designators.AtForward(i)) [[unlikely]] {
            // Text states on a codeword boundary carry over, the others end (a
            // waiting value is padded); a byte run ends; a numeric run goes on,
            // its group ended, in its cheapest state. Every mode may be latched
            // after it from the cheapest state of any mode before it.
            const int cheapest = std::min({textMin, byteMin, bestNumeric});
            textState = kTextAutomatonEvenOnly[textState];
            bytes = Broadcast(kUnreachable);
            if (numeric.count > 0) {
                numeric.states[0] = {bestNumeric, 0};
                numeric.count = 1;
            }
            textLatch = cheapest + 1;
            byteLatch = textLatch;
        }
        here.alphaLatched = static_cast<std::int16_t>(std::min(text[kAlphaEven], textLatch));
        bytes = Min(bytes, Add(Broadcast(byteLatch), LoadRow(kByteEntryAt[bytePhase])));
        if (IsDigit(c)) {
            TakeDigit(numeric, numericSource, numericFrom, here);
        } else {
            numeric.count = 0;
        }

        // The character, after the latch into Alpha offered at textLatch.
        // Mostly the offer is too dear to matter, and the branch lets the
        // next state follow without waiting for the byte costs.
        const std::uint16_t* row = kTextAutomatonNext[textState] + (unsigned{kTextClasses.of[c]} << kClassShift);
        const int offer = textLatch - textMin;
        std::uint16_t entry;
        if (offer >= kOfferAbove) [[likely]] {
            entry = row[0];
        } else {
            // No offer is lower than -2 (text_automaton.h); the table stays in
            // bounds whatever comes.
            entry = row[OfferColumn(std::max(offer, -kOfferBelow))];
        }
        textState = Follow(entry, textMin);
        bytePhase = bytePhase + 1 == kBytePhases ? 0 : bytePhase + 1;
        bytes = Min(Add(bytes, LoadRow(kByteCostAt[bytePhase])), Broadcast(kUnreachable));
    }
}

#if PDF417_X86_64_KERNELS
// On processors with AVX2, the same search compiled for them. The cheapest
// byte cost, which each text state waits for on binary data, is one
// instruction there instead of three rounds of shuffles.
[[gnu::target("avx2")]] Source SearchAvx2(std::span<const std::uint8_t> data, Designators designators,
                                          Trace* trace) {
    return SearchWith<true>(data, designators, trace);
}
#endif

}  // namespace

bool IsSearchKernelSupported(SearchKernel kernel) {
    switch (kernel) {
        case SearchKernel::kPortable: return true;
        case SearchKernel::kAvx2: return IsKernelSupported(ErrorCorrectionKernel::Avx2);
    }
    return false;
}

Source Search(std::span<const std::uint8_t> data, Designators designators, Trace* trace, SearchKernel kernel) {
#if PDF417_X86_64_KERNELS
    if (kernel == SearchKernel::kAvx2) return SearchAvx2(data, designators, trace);
#endif
    (void)kernel;
    return SearchWith<false>(data, designators, trace);
}

Source Search(std::span<const std::uint8_t> data, Designators designators, Trace* trace) {
    const SearchKernel kernel =
        IsSearchKernelSupported(SearchKernel::kAvx2) ? SearchKernel::kAvx2 : SearchKernel::kPortable;
    return Search(data, designators, trace, kernel);
}

}  // namespace pdf417::fewest
