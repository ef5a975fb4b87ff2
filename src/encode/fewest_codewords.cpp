// The fewest-codeword compaction in its three steps, each in encode/fewest/:
// the forward search fills the trace, the walk back plans each character's
// step from it, and the emission writes the planned codewords.
#include "encode/fewest_codewords.h"

#include "encode/fewest/emit.h"
#include "encode/fewest/search.h"
#include "encode/fewest/walk_back.h"

#include <cstddef>

namespace pdf417 {

// At most two codewords a character: every real cost stays below the mark
// of a state that does not exist.
static_assert(2 * kMaxFewestInput < fewest::kUnreachable);

int CompactFewest(std::span<const std::uint8_t> data, FewestWorkspace& work, Codeword* out, int capacity) {
    if (data.size() > static_cast<std::size_t>(kMaxFewestInput)) return kFewestInputTooLong;
    const fewest::Source end = fewest::Search(data, work.trace);
    fewest::WalkBack(end, data, work.trace, work.plan);
    return fewest::Emit(data, work.plan, out, capacity);
}

}  // namespace pdf417
