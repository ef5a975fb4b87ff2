// The C++ interface's renderings: pixels, PNG, SVG and BMP bytes, each read
// back and decoded, the BMP the same file as the record interface writes.
#include "support/bmp_reader.h"
#include "support/png_reader.h"
#include "support/raster_fixture.h"
#include "support/record.h"
#include "support/zxing_decode.h"

#include <pdf417/encoder.hpp>
#include <pdf417/raster.h>
#include <pdf417/render.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace pdf417::test {
namespace {

// The symbols of the classic encoding, whose shapes the record interface's
// tests know.
Symbol Built(const std::string& text, Options options = {}) {
    options.classic = true;
    Result result = pdf417::Encode(text, options);
    EXPECT_TRUE(result) << Describe(result.status);
    return std::move(result.symbol);
}

TEST(Renderings, PixelsFollowTheStyle) {
    const Symbol symbol = Built("ABC");  // 103 modules, 6 rows
    const Style style = {3, 7, 5, 0x102030, 0xF0E0D0, 0x00FF00};
    const ImageResult result = Render(symbol, style);
    ASSERT_TRUE(result);
    const Image& image = result.image;
    EXPECT_EQ(image.width, 103 * 3 + 10);
    EXPECT_EQ(image.height, 6 * 7 + 10);
    auto at = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y) * image.width + x]; };
    EXPECT_EQ(at(0, 0), 0x00FF00u) << "background";
    EXPECT_EQ(at(5, 5), 0x102030u) << "the start pattern's first bar";
    EXPECT_EQ(at(5 + 3 * 8, 5), 0xF0E0D0u) << "the start pattern's first space";
    EXPECT_EQ(at(image.width - 6, image.height - 6), 0x102030u) << "the stop pattern's last bar";
}

TEST(Renderings, PngDecodesInEveryColourScheme) {
    const std::string text = "PNG, any colours: 0123456789";
    const Symbol symbol = Built(text);
    const struct {
        const char* purpose;
        Style style;
    } cases[] = {
        {"black on white: one bit of grey", {2, 6, 4, 0x000000, 0xFFFFFF, 0xFFFFFF}},
        {"two colours: a palette of two", {3, 9, 6, 0x1F3F7F, 0xFFFFE0, 0xFFFFE0}},
        {"three colours: a palette of three", {2, 8, 10, 0x000000, 0xFFFFFF, 0xC0C0C0}},
        {"one pixel a module", {1, 3, 2, 0x000000, 0xFFFFFF, 0xFFFFFF}},
    };
    for (const auto& c : cases) {
        const BytesResult png = ToPng(symbol, c.style);
        ASSERT_TRUE(png) << c.purpose;
        int width = 0;
        int height = 0;
        const auto rgb = ReadPngBytesAsRgb(png.bytes, width, height);
        ASSERT_TRUE(rgb.has_value()) << c.purpose;
        const ImageResult image = Render(symbol, c.style);
        EXPECT_EQ(width, image.image.width) << c.purpose;
        EXPECT_EQ(height, image.image.height) << c.purpose;
        EXPECT_EQ(*rgb, image.image.pixels) << c.purpose << ": the PNG holds the rendered pixels";
        const auto grey = ReadPngBytesAsGrey(png.bytes);
        ASSERT_TRUE(grey.has_value());
        if (c.style.moduleWidth > 1) {
            EXPECT_EQ(DecodePictureWithZxing(*grey), text) << c.purpose;
        }
    }
    // A large symbol: long runs and many repeated lines.
    const std::string large(1000, 'Z');
    const BytesResult png = ToPng(Built(large), {4, 12, 8, 0, 0xFFFFFF, 0xFFFFFF});
    ASSERT_TRUE(png);
    const auto grey = ReadPngBytesAsGrey(png.bytes);
    ASSERT_TRUE(grey.has_value());
    EXPECT_EQ(DecodePictureWithZxing(*grey), large);
}

TEST(Renderings, SvgDecodesAfterRasterizing) {
    const std::string text = "SVG in pixels";
    const BytesResult svg = ToSvg(Built(text, {.compact = true}), {3, 9, 6, 0x000040, 0xFFFFF0, 0xFFFFFF});
    ASSERT_TRUE(svg);
    const std::string svgPath = ::testing::TempDir() + "renderings-" + std::to_string(getpid()) + ".svg";
    const std::string pngPath = svgPath + ".png";
    std::ofstream(svgPath, std::ios::binary) << svg.bytes;
    ASSERT_EQ(std::system(("rsvg-convert -o " + pngPath + " " + svgPath).c_str()), 0);
    const auto picture = ReadPngAsGrey(pngPath);
    std::remove(svgPath.c_str());
    std::remove(pngPath.c_str());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(DecodePictureWithZxing(*picture), text);
}

