// The last step of the fewest-codeword compaction: the codewords of the
// planned steps.
#ifndef PDF417_ENCODE_FEWEST_EMIT_H
#define PDF417_ENCODE_FEWEST_EMIT_H

#include "encode/codeword_stream.h"
#include "encode/fewest/designator.h"
#include "encode/fewest/trace.h"

#include <cstdint>
#include <span>

namespace pdf417::fewest {

// Writes the codewords of `data` encoded by `plan` (one step a character),
// storing at most `capacity` of them into `out`, and returns how many there
// are in all, the designators' included.
// EmitNumeric: the same for `digits` as one numeric run.
int Emit(std::span<const std::uint8_t> data, Designators designators, const Step* plan, Codeword* out,
         int capacity);
int EmitNumeric(std::span<const std::uint8_t> digits, Codeword* out, int capacity);

}  // namespace pdf417::fewest

#endif
