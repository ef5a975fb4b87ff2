// Records as careless or hostile hosts fill them. Under the sanitizer build
// every access is checked; here every outcome is.
#include "record/encode_symbol.h"
#include "support/bmp_reader.h"
#include "support/raster_fixture.h"
#include "support/record.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace pdf417::test {
namespace {

class HostileRecordTest : public RasterTest {};

int ExpectedWidth(int symbolType, int columns) {
    return symbolType == 55 ? 17 * columns + 69 : symbolType == 56 ? 17 * columns + 35 : 18;
}

TEST_F(HostileRecordTest, OptionsAtAndBeyondTheirEdges) {
    const int levels[] = {INT_MIN, -2, -1, 0, 8, 9, 30, 31, INT_MAX};
    const int types[] = {INT_MIN, 0, 54, 55, 56, 57, INT_MAX};
    for (const std::string& text : {std::string("Edge cases 0123456789"), std::string(1200, '8')}) {
        for (int level : levels) {
            for (int columns : levels) {
                for (int type : types) {
                    const auto record = Encode(text, {type, level, columns});
                    SCOPED_TRACE(std::to_string(level) + "/" + std::to_string(columns) + "/" + std::to_string(type));
                    const std::string message = record->message;
                    if (message.rfind("error: ", 0) == 0) {
                        EXPECT_EQ(record->symbolRows, 0);
                        continue;
                    }
                    const bool columnsOut = columns < 0 || columns > 30;
                    const bool levelOut = level < -1 || level > 8;
                    EXPECT_EQ(message, columnsOut ? kWarningColumns : levelOut ? kWarningSecurityLevel : "");
                    EXPECT_EQ(record->symbolWidth, ExpectedWidth(type, record->columns));
                    EXPECT_GE(record->symbolRows, 3);
                    EXPECT_LE(record->symbolRows, 90);
                    EXPECT_LE(record->symbolRows * record->columns, 928);
                }
            }
        }
    }
}

TEST_F(HostileRecordTest, MarginsGiveABitmapOrNull) {
    // 'ABC' is 103 modules by 6 rows: (2(M + 103)) x (2(M + 12)) pixels of
    // four bytes. Margin 4038 stays just under 256 MiB; 4039 is just over.
    const struct {
        int margin;
        bool bitmap;
    } cases[] = {
        {INT_MIN, false}, {-1, true}, {0, true}, {1, true}, {6, true}, {4038, true}, {4039, false}, {INT_MAX, false},
    };
    for (const auto& c : cases) {
        auto record = MakeRecord("ABC");
        record->margin = c.margin;
        HBITMAP bitmap = PDF417Encode2Bitmap(record.get());
        EXPECT_EQ(bitmap != nullptr, c.bitmap) << "margin " << c.margin;
        if (bitmap != nullptr) {
            EXPECT_EQ(GetBitmapWidth(bitmap), 2 * (c.margin + 103));
            EXPECT_EQ(GetBitmapHeight(bitmap), 2 * (c.margin + 12));
        }
        FreeWorkSpace();
    }
}

TEST_F(HostileRecordTest, ColoursWithTheHighByteSet) {
    auto record = MakeRecord("ABC");
    record->margin = 0;
    record->barColor = 0xFF0000FF;    // red, with a high byte
    record->spaceColor = 0x8000FF00;  // green, with a high byte
    HBITMAP bitmap = PDF417Encode2Bitmap(record.get());
    std::vector<std::uint32_t> pixels(206 * 24);
    ASSERT_EQ(GetBitmapPixels(bitmap, pixels.data(), static_cast<int>(pixels.size())), 206 * 24);
    EXPECT_EQ(pixels[0], 0xFF0000u) << "the start pattern's first bar";
    EXPECT_EQ(pixels[2 * 8], 0x00FF00u) << "its ninth module, a space";
}

TEST_F(HostileRecordTest, AReadOnlyFileIsReplacedOnlyWhereTheSystemAllows) {
    const std::string path = TempPath("read-only.bmp");
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0444);
    const bool writable = ::access(path.c_str(), W_OK) == 0;  // root may write anyway
    auto record = MakeRecord("ABC");
    const int result = PDF417Encode2File(record.get(), path.c_str());
    EXPECT_EQ(result, writable ? 1 : 0);
    const auto bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes.has_value()) << "the file itself is never removed";
    if (result == 0) {
        EXPECT_EQ(*bytes, (std::vector<unsigned char>{'o', 'l', 'd'}));
    } else {
        EXPECT_EQ(ParseBmp(*bytes)->size, bytes->size());
    }
    std::remove(path.c_str());
}

// One record reused for thousands of encodes of all sizes gives the symbol a
// fresh record gives, up to symbolWidth characters of each row.
TEST_F(HostileRecordTest, AReusedRecordGivesTheSymbolsOfFreshOnes) {
    std::mt19937 random(90);
    auto reused = MakeRecord("");
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % (i % 10 == 0 ? 1500 : 120));
        for (int j = 0; j < length; ++j) text += static_cast<char>(1 + random() % (i % 3 == 0 ? 255 : 127));
        const EncodeOptions options = {random() % 2 ? 55 : 56, static_cast<int>(random() % 10) - 1,
                                       static_cast<int>(random() % 31)};
        reused->symbolType = options.symbolType;
        reused->securityLevel = options.securityLevel;
        reused->columns = options.columns;
        std::memset(reused->text, 0, sizeof reused->text);
        std::memcpy(reused->text, text.data(), text.size());
        EncodeSymbol(*reused, reused->text);
        const auto fresh = Encode(text, options);
        if (std::strncmp(fresh->message, "error", 5) == 0) {
            EXPECT_STREQ(reused->message, fresh->message);
            continue;
        }
        ASSERT_EQ(reused->symbolWidth, fresh->symbolWidth) << i;
        ASSERT_EQ(reused->symbolRows, fresh->symbolRows) << i;
        for (int row = 0; row < fresh->symbolRows; ++row) {
            ASSERT_EQ(std::memcmp(reused->rows[row], fresh->rows[row], fresh->symbolWidth), 0) << i;
        }
    }
}

}  // namespace
}  // namespace pdf417::test
