#include "support/classic_count.h"

#include "encode/classic_compaction.h"

#include <memory>

namespace pdf417::test {

int ClassicDataCodewords(std::span<const std::uint8_t> data) {
    auto blocks = std::make_unique<BlockTable>();
    auto stream = std::make_unique<CodewordStream>();
    return CompactClassic(data, *blocks, *stream);
}

}  // namespace pdf417::test
