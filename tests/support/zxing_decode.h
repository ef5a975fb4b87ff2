// Reads a record's symbol back with zxing-cpp, the independent decoder.
#ifndef PDF417_TESTS_ZXING_DECODE_H
#define PDF417_TESTS_ZXING_DECODE_H

#include <pdf417/encoder.hpp>
#include <pdf417/pdf417.h>

#include <optional>
#include <string>
#include <vector>

namespace pdf417::test {

// The record's rows drawn as 8-bit grey pixels, `scale` pixels a module
// across and twice that down (2 x 4 as the library draws), inside a white
// quiet zone of `quietZone` pixels.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};
GreyImage RenderRows(const tagPDF417CONTEXT& record, int quietZone = 12, int scale = 2);
GreyImage RenderRows(const Symbol& symbol, int quietZone = 12, int scale = 2);

// The bytes zxing-cpp decodes from 8-bit grey pixels (row 0 at the top),
// restricted to PDF417; nothing when it finds no symbol.
std::optional<std::string> DecodeGreyWithZxing(const unsigned char* pixels, int width, int height);

// The same for the record's symbol, drawn by RenderRows.
std::optional<std::string> DecodeWithZxing(const tagPDF417CONTEXT& record, int scale = 2);
std::optional<std::string> DecodeWithZxing(const Symbol& symbol, int scale = 2);

// What zxing-cpp reports beyond the bytes.
struct DecodedSymbol {
    std::string bytes;     // the content without ECI markers
    std::string bytesEci;  // the content with each ECI as a backslash and six digits
    bool hasEci = false;
    bool readerInit = false;
};
std::optional<DecodedSymbol> DecodeDetailsWithZxing(const Symbol& symbol, int scale = 2);

}  // namespace pdf417::test

#endif
