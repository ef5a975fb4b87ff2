// Bitmaps through the exports: geometry, colours, and who owns what when.
#include "support/raster_fixture.h"
#include "support/record.h"

#include <climits>
#include <cstring>

namespace pdf417::test {
namespace {

class RenderTest : public RasterTest {};

std::vector<std::uint32_t> Pixels(HBITMAP bitmap) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(GetBitmapWidth(bitmap)) * GetBitmapHeight(bitmap));
    EXPECT_EQ(GetBitmapPixels(bitmap, pixels.data(), static_cast<int>(pixels.size())), static_cast<int>(pixels.size()));
    return pixels;
}

TEST_F(RenderTest, GeometryAndColours) {
    auto record = MakeRecord("ABC");
    record->margin = 0;
    HBITMAP bitmap = PDF417Encode2Bitmap(record.get());
    ASSERT_NE(bitmap, nullptr);
    // Margin 0: exactly 2W by 4R, every pixel a module.
    ASSERT_EQ(GetBitmapWidth(bitmap), 2 * 103);
    ASSERT_EQ(GetBitmapHeight(bitmap), 4 * 6);
    std::vector<std::uint32_t> pixels = Pixels(bitmap);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 206; ++x) {
            const std::uint32_t expected = record->rows[y / 4][x / 2] == '1' ? 0x000000 : 0xFFFFFF;
            ASSERT_EQ(pixels[y * 206 + x], expected) << x << "," << y;
        }
    }

    // Other colours: spaces take spaceColor, the quiet zone stays white.
    record->margin = 4;
    record->barColor = 0x00FF0000;    // blue
    record->spaceColor = 0x0000FF00;  // green
    bitmap = PDF417Encode2Bitmap(record.get());
    ASSERT_EQ(GetBitmapWidth(bitmap), 2 * (4 + 103));
    ASSERT_EQ(GetBitmapHeight(bitmap), 2 * (4 + 12));
    pixels = Pixels(bitmap);
    const int width = 214;
    EXPECT_EQ(pixels[0], 0xFFFFFFu);
    EXPECT_EQ(pixels[3 * width + 100], 0xFFFFFFu);
    EXPECT_EQ(pixels[4 * width + 4], 0x0000FFu) << "first module of the start pattern is a bar";
    EXPECT_EQ(pixels[7 * width + 4 + 2 * 8], 0x00FF00u) << "its ninth module is a space";
    EXPECT_EQ(pixels[(4 + 24) * width + 4], 0xFFFFFFu) << "bottom quiet zone";
}

TEST_F(RenderTest, DefaultMarginAroundTheSmallestFullSymbol) {
    auto record = MakeRecord("");
    record->symbolWidth = 86;  // as a failed encode leaves a record's symbol in place
    record->symbolRows = 3;
    std::strcpy(record->text, std::string(4000, 'A').c_str());
    HBITMAP bitmap = PDF417Encode2Bitmap(record.get());
    EXPECT_EQ(GetBitmapWidth(bitmap), 184);
    EXPECT_EQ(GetBitmapHeight(bitmap), 24);
}

TEST_F(RenderTest, FailedEncodesDrawWhatTheRecordHolds) {
    // A failed first encode: a white square of twice the margin.
    auto record = MakeRecord(std::string(4000, 'A'));
    HBITMAP bitmap = PDF417Encode2Bitmap(record.get());
    EXPECT_STREQ(record->message, "error: input string too long (PDF error 2)");
    ASSERT_EQ(GetBitmapWidth(bitmap), 12);
    ASSERT_EQ(GetBitmapHeight(bitmap), 12);
    EXPECT_EQ(Pixels(bitmap), std::vector<std::uint32_t>(144, 0xFFFFFF));

    // A failed encode after a good one draws the good one again.
    record = MakeRecord("Hello, World!");
    const std::vector<std::uint32_t> good = Pixels(PDF417Encode2Bitmap(record.get()));
    std::memset(record->text, 'A', 4000);
    bitmap = PDF417Encode2Bitmap(record.get());
    EXPECT_STREQ(record->message, "error: input string too long (PDF error 2)");
    EXPECT_EQ(Pixels(bitmap), good);
}

TEST_F(RenderTest, OwnershipOfTheKeptBitmap) {
    auto record = MakeRecord("first");
    HBITMAP first = PDF417Encode2Bitmap(record.get());
    const int firstWidth = GetBitmapWidth(first);
    ASSERT_GT(firstWidth, 0);

    // InitWorkSpace leaves the kept bitmap alone.
    auto other = MakeRecord("");
    InitWorkSpace(other.get());
    EXPECT_EQ(GetBitmapWidth(first), firstWidth);

    // A second rendering releases the first bitmap: only the new handle is live.
    record = MakeRecord(std::string(200, 'x'));
    HBITMAP second = PDF417Encode2Bitmap(record.get());
    EXPECT_EQ(GetBitmapWidth(second), 2 * (6 + record->symbolWidth));
    EXPECT_NE(GetBitmapWidth(second), firstWidth);
    if (first != second) {
        EXPECT_EQ(GetBitmapWidth(first), 0);
    }

    EXPECT_EQ(FreeWorkSpace(), 1);
    EXPECT_EQ(GetBitmapWidth(second), 0);
    EXPECT_EQ(FreeWorkSpace(), 1);
    std::uint32_t pixel = 0;
    EXPECT_EQ(GetBitmapPixels(second, &pixel, 1), 0);
}

