#include "support/classic_count.h"

#include "encode/block_list.h"
#include "encode/compaction.h"

#include <memory>

namespace pdf417::test {

int ClassicDataCodewords(std::span<const std::uint8_t> data) {
    const auto* text = reinterpret_cast<const char*>(data.data());
    const int length = static_cast<int>(data.size());
    auto stream = std::make_unique<CodewordStream>();
    const int blockCount = SegmentText(BlockList, text, length);
    int count = 0;
    int start = 0;
    for (int block = 0; block < blockCount; ++block) {
        const int blockLength = BlockList.lengths[block];
        const Codeword mode = BlockList.modes[block];
        const CompactionFunction compaction =
            mode == kModeText ? CompactText : mode == kModeNumeric ? CompactNumeric : CompactBytes;
        compaction(*stream, count, text, start, blockLength, block);
        start += blockLength;
    }
    return count;
}

}  // namespace pdf417::test
