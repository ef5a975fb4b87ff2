// The forward half of the fewest-codeword compaction: the cheapest cost of
// every state at every input position.
#ifndef PDF417_ENCODE_FEWEST_SEARCH_H
#define PDF417_ENCODE_FEWEST_SEARCH_H

#include "encode/fewest/designator.h"
#include "encode/fewest/states.h"
#include "encode/fewest/trace.h"

#include <cstdint>
#include <span>

namespace pdf417::fewest {

// Fills trace[0] to trace[data.size()] with the costs of the states before
// each character, and returns the state where the cheapest encoding ends.
// Each position first takes the mode latches, each from the cheapest state
// of another mode before any latch there, then the character. Text resumes
// in Alpha after 900; a latch out of text pads a waiting value, which costs
// nothing as its codeword is counted. Where a designator stands, the states
// cross it first (designator.h); the trace keeps the costs before it.
Source Search(std::span<const std::uint8_t> data, Designators designators, Trace* trace);

// The instruction sets the search is built for: the portable one, and on
// x86-64 one for processors with AVX2. Both write the same trace; the search
// above takes the fastest the processor runs, this one the one given (which
// the processor must run).
enum class SearchKernel { kPortable, kAvx2 };
bool IsSearchKernelSupported(SearchKernel kernel);
Source Search(std::span<const std::uint8_t> data, Designators designators, Trace* trace, SearchKernel kernel);

}  // namespace pdf417::fewest

#endif
