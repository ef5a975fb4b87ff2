// What zxing-cpp reads of a Macro PDF417 symbol: its bytes and the
// structured-append index, count and file ID.
#ifndef PDF417_TESTS_ZXING_MACRO_H
#define PDF417_TESTS_ZXING_MACRO_H

#include <pdf417/encoder.hpp>

#include <optional>
#include <string>

namespace pdf417::test {

struct DecodedSegment {
    std::string bytes;
    int index = -1;  // -1: not part of a sequence
    int count = -1;  // 0: unknown (no segment count field)
    std::string fileId;
};

std::optional<DecodedSegment> DecodeSegmentWithZxing(const Symbol& symbol, int scale = 2);

// The same from 8-bit grey pixels, row 0 at the top.
std::optional<DecodedSegment> DecodeGreySegmentWithZxing(const unsigned char* pixels, int width, int height);

}  // namespace pdf417::test

#endif
