#include "support/classic_count.h"

#include "encode/classic_compaction.h"

#include <memory>

namespace pdf417::test {

int ClassicDataCodewords(std::span<const std::uint8_t> data) {
    auto storage = std::make_unique<BlockStorage<kMaxBlocks>>();
    BlockTable blocks(*storage);
    auto stream = std::make_unique<CodewordStream>();
    return CompactClassic(data, blocks, *stream);
}

}  // namespace pdf417::test
