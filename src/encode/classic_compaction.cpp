#include "encode/classic_compaction.h"

#include "encode/compaction.h"

namespace pdf417 {

namespace {

CompactionFunction CompactionFor(Codeword mode) {
    if (mode == kModeText) return CompactText;
    if (mode == kModeNumeric) return CompactNumeric;
    return CompactBytes;
}

}  // namespace

int CompactClassic(std::span<const std::uint8_t> text, BlockTable blocks, CodewordStream& stream) {
    const int blockCount = SegmentText(blocks, text);
    int count = 0;
    std::size_t start = 0;
    Codeword previous = kModeNone;
    for (int block = 0; block < blockCount; ++block) {
        const auto length = static_cast<std::size_t>(blocks.lengths[block]);
        CompactionFor(blocks.modes[block])(stream, count, text.subspan(start, length), previous);
        previous = blocks.modes[block];
        start += length;
    }
    return count;
}

}  // namespace pdf417