TEST_F(RenderTest, OldHandlesNeverReadAsTheCurrentBitmap) {
    // Renderings of alternating sizes reuse memory; no earlier handle may
    // answer for the bitmap kept now.
    std::vector<HBITMAP> earlier;
    for (int i = 0; i < 40; ++i) {
        auto record = MakeRecord(i % 2 ? "short" : std::string(300, 'x'));
        HBITMAP current = PDF417Encode2Bitmap(record.get());
        ASSERT_GT(GetBitmapWidth(current), 0);
        for (HBITMAP old : earlier) {
            ASSERT_NE(old, current) << "rendering " << i;
            EXPECT_EQ(GetBitmapWidth(old), 0) << "rendering " << i;
        }
        earlier.push_back(current);
    }
}

TEST_F(RenderTest, PixelCopyNeedsRoom) {
    auto record = MakeRecord("ABC");
    HBITMAP bitmap = PDF417Encode2Bitmap(record.get());
    std::vector<std::uint32_t> pixels(218 * 36);
    EXPECT_EQ(GetBitmapPixels(bitmap, pixels.data(), static_cast<int>(pixels.size()) - 1), 0);
    EXPECT_EQ(GetBitmapPixels(bitmap, pixels.data(), static_cast<int>(pixels.size())), 218 * 36);
    EXPECT_EQ(GetBitmapPixels(nullptr, pixels.data(), static_cast<int>(pixels.size())), 0);
}

TEST_F(RenderTest, DisplayDepthSetting) {
    EXPECT_EQ(GetDisplayBitsPerPixel(), 32);
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        EXPECT_EQ(SetDisplayBitsPerPixel(depth), 1);
        EXPECT_EQ(GetDisplayBitsPerPixel(), depth);
    }
    for (int depth : {0, 2, 15, 33, -1, INT_MIN}) {
        EXPECT_EQ(SetDisplayBitsPerPixel(depth), 0);
        EXPECT_EQ(GetDisplayBitsPerPixel(), 32);
    }
}

// Values a host may leave in its record: none may crash or reach outside the
// record (the sanitizer build checks every access).
TEST_F(RenderTest, HostileRecordValues) {
    const struct {
        const char* purpose;
        int margin;
        int symbolType;
        bool bitmap;
        int width, height;  // when a bitmap is expected
    } cases[] = {
        {"margin -7 cuts into the symbol", -7, 55, true, 2 * (103 - 7), 2 * (12 - 7)},
        {"margin 0", 0, 55, true, 206, 24},
        {"margin INT_MIN", INT_MIN, 55, false, 0, 0},
        {"margin INT_MAX", INT_MAX, 55, false, 0, 0},
        {"margin -60 leaves no width", -60, 55, false, 0, 0},
        {"symbol type 0", 6, 0, true, 2 * (6 + 18), 36},
        {"symbol type 57", 6, 57, true, 2 * (6 + 18), 36},
    };
    for (const auto& c : cases) {
        auto record = MakeRecord("ABC");
        record->margin = c.margin;
        record->symbolType = c.symbolType;
        HBITMAP bitmap = PDF417Encode2Bitmap(record.get());
        EXPECT_EQ(bitmap != nullptr, c.bitmap) << c.purpose;
        if (c.bitmap) {
            EXPECT_EQ(GetBitmapWidth(bitmap), c.width) << c.purpose;
            EXPECT_EQ(GetBitmapHeight(bitmap), c.height) << c.purpose;
            Pixels(bitmap);
        }
        const std::string path = TempPath("hostile.bmp");
        EXPECT_EQ(PDF417Encode2File(record.get(), path.c_str()), c.bitmap ? 1 : 0) << c.purpose;
        std::remove(path.c_str());
    }

    // Output fields that a host filled with nonsense before a failed encode.
    auto record = MakeRecord(std::string(4000, 'A'));
    const int sizes[][2] = {{INT_MAX, 2}, {2, INT_MAX}, {-5, 90}, {5000, 200}, {1000, 91}};
    for (const auto& size : sizes) {
        record->symbolWidth = size[0];
        record->symbolRows = size[1];
        HBITMAP bitmap = PDF417Encode2Bitmap(record.get());
        if (bitmap != nullptr) Pixels(bitmap);
    }

    // A text with no NUL in the whole field is read no further than the field.
    record = MakeRecord("");
    std::memset(record->text, '7', sizeof record->text);
    PDF417Encode2Bitmap(record.get());
    EXPECT_STREQ(record->message, "error: input string too long (PDF error 2)");
}

}  // namespace
}  // namespace pdf417::test