// Rasterized by librsvg, the SVG's paths (a row's runs of bars, each a
// rectangle reached by a relative move) cover exactly the pixels Render()
// draws, in every colour.
TEST(Renderings, SvgRasterizesToTheRenderedPixels) {
    const std::string text = "SVG pixels: " + std::string(300, 'x');
    const struct {
        const char* purpose;
        Options options;
        Style style;
    } cases[] = {
        {"the default style", {}, {}},
        {"one pixel a module and a row", {}, {1, 1, 0, 0x000000, 0xFFFFFF, 0xFFFFFF}},
        {"three colours, odd sizes", {}, {3, 7, 5, 0x1F3F7F, 0xFFFFE0, 0xC0C0C0}},
        // 17 * (11 + 4) + 1 = 256 modules: the stop pattern's last bar ends
        // a row that fills four 64-bit words.
        {"rows of 256 modules, a bar in the last", {.columns = 11}, {1, 1, 0, 0x000000, 0xFFFFFF, 0xFFFFFF}},
    };
    for (const auto& c : cases) {
        const Symbol symbol = Built(text, c.options);
        const BytesResult svg = ToSvg(symbol, c.style);
        ASSERT_TRUE(svg) << c.purpose;
        const std::string svgPath = ::testing::TempDir() + "pixels-" + std::to_string(getpid()) + ".svg";
        const std::string pngPath = svgPath + ".png";
        std::ofstream(svgPath, std::ios::binary) << svg.bytes;
        ASSERT_EQ(std::system(("rsvg-convert -o " + pngPath + " " + svgPath).c_str()), 0) << c.purpose;
        const auto png = ReadFileBytes(pngPath);
        std::remove(svgPath.c_str());
        std::remove(pngPath.c_str());
        ASSERT_TRUE(png.has_value()) << c.purpose;
        int width = 0;
        int height = 0;
        const auto pixels = ReadPngBytesAsRgb(std::string(png->begin(), png->end()), width, height);
        ASSERT_TRUE(pixels.has_value()) << c.purpose;
        const ImageResult image = Render(symbol, c.style);
        EXPECT_EQ(width, image.image.width) << c.purpose;
        EXPECT_EQ(height, image.image.height) << c.purpose;
        EXPECT_EQ(*pixels, image.image.pixels) << c.purpose;
    }
}

class BmpBytesTest : public RasterTest {};

TEST_F(BmpBytesTest, SameFileAsTheRecordInterface) {
    const struct {
        const char* purpose;
        int depth;
        int margin;
        COLORREF bar, space;
        bool compact;
    } cases[] = {
        {"32 bits", 32, 6, 0x000000, 0xFFFFFF, false},
        {"24 bits, colours", 24, 0, 0x7F3F1F, 0xE0FFFF, false},
        {"16 bits: 5-6-5 colours written as 24", 16, 3, 0x123456, 0xABCDEF, true},
        {"8 bits: the static colours", 8, 10, 0x000080, 0x00FFFF, true},
        {"4 bits", 4, 5, 0x808000, 0xC0C0C0, false},
        {"1 bit", 1, 7, 0x202020, 0xF0F0F0, false},
    };
    for (const auto& c : cases) {
        auto record = MakeRecord("Same BMP 42", {c.compact ? 56 : 55, -1, 0});
        record->margin = c.margin;
        record->barColor = c.bar;
        record->spaceColor = c.space;
        ASSERT_EQ(SetDisplayBitsPerPixel(c.depth), 1);
        const std::string path = TempPath("record.bmp");
        ASSERT_EQ(PDF417Encode2File(record.get(), path.c_str()), 1) << c.purpose;
        const auto recordBytes = ReadFileBytes(path);
        std::remove(path.c_str());
        ASSERT_TRUE(recordBytes.has_value());

        auto rgb = [](COLORREF colour) { return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF); };
        const Style style = {2, 4, c.margin, rgb(c.bar), rgb(c.space), 0xFFFFFF};
        const BytesResult bmp = ToBmp(Built("Same BMP 42", {.compact = c.compact}), style, c.depth);
        ASSERT_TRUE(bmp) << c.purpose;
        EXPECT_EQ(std::vector<unsigned char>(bmp.bytes.begin(), bmp.bytes.end()), *recordBytes) << c.purpose;
    }
}

TEST(Renderings, Errors) {
    const Symbol symbol = Built("ABC");
    const struct {
        const char* purpose;
        Style style;
        Status status;
    } cases[] = {
        {"module width 0", {0, 6, 4}, Status::InvalidStyle},
        {"row height 0", {2, 0, 4}, Status::InvalidStyle},
        {"negative quiet zone", {2, 6, -1}, Status::InvalidStyle},
        {"more pixels than an image may have", {1000, 1000, 0}, Status::ImageTooLarge},
        {"a quiet zone wider than an image may be", {1, 1, 1 << 30}, Status::ImageTooLarge},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Render(symbol, c.style).status, c.status) << c.purpose;
        EXPECT_EQ(ToPng(symbol, c.style).status, c.status) << c.purpose;
        EXPECT_EQ(ToSvg(symbol, c.style).status, c.status) << c.purpose;
        EXPECT_EQ(ToBmp(symbol, c.style).status, c.status) << c.purpose;
    }
    EXPECT_EQ(ToBmp(symbol, {}, 2).status, Status::InvalidArgument);
    // The same symbol and style always give the same bytes.
    EXPECT_EQ(ToPng(symbol).bytes, ToPng(symbol).bytes);
}

}  // namespace
}  // namespace pdf417::test
