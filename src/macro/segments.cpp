#include "macro/segments.h"

#include "symbol/error_correction.h"
#include "symbol/row_encoding.h"

#include <algorithm>

namespace pdf417 {

Shape MacroShape(int dataCodewords, const Options& options) {
    ShapeRequest request = {options.level,  options.columns,   options.rows,
                            options.aspect, options.rowHeight, options.compact ? kSymbolTypeTruncated : kSymbolTypeFull};
    // The length descriptor counts too.
    if (request.level < 0) request.level = std::min(RecommendedLevel(dataCodewords + 1), kMaxLevel);
    Shape shape = ChooseShape(dataCodewords + 1, request);
    if (shape.status == Status::Ok && shape.warnings != kWarningNone) shape.status = Status::ShapeTooSmall;
    return shape;
}

int CompactSegment(std::span<const std::uint8_t> data, MacroWorkspace& work) {
    if (data.size() > static_cast<std::size_t>(kMaxFewestInput)) return kFewestInputTooLong;
    return CompactFewest(data, work.fewest, work.stream.codewords, kStreamCapacity);
}

namespace {

class Fitter {
public:
    Fitter(std::span<const std::uint8_t> data, const Options& options, MacroWorkspace& work)
        : data_(data), options_(options), work_(work) {}

    bool Fits(std::size_t offset, std::size_t size, int controlBlock) {
        if (size > static_cast<std::size_t>(kMaxFewestInput)) return false;
        const int count = CompactSegment(data_.subspan(offset, size), work_);
        return count <= kMaxCodewords && MacroShape(count + controlBlock, options_).status == Status::Ok;
    }

    // The longest piece from `offset` of 1 to `most` bytes that fits, or 0.
    // Fitting is taken as monotone in the length: a shorter piece of the
    // same start fits whenever a longer one does. The search gallops out
    // from the last piece's size, which is near the answer for data of one
    // kind, then halves the bracket it found.
    std::size_t Longest(std::size_t offset, std::size_t most, int controlBlock, std::size_t guess) {
        std::size_t low = 0;          // fits (0 trivially)
        std::size_t high = most + 1;  // does not fit
        guess = std::clamp<std::size_t>(guess, 1, most);
        // Scaled by the room over what the guess takes: data of one kind
        // packs about evenly, so this lands within a few bytes.
        const int count = CompactSegment(data_.subspan(offset, guess), work_);
        const int room = Room(controlBlock);
        if (count > 0 && room > 0 && count <= kMaxCodewords) {
            guess = std::clamp<std::size_t>(guess * static_cast<std::size_t>(room) / static_cast<std::size_t>(count),
                                            1, most);
        }
        if (Fits(offset, guess, controlBlock)) {
            low = guess;
            for (std::size_t step = 1; low < most; step *= 2) {
                const std::size_t next = std::min(most, low + step);
                if (!Fits(offset, next, controlBlock)) {
                    high = next;
                    break;
                }
                low = next;
            }
        } else {
            high = guess;
            for (std::size_t step = 1; high > 1; step *= 2) {
                const std::size_t next = high > step ? high - step : 1;
                if (Fits(offset, next, controlBlock)) {
                    low = next;
                    break;
                }
                high = next;
            }
        }
        while (high - low > 1) {
            const std::size_t middle = low + (high - low) / 2;
            if (Fits(offset, middle, controlBlock)) {
                low = middle;
            } else {
                high = middle;
            }
        }
        return low;
    }

private:
    // The most data codewords a symbol holds beside a control block of that
    // size, found once for each size.
    int Room(int controlBlock) {
        for (const auto& [block, room] : rooms_) {
            if (block == controlBlock) return room;
        }
        int room = kMaxCodewords - controlBlock;
        while (room > 0 && MacroShape(room + controlBlock, options_).status != Status::Ok) --room;
        rooms_.emplace_back(controlBlock, room);
        return room;
    }

    std::vector<std::pair<int, int>> rooms_;  // control block size, room
    std::span<const std::uint8_t> data_;
    const Options& options_;
    MacroWorkspace& work_;
};

SegmentPlan FewestSegments(std::span<const std::uint8_t> data, std::size_t largest, ControlBlockSizes blocks,
                           Fitter& fitter) {
    SegmentPlan plan;
    std::size_t offset = 0;
    std::size_t last = kMaxFewestInput;
    for (;;) {
        const std::size_t remaining = data.size() - offset;
        if (remaining <= largest && fitter.Fits(offset, remaining, blocks.last)) {
            plan.pieces.push_back({offset, remaining});
            return plan;
        }
        if (remaining == 0) return {Status::ShapeTooSmall, {}};
        // More than one segment remains: this one and at least one more.
        if (plan.pieces.size() + 2 > static_cast<std::size_t>(kMaxMacroSegments)) {
            return {Status::TooManySegments, {}};
        }
        const std::size_t most = std::min({remaining - 1, largest, static_cast<std::size_t>(kMaxFewestInput)});
        const std::size_t size = fitter.Longest(offset, most, blocks.middle, last);
        if (size == 0) return {Status::ShapeTooSmall, {}};
        plan.pieces.push_back({offset, size});
        offset += size;
        last = size;
    }
}

SegmentPlan EqualSegments(std::span<const std::uint8_t> data, std::size_t count, ControlBlockSizes blocks,
                          Fitter& fitter) {
    if (count > static_cast<std::size_t>(kMaxMacroSegments)) return {Status::TooManySegments, {}};
    if (count > std::max<std::size_t>(data.size(), 1)) return {Status::InvalidArgument, {}};
    SegmentPlan plan;
    const std::size_t base = data.size() / count;
    const std::size_t extra = data.size() % count;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = base + (i < extra ? 1 : 0);
        if (!fitter.Fits(offset, size, i + 1 == count ? blocks.last : blocks.middle)) {
            return {Status::InputTooLong, {}};
        }
        plan.pieces.push_back({offset, size});
        offset += size;
    }
    return plan;
}

}  // namespace

SegmentPlan PlanSegments(std::span<const std::uint8_t> data, const Options& options, const MacroOptions& macro,
                         ControlBlockSizes blocks, MacroWorkspace& work) {
    if (macro.segments < 0 || (macro.segments > 0 && macro.segmentSize > 0)) return {Status::InvalidArgument, {}};
    // Not even the densest data fits so many symbols.
    if (data.size() / kMaxMacroSegments > kMaxDataBytes) return {Status::TooManySegments, {}};
    Fitter fitter(data, options, work);
    if (macro.segments > 0) return EqualSegments(data, static_cast<std::size_t>(macro.segments), blocks, fitter);
    return FewestSegments(data, macro.segmentSize > 0 ? macro.segmentSize : SIZE_MAX, blocks, fitter);
}

}  // namespace pdf417
