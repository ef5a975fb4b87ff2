// The PNG writer's compression against zlib's level 6 on the same
// scanlines, over symbols of every size and styles from one pixel a module
// and one a row to wide modules and a palette; each PNG also decodes to the
// pixels Render() draws.
#include "support/png_reader.h"

#include <pdf417/encoder.hpp>
#include <pdf417/render.hpp>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pdf417::test {
namespace {

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The PNG's IDAT chunks joined, and its scanlines (filter bytes included)
// as zlib inflates them.
struct Compressed {
    std::string idat;
    std::vector<std::uint8_t> scanlines;
};

Compressed ReadIdat(const std::string& png) {
    Compressed result;
    std::size_t lineBytes = 0;
    std::size_t height = 0;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = Read32(png, at);
        const std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") {
            lineBytes = (Read32(png, at + 8) * static_cast<std::uint8_t>(png[at + 16]) + 7) / 8;
            height = Read32(png, at + 12);
        } else if (type == "IDAT") {
            result.idat += png.substr(at + 8, length);
        }
        at += 12 + length;
    }
    result.scanlines.resize(height * (1 + lineBytes));
    uLongf size = static_cast<uLongf>(result.scanlines.size());
    EXPECT_EQ(uncompress(result.scanlines.data(), &size, reinterpret_cast<const Bytef*>(result.idat.data()),
                         static_cast<uLong>(result.idat.size())),
              Z_OK);
    EXPECT_EQ(size, result.scanlines.size());
    return result;
}

std::size_t ZlibSize(const std::vector<std::uint8_t>& data, int level) {
    std::vector<Bytef> out(compressBound(static_cast<uLong>(data.size())));
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level), Z_OK);
    return size;
}

TEST(PngSize, AsSmallAsZlibLevelSix) {
    std::mt19937 random(417);
    std::string randomBytes(1000, '\0');
    for (char& byte : randomBytes) byte = static_cast<char>(random());
    std::string digits(1800, '0');
    for (char& digit : digits) digit = static_cast<char>('0' + random() % 10);
    const std::string texts[] = {
        "ABC",
        "SHIP TO: Olga Novak\n8282 Sunset Blvd, Apt 12B\nColumbus, OH 43215-9228\n",
        randomBytes,
        digits,
    };
    const struct {
        const char* purpose;
        Style style;
    } styles[] = {
        {"the default style", {}},
        {"one pixel a module and a row", {1, 1, 0}},
        {"one pixel a module", {1, 3, 2}},
        {"odd module width", {3, 9, 6}},
        {"wide modules", {4, 12, 8}},
        {"a palette of three colours", {2, 6, 4, 0x1F3F7F, 0xFFFFE0, 0xC0C0C0}},
    };
    for (const std::string& text : texts) {
        const Result encoded = Encode(text);
        ASSERT_TRUE(encoded);
        for (const auto& s : styles) {
            const std::string purpose = std::string(s.purpose) + ", " + std::to_string(text.size()) + " bytes";
            const BytesResult png = ToPng(encoded.symbol, s.style);
            ASSERT_TRUE(png) << purpose;
            const Compressed compressed = ReadIdat(png.bytes);
            const std::size_t zlib = ZlibSize(compressed.scanlines, 6);
            EXPECT_LE(compressed.idat.size() * 10, zlib * 11) << purpose << ": ours against zlib's " << zlib;

            int width = 0;
            int height = 0;
            const auto pixels = ReadPngBytesAsRgb(png.bytes, width, height);
            ASSERT_TRUE(pixels.has_value()) << purpose;
            EXPECT_EQ(*pixels, Render(encoded.symbol, s.style).image.pixels) << purpose;
        }
    }
}

// Lines longer than deflate's window cannot be copied from the line above:
// they are written as literals and runs, and still decode.
TEST(PngSize, LinesWiderThanTheWindow) {
    const Result encoded = Encode("ABC");
    ASSERT_TRUE(encoded);
    const Style style = {4000, 1, 1};  // over 300,000 pixels, 40,000 bytes a line
    const BytesResult png = ToPng(encoded.symbol, style);
    ASSERT_TRUE(png);
    EXPECT_GT(ReadIdat(png.bytes).scanlines.size() / static_cast<std::size_t>(Render(encoded.symbol, style).image.height),
              32768u);
    int width = 0;
    int height = 0;
    const auto pixels = ReadPngBytesAsRgb(png.bytes, width, height);
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(*pixels, Render(encoded.symbol, style).image.pixels);
}

}  // namespace
}  // namespace pdf417::test
