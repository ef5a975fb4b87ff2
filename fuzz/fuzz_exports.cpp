// The exports as a host drives them: a sequence of records, options, margins,
// colours, texts, encodes, renderings, BMP files and releases. Every bitmap
// has the size its record asks for, or is null only when that size is
// impossible; every file written is as long as its header says.
#include "fuzz_input.h"
#include "render/bitmap_format.h"
#include "render/rasterize.h"

#include <pdf417/pdf417.h>
#include <pdf417/raster.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using pdf417::fuzz::FuzzInput;

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/pdf417-fuzz-XXXXXX";
        const char* made = mkdtemp(name);
        CHECK(made != nullptr);
        return std::string(made);
    }();
    return folder;
}

// Whether a bitmap of the record's size can exist: positive sides and at
// most 256 MiB of 32-bit pixels, by the library's own formulas.
bool PossibleSize(const tagPDF417CONTEXT& record, std::int64_t& width, std::int64_t& height) {
    const pdf417::ModuleGrid grid = {record.rows[0], sizeof record.rows[0], record.symbolWidth, record.symbolRows,
                                     kPdf417RowCapacity, kPdf417MaxRows};
    const pdf417::ImageSize size = pdf417::SizeOf(grid, {2, 4, record.margin});
    width = size.width;
    height = size.height;
    return pdf417::PixelCount(width, height) != 0;
}

void CheckBitmap(const tagPDF417CONTEXT& record, HBITMAP bitmap) {
    std::int64_t width = 0;
    std::int64_t height = 0;
    const bool possible = PossibleSize(record, width, height);
    CHECK((bitmap != nullptr) == possible);
    if (bitmap != nullptr) {
        CHECK(GetBitmapWidth(bitmap) == width);
        CHECK(GetBitmapHeight(bitmap) == height);
    }
}

void CheckFile(const tagPDF417CONTEXT& record, const std::string& path, int result) {
    std::int64_t width = 0;
    std::int64_t height = 0;
    const bool possible = PossibleSize(record, width, height);
    struct stat info;
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (!possible) {
        CHECK(result == 0);
        CHECK(!exists);
        return;
    }
    if (result == 0) return;  // the folder's disk may be full
    CHECK(exists);
    FILE* file = std::fopen(path.c_str(), "rb");
    CHECK(file != nullptr);
    unsigned char header[6] = {};
    CHECK(std::fread(header, 1, sizeof header, file) == sizeof header);
    std::fclose(file);
    CHECK(header[0] == 'B' && header[1] == 'M');
    const std::uint32_t bfSize = header[2] | header[3] << 8 | header[4] << 16 | static_cast<std::uint32_t>(header[5]) << 24;
    CHECK(static_cast<std::int64_t>(info.st_size) == bfSize);
    std::remove(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    static tagPDF417CONTEXT record;
    InitWorkSpace(&record);
    const std::string path = Folder() + "/symbol.bmp";
    for (int step = 0; step < 24 && input.Remaining() > 0; ++step) {
        switch (input.Byte() % 10) {
            case 0: record.margin = input.Option(0, 12); break;
            case 1:
                record.barColor = static_cast<COLORREF>(input.Int32());
                record.spaceColor = static_cast<COLORREF>(input.Int32());
                break;
            case 2: {
                const std::size_t length = input.Byte() * 8u + input.Byte() % 8;
                std::memset(record.text, 0, sizeof record.text);
                input.Bytes(record.text, length < sizeof record.text ? length : sizeof record.text - 1);
                break;
            }
            case 3:  // a text with no NUL in the whole field
                std::memset(record.text, 'A' + input.Byte() % 26, sizeof record.text);
                break;
            case 4:
                record.symbolType = input.Option(55, 56);
                record.securityLevel = input.Option(-1, 8);
                record.columns = input.Option(0, 30);
                break;
            case 5: CheckBitmap(record, PDF417Encode2Bitmap(&record)); break;
            case 6: {
                const int result = PDF417Encode2File(&record, path.c_str());
                CheckFile(record, path, result);
                break;
            }
            case 7: CHECK(FreeWorkSpace() == 1); break;
            case 8: InitWorkSpace(&record); break;
            default: {
                const int depths[] = {1, 4, 8, 16, 24, 32};
                SetDisplayBitsPerPixel(depths[input.Byte() % 6]);
                break;
            }
        }
    }
    FreeWorkSpace();
    SetDisplayBitsPerPixel(32);
    return 0;
}
