// BMP files at every display depth, read back field by field and pixel by pixel.
#include "record/bmp_file.h"
#include "record/draw_symbol.h"
#include "support/bmp_reader.h"
#include "support/raster_fixture.h"
#include "support/record.h"

#include <cstdio>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pdf417::test {
namespace {

class BmpFileTest : public RasterTest {};

// A record holding a symbol of 86 modules and 3 rows drawn by hand: bars,
// spaces and characters that are neither.
std::unique_ptr<tagPDF417CONTEXT> HandMadeRecord(int margin, COLORREF bar, COLORREF space) {
    auto record = MakeRecord("");
    record->margin = margin;
    record->barColor = bar;
    record->spaceColor = space;
    record->symbolWidth = 86;
    record->symbolRows = 3;
    for (int row = 0; row < 3; ++row) {
        for (int module = 0; module < 86; ++module) {
            const int kind = (row * 7 + module * module) % 5;
            record->rows[row][module] = kind < 2 ? '1' : kind < 4 ? '0' : 'x';
        }
    }
    return record;
}

BmpFile WriteAndRead(HBITMAP bitmap, const std::string& path) {
    EXPECT_EQ(SaveBitmapFile(bitmap, path.c_str()), 1);
    auto bytes = ReadFileBytes(path);
    std::remove(path.c_str());
    EXPECT_TRUE(bytes.has_value());
    auto bmp = ParseBmp(std::move(*bytes));
    EXPECT_TRUE(bmp.has_value());
    return bmp ? *bmp : BmpFile{};
}

TEST_F(BmpFileTest, LayoutOfThe184By24SymbolAtEveryDepth) {
    const struct {
        int depth, bitCount, tableEntries, offBits, rowBytes, fileLength;
    } cases[] = {
        {32, 32, 0, 54, 736, 17718}, {24, 24, 0, 54, 552, 13302}, {16, 24, 0, 54, 552, 13302},
        {8, 8, 256, 1078, 184, 5494}, {4, 4, 16, 118, 92, 2326},   {1, 1, 2, 62, 24, 638},
    };
    const auto record = HandMadeRecord(6, 0x000000, 0xFFFFFF);
    for (const auto& c : cases) {
        ASSERT_EQ(SetDisplayBitsPerPixel(c.depth), 1);
        const BmpFile bmp = WriteAndRead(DrawSymbol(*record), TempPath("layout.bmp"));
        SCOPED_TRACE("depth " + std::to_string(c.depth));
        EXPECT_EQ(bmp.type, "BM");
        EXPECT_EQ(bmp.size, static_cast<std::uint32_t>(c.fileLength));
        EXPECT_EQ(bmp.bytes.size(), static_cast<std::size_t>(c.fileLength));
        EXPECT_EQ(bmp.reserved1, 0);
        EXPECT_EQ(bmp.reserved2, 0);
        EXPECT_EQ(bmp.offBits, static_cast<std::uint32_t>(c.offBits));
        EXPECT_EQ(bmp.infoSize, 40u);
        EXPECT_EQ(bmp.width, 184);
        EXPECT_EQ(bmp.height, 24);
        EXPECT_EQ(bmp.planes, 1);
        EXPECT_EQ(bmp.bitCount, c.bitCount);
        EXPECT_EQ(bmp.compression, 0u);
        EXPECT_EQ(bmp.sizeImage, 0u);
        EXPECT_EQ(bmp.xPelsPerMeter, 0);
        EXPECT_EQ(bmp.yPelsPerMeter, 0);
        EXPECT_EQ(bmp.clrUsed, 0u);
        EXPECT_EQ(bmp.clrImportant, 0u);
        EXPECT_EQ(bmp.colourTable.size(), static_cast<std::size_t>(c.tableEntries));
        EXPECT_EQ(bmp.rowBytes, static_cast<std::size_t>(c.rowBytes));
    }
}

TEST_F(BmpFileTest, ColourTables) {
    const std::vector<std::uint32_t> sixteen = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<std::uint32_t> twoFiftySix(256, 0);
    const std::uint32_t low[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
    const std::uint32_t high[] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                  0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 10; ++i) twoFiftySix[i] = low[i], twoFiftySix[246 + i] = high[i];
    const auto record = HandMadeRecord(6, 0, 0xFFFFFF);
    const struct {
        int depth;
        std::vector<std::uint32_t> table;
    } cases[] = {{1, {0x000000, 0xFFFFFF}}, {4, sixteen}, {8, twoFiftySix}};
    for (const auto& c : cases) {
        SetDisplayBitsPerPixel(c.depth);
        const BmpFile bmp = WriteAndRead(DrawSymbol(*record), TempPath("table.bmp"));
        EXPECT_EQ(bmp.colourTable, c.table) << "depth " << c.depth;
        // The fourth byte of every entry is zero.
        for (std::size_t i = 0; i < c.table.size(); ++i) EXPECT_EQ(bmp.bytes[54 + 4 * i + 3], 0) << i;
    }
}

// Every pixel: bars and spaces in the display's nearest colours, anything but
// '1' as a space, the quiet zone white, the row padding zero.
TEST_F(BmpFileTest, EveryPixelAtEveryDepth) {
    const COLORREF darkRed = 0x000080;  // 0x00BBGGRR
    const COLORREF yellow = 0x00FFFF;
    const struct {
        int depth;
        std::uint32_t bar, space;  // 0x00RRGGBB as the display keeps them
    } cases[] = {
        {32, 0x800000, 0xFFFF00}, {24, 0x800000, 0xFFFF00}, {16, 0x840000, 0xFFFF00},
        {8, 0x800000, 0xFFFF00},  {4, 0x800000, 0xFFFF00},  {1, 0x000000, 0xFFFFFF},
    };
    for (const int margin : {3, 5}) {
        const auto record = HandMadeRecord(margin, darkRed, yellow);
        for (const auto& c : cases) {
            SetDisplayBitsPerPixel(c.depth);
            const BmpFile bmp = WriteAndRead(DrawSymbol(*record), TempPath("pixels.bmp"));
            SCOPED_TRACE("depth " + std::to_string(c.depth) + ", margin " + std::to_string(margin));
            ASSERT_EQ(bmp.width, 2 * (margin + 86));
            ASSERT_EQ(bmp.height, 2 * (margin + 6));
            int wrong = 0;
            for (int y = 0; y < bmp.height; ++y) {
                for (int x = 0; x < bmp.width; ++x) {
                    const int mx = x - margin;
                    const int my = y - margin;
                    std::uint32_t expected = 0xFFFFFF;
                    if (mx >= 0 && mx < 2 * 86 && my >= 0 && my < 4 * 3) {
                        expected = record->rows[my / 4][mx / 2] == '1' ? c.bar : c.space;
                    }
                    wrong += bmp.Pixel(x, y) != expected;
                }
                for (unsigned char pad : bmp.Padding(y)) wrong += pad != 0;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(BmpFileTest, RowsOf182PixelsAt24BitsArePadded) {
    SetDisplayBitsPerPixel(24);
    const auto record = HandMadeRecord(5, 0, 0xFFFFFF);
    const BmpFile bmp = WriteAndRead(DrawSymbol(*record), TempPath("pad.bmp"));
    EXPECT_EQ(bmp.width, 182);
    EXPECT_EQ(bmp.rowBytes, 548u);
    EXPECT_EQ(bmp.Padding(0), (std::vector<unsigned char>{0, 0}));
}

TEST_F(BmpFileTest, SymbolsDecodeFromTheFileAtEveryDepth) {
    const std::string text = "PDF417 from a BMP file: 0123456789 \xE9\xFF";
    for (const int depth : {1, 4, 8, 16, 24, 32}) {
        SetDisplayBitsPerPixel(depth);
        auto record = MakeRecord(text);
        record->barColor = 0x400000;  // dark blue
        const std::string path = TempPath("decode.bmp");
        ASSERT_EQ(PDF417Encode2File(record.get(), path.c_str()), 1);
        auto bytes = ReadFileBytes(path);
        std::remove(path.c_str());
        const auto bmp = ParseBmp(std::move(*bytes));
        ASSERT_TRUE(bmp.has_value());
        EXPECT_EQ(DecodeBmpWithZxing(*bmp), text) << "depth " << depth;
    }
}

TEST_F(BmpFileTest, ReplacesAnExistingFile) {
    const std::string path = TempPath("replace.bmp");
    auto record = MakeRecord(std::string(300, 'W'));
    ASSERT_EQ(PDF417Encode2File(record.get(), path.c_str()), 1);
    const auto large = ReadFileBytes(path)->size();
    record = MakeRecord("W");
    ASSERT_EQ(PDF417Encode2File(record.get(), path.c_str()), 1);
    const auto bmp = ParseBmp(*ReadFileBytes(path));
    std::remove(path.c_str());
    ASSERT_TRUE(bmp.has_value());
    EXPECT_LT(bmp->bytes.size(), large);
    EXPECT_EQ(bmp->bytes.size(), bmp->size);
}

TEST_F(BmpFileTest, FilesThatCannotBeCreated) {
    auto record = MakeRecord("ABC");
    const std::string folder = TempPath("folder");
    ::mkdir(folder.c_str(), 0700);
    const struct {
        const char* purpose;
        std::string path;
    } cases[] = {
        {"a folder that does not exist", TempPath("missing") + "/symbol.bmp"},
        {"a path that is a folder", folder},
        {"an empty path", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PDF417Encode2File(record.get(), c.path.c_str()), 0) << c.purpose;
        // The bitmap was still drawn and is kept.
        EXPECT_EQ(GetBitmapWidth(KeptBitmap()), 2 * (6 + 103)) << c.purpose;
    }
    struct stat info;
    EXPECT_NE(::stat((TempPath("missing")).c_str(), &info), 0);
    EXPECT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    ::rmdir(folder.c_str());

    const std::string path = TempPath("null.bmp");
    EXPECT_EQ(SaveBitmapFile(nullptr, path.c_str()), 0);
    EXPECT_NE(::stat(path.c_str(), &info), 0) << "a null bitmap creates nothing";
}

TEST_F(BmpFileTest, AWriteThatFallsShortFailsAndLeavesDevicesAlone) {
    auto record = MakeRecord("ABC");
    EXPECT_EQ(PDF417Encode2File(record.get(), "/dev/full"), 0);
    struct stat info;
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// Writes the symbol of "ABC" to `path` in a child process under a file size
// limit of 1000 bytes, which makes the write fall short as a full disk
// would (the limit ends with the child). Returns 0 when the export reported
// the failure, 1 when it reported success, -1 when the child did not exit.
int WriteUnderFileSizeLimit(const std::string& path) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto childRecord = MakeRecord("ABC");
        _exit(PDF417Encode2File(childRecord.get(), path.c_str()) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(BmpFileTest, AWriteThatFallsShortRemovesTheTruncatedFile) {
    const std::string path = TempPath("short.bmp");
    std::remove(path.c_str());
    EXPECT_EQ(WriteUnderFileSizeLimit(path), 0) << "the short write was reported as success";
    struct stat info;
    EXPECT_NE(::stat(path.c_str(), &info), 0) << "the truncated file is still there";
}

// A full disk, as a file size limit makes it, over an existing file and
// through a link to one: the old file stays whole and no partial file is
// left, link or not.
TEST_F(BmpFileTest, AWriteThatFallsShortLeavesTheOldFile) {
    const std::string target = TempPath("old-target.bmp");
    const std::string link = TempPath("old-link.bmp");
    std::remove(link.c_str());
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    for (const std::string& path : {target, link}) {
        {
            std::ofstream old(target, std::ios::binary | std::ios::trunc);
            old << "the old file";
        }
        EXPECT_EQ(WriteUnderFileSizeLimit(path), 0) << path << ": the short write was reported as success";
        const auto bytes = ReadFileBytes(target);
        ASSERT_TRUE(bytes.has_value()) << path;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "the old file") << path;
        struct stat info;
        ASSERT_EQ(::lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
    }
    std::remove(link.c_str());
    std::remove(target.c_str());
}

}  // namespace
}  // namespace pdf417::test
