// The backward half of the fewest-codeword compaction: from the search's
// trace, the step of each character on the cheapest path.
#ifndef PDF417_ENCODE_FEWEST_WALK_BACK_H
#define PDF417_ENCODE_FEWEST_WALK_BACK_H

#include "encode/fewest/designator.h"
#include "encode/fewest/states.h"
#include "encode/fewest/trace.h"

#include <cstdint>
#include <span>

namespace pdf417::fewest {

// Walks the trace back from `end`, the state where the cheapest encoding
// ends, and writes each character's step into plan[0] to plan[data.size()
// - 1]: a run of one mode at a time, back to the mode latch that began it.
// `designators` are those the search crossed.
void WalkBack(Source end, std::span<const std::uint8_t> data, Designators designators, const Trace* trace,
              Step* plan);

}  // namespace pdf417::fewest

#endif
