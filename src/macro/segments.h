// Cutting data into Macro PDF417 segments that each fit one symbol.
#ifndef PDF417_MACRO_SEGMENTS_H
#define PDF417_MACRO_SEGMENTS_H

#include <pdf417/encoder.hpp>
#include <pdf417/macro.hpp>

#include "encode/fewest_codewords.h"
#include "symbol/layout.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pdf417 {

// Working storage of one macro encode: allocate it once.
struct MacroWorkspace {
    FewestStorage fewest;
    CodewordStream stream;
};

// The shape of a symbol with `dataCodewords` data codewords (data, padding
// excluded, and control block): at the level given, or at the recommended
// level of that size, with the columns and rows given kept. Status is not Ok
// when it does not fit so.
Shape MacroShape(int dataCodewords, const Options& options);

// The data codewords of `data` compacted on its own into work.stream, as
// CompactFewest counts them (more than kMaxCodewords: cannot fit).
int CompactSegment(std::span<const std::uint8_t> data, MacroWorkspace& work);

struct Piece {
    std::size_t offset;
    std::size_t size;
};

struct SegmentPlan {
    Status status = Status::Ok;
    std::vector<Piece> pieces;
};

// Control block sizes of a segment in the middle and of the last one.
struct ControlBlockSizes {
    int middle;
    int last;
};

// Cuts `data` as `macro` asks (the fewest segments, a count, or a largest
// size), every piece fitting one symbol with its control block.
SegmentPlan PlanSegments(std::span<const std::uint8_t> data, const Options& options, const MacroOptions& macro,
                         ControlBlockSizes blocks, MacroWorkspace& work);

}  // namespace pdf417

#endif
