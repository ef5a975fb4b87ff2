// The fewest-codeword compaction in its three steps, each in encode/fewest/:
// the forward search fills the trace, the walk back plans each character's
// step from it, and the emission writes the planned codewords.
#include "encode/fewest_codewords.h"

#include "encode/fewest/emit.h"
#include "encode/fewest/search.h"
#include "encode/fewest/step.h"
#include "encode/fewest/walk_back.h"

#include <cstddef>

namespace pdf417 {

// At most two codewords a character: every real cost stays below the mark
// of a state that does not exist.
static_assert(2 * kMaxFewestInput < fewest::kUnreachable);
// A byte run's length fits its step.
static_assert(kMaxFewestInput <= fewest::kMaxByteRun);

namespace {

// Four digits or more and nothing else: one numeric run is the fewest
// codewords. The search's costs do not tell one digit from another, so its
// count depends on the length alone; the tests check it for every length up
// to kMaxFewestInput. Three digits or fewer take fewer codewords in text.
constexpr std::size_t kFewestAllDigits = 4;

bool AllDigits(std::span<const std::uint8_t> data) {
    unsigned others = 0;
    for (const std::uint8_t c : data) others |= static_cast<unsigned>(static_cast<std::uint8_t>(c - '0') > 9);
    return others == 0;
}

}  // namespace

int CompactFewest(std::span<const std::uint8_t> data, std::span<const fewest::Designator> designators,
                  FewestWorkspace& work, Codeword* out, int capacity) {
    if (data.size() > static_cast<std::size_t>(kMaxFewestInput)) return kFewestInputTooLong;
    if (designators.empty() && data.size() >= kFewestAllDigits && AllDigits(data)) {
        return fewest::EmitNumeric(data, out, capacity);
    }
    const fewest::Source end = fewest::Search(data, fewest::Designators(designators), work.trace);
    fewest::WalkBack(end, data, fewest::Designators(designators), work.trace, work.plan);
    return fewest::Emit(data, fewest::Designators(designators), work.plan, out, capacity);
}

int CompactFewest(std::span<const std::uint8_t> data, FewestWorkspace& work, Codeword* out, int capacity) {
    return CompactFewest(data, {}, work, out, capacity);
}

}  // namespace pdf417
