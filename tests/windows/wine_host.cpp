// A host of the DLL as old programs are written: it loads pdf417.dll, finds
// the four functions by their decorated names, encodes a table of cases,
// reads each bitmap with GDI, writes BMP files and checks them.
//
//   wine_host DLL CASES ROWS_OUT FOLDER
// CASES: one case a line, "type level columns margin barColor spaceColor hex"
// (colours as 0x00BBGGRR in hexadecimal). ROWS_OUT receives each case's rows
// followed by an empty line, for comparison with another build.
#include "case_line.h"

#include <pdf417/pdf417.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using InitWorkSpaceFunction = void (*)(tagPDF417CONTEXT*);
using FreeWorkSpaceFunction = int (*)();
using Encode2BitmapFunction = HBITMAP (*)(tagPDF417CONTEXT*);
using Encode2FileFunction = int (*)(tagPDF417CONTEXT*, const char*);

// Tally shared by Fail and main. Any value above zero makes the program exit with 1 at the end.
int failures = 0;

// GetProcAddress returns a generic function pointer; going through
// void (*)() is the conversion the language sanctions for a pointer whose
// real type the caller knows.
template <typename Function>
Function As(FARPROC procedure) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(procedure));
}

// Reports a problem and returns, so the caller decides whether the case can go on. One case may
// call this several times, so the final total counts problems, not failed cases. Case number 0
// marks the checks made after the table.
void Fail(int caseNumber, const std::string& what) {
    std::fprintf(stderr, "case %d: %s\n", caseNumber, what.c_str());
    ++failures;
}

// Reads four bytes, lowest first: 36 00 00 00 gives 0x36, or 54. The top byte is cast before its
// shift because it would otherwise be promoted to a signed int, which a value of 0x80 or more
// shifted by 24 overflows. The caller must make sure that at + 3 lies inside the vector.
std::uint32_t Get32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// A file that cannot be opened gives an empty vector, which main's length check then reports.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        unsigned char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(file);
    }
    return bytes;
}

// The bitmap's pixels as 32-bit values 0x00RRGGBB, row 0 at the top.
std::vector<std::uint32_t> ReadBitmap(HBITMAP bitmap, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks GDI for the top row first; a positive one would deliver the rows
    // bottom up and turn every comparison upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so width * height values hold the picture exactly and y *
    // width + x finds a pixel.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    const int lines = GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial read is treated as a failure, and the caller recognises it by the empty vector.
    if (lines != height) pixels.clear();
    return pixels;
}

// Swaps red and blue, since a COLORREF keeps red in its low byte while ReadBitmap's pixels keep it
// in the third: 0x000000FF becomes 0xFF0000.
std::uint32_t Rgb(COLORREF colour) { return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: wine_host DLL CASES ROWS_OUT FOLDER\n");
        return 2;
    }
    HMODULE library = LoadLibraryA(argv[1]);
    if (library == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
#if defined(_WIN64)
    // The decorated names contain the return and parameter types, so a changed signature shows up
    // as a missing export. 64-bit names mark each pointer with an extra E, hence the two lists.
    // Both must keep the same order, because the casts below pick the functions by index.
    const char* names[] = {"?InitWorkSpace@@YAXPEAUtagPDF417CONTEXT@@@Z", "?FreeWorkSpace@@YAHXZ",
                           "?PDF417Encode2Bitmap@@YAPEAUHBITMAP__@@PEAUtagPDF417CONTEXT@@@Z",
                           "?PDF417Encode2File@@YAHPEAUtagPDF417CONTEXT@@PEBD@Z"};
#else
    const char* names[] = {"?InitWorkSpace@@YAXPAUtagPDF417CONTEXT@@@Z", "?FreeWorkSpace@@YAHXZ",
                           "?PDF417Encode2Bitmap@@YAPAUHBITMAP__@@PAUtagPDF417CONTEXT@@@Z",
                           "?PDF417Encode2File@@YAHPAUtagPDF417CONTEXT@@PBD@Z"};
#endif
    FARPROC functions[4];
    for (int i = 0; i < 4; ++i) {
        functions[i] = GetProcAddress(library, names[i]);
        if (functions[i] == nullptr) {
            std::fprintf(stderr, "no export %s\n", names[i]);
            return 1;
        }
    }
    const auto initWorkSpace = As<InitWorkSpaceFunction>(functions[0]);
    const auto freeWorkSpace = As<FreeWorkSpaceFunction>(functions[1]);
    const auto encode2Bitmap = As<Encode2BitmapFunction>(functions[2]);
    const auto encode2File = As<Encode2FileFunction>(functions[3]);

    // The BMP depth follows the display's.
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const int depth = GetDeviceCaps(display, PLANES) * GetDeviceCaps(display, BITSPIXEL);
    DeleteDC(display);
    // Rounds the depth up to one a BMP file can have here; a 16-bit display, for example, leads to
    // 24-bit files.
    const int bits = depth <= 1 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : depth <= 24 ? 24 : 32;
    // Four bytes for each of the 2^bits palette entries: 8 bytes at 1 bit, 64 at 4 and 1024 at 8.
    // Deeper files have no palette.
    const int tableBytes = bits <= 8 ? 4 << bits : 0;
    std::printf("display depth %d: BMP files of %d bits a pixel\n", depth, bits);

    FILE* cases = std::fopen(argv[2], "r");
    FILE* rowsOut = std::fopen(argv[3], "wb");
    if (cases == nullptr || rowsOut == nullptr) return 2;
    static tagPDF417CONTEXT record;
    char line[20000];
    int caseNumber = 0;
    while (std::fgets(line, sizeof line, cases) != nullptr) {
        if (IsCaseComment(line)) continue;
        // Counted before parsing, so a malformed line keeps its number and later cases keep
        // theirs.
        ++caseNumber;
        initWorkSpace(&record);
        if (!ApplyCaseLine(line, record)) {
            Fail(caseNumber, "malformed case line");
            continue;
        }
        // Copied before encoding, so the expected picture rests on the case's own values even if
        // the call alters the record.
        const int margin = record.margin;
        const auto bar = record.barColor;
        const auto space = record.spaceColor;

        // The bitmap: its size and every pixel against the record's rows.
        HBITMAP bitmap = encode2Bitmap(&record);
        if (std::strncmp(record.message, "error", 5) == 0) Fail(caseNumber, record.message);
        // Each module is 2 pixels wide and each row 4 high, with the margin on both sides. Margin
        // 10 with 69 modules and 10 rows gives 158 by 60. The symbol's size is known only after
        // the encode call.
        const int width = 2 * (margin + record.symbolWidth);
        const int height = 2 * (margin + 2 * record.symbolRows);
        BITMAP object = {};
        if (bitmap == nullptr || GetObjectA(bitmap, sizeof object, &object) == 0) {
            Fail(caseNumber, "no bitmap");
            continue;
        }
        if (object.bmWidth != width || object.bmHeight != height) Fail(caseNumber, "bitmap size");
        const std::vector<std::uint32_t> pixels = ReadBitmap(bitmap, width, height);
        if (pixels.empty()) {
            Fail(caseNumber, "GetDIBits failed");
            continue;
        }
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // With margin 10, x = 13 falls in module 1. Division truncates towards zero, so x
                // = 9 would also give module 0; that is why the test below compares x and y with
                // the margin as well. The upper limits exclude the right and bottom margins, which
                // must be white.
                const int module = (x - margin) / 2;
                const int row = (y - margin) / 4;
                std::uint32_t expected = 0xFFFFFF;
                if (x >= margin && y >= margin && module < record.symbolWidth && row < record.symbolRows) {
                    expected = record.rows[row][module] == '1' ? Rgb(bar) : Rgb(space);
                }
                // Shallower displays may not hold the colours exactly, so only depths of 24 and up
                // count differences here.
                wrong += depth >= 24 && pixels[static_cast<std::size_t>(y) * width + x] != expected;
            }
        }
        if (wrong != 0) Fail(caseNumber, std::to_string(wrong) + " pixels differ from the rows");

        // The BMP file: its layout at the display's depth, and its pixels.
        const std::string path = std::string(argv[4]) + "\\case-" + std::to_string(caseNumber) + ".bmp";
        if (encode2File(&record, path.c_str()) != 1) {
            Fail(caseNumber, "PDF417Encode2File returned 0");
            continue;
        }
        const std::vector<unsigned char> file = ReadFile(path);
        // BMP rows are padded to a multiple of four bytes: 70 pixels at 24 bits take 210 bytes and
        // are stored in 212.
        const std::size_t rowBytes = (static_cast<std::size_t>(bits) * width + 31) / 32 * 4;
        const std::size_t expectedSize = 54 + tableBytes + rowBytes * height;
        // This comes before any other look at the contents: once the length matches, the fixed
        // header offsets and the pixel loop stay inside the vector. An empty file fails the first
        // test, so Get32 is not reached.
        if (file.size() != expectedSize || Get32(file, 2) != expectedSize) {
            Fail(caseNumber, "file length " + std::to_string(file.size()) + ", expected " + std::to_string(expectedSize));
            continue;
        }
        // The pixel data must start right after the 14-byte file header, the 40-byte info header
        // and the palette. The positive height means rows are stored bottom up.
        if (file[0] != 'B' || file[1] != 'M' || Get32(file, 6) != 0 || Get32(file, 10) != 54u + tableBytes ||
            Get32(file, 14) != 40 || Get32(file, 18) != static_cast<std::uint32_t>(width) ||
            Get32(file, 22) != static_cast<std::uint32_t>(height) || (file[26] | file[27] << 8) != 1 ||
            (file[28] | file[29] << 8) != bits || Get32(file, 30) != 0) {
            Fail(caseNumber, "BMP header");
        }
        if (bits >= 24) {
            int differ = 0;
            for (int y = 0; y < height; ++y) {
                // The file's first row is the picture's last, so y = 0 is found at the end of the
                // data.
                const std::size_t fileRow = 54 + rowBytes * static_cast<std::size_t>(height - 1 - y);
                for (int x = 0; x < width; ++x) {
                    const std::size_t at = fileRow + static_cast<std::size_t>(x) * (bits / 8);
                    // Blue is stored first, then green and red; at 32 bits the fourth byte is
                    // ignored.
                    const std::uint32_t value = file[at + 2] << 16 | file[at + 1] << 8 | file[at];
                    differ += value != pixels[static_cast<std::size_t>(y) * width + x];
                }
            }
            if (differ != 0) Fail(caseNumber, std::to_string(differ) + " file pixels differ from the bitmap");
        }

        // Cases that ended early above write no block here, so the output then differs from the
        // other build's.
        for (int row = 0; row < record.symbolRows; ++row) {
            std::fwrite(record.rows[row], 1, static_cast<std::size_t>(record.symbolWidth), rowsOut);
            std::fputc('\n', rowsOut);
        }
        std::fputc('\n', rowsOut);
    }
    std::fclose(cases);
    std::fclose(rowsOut);

    // The rules around the kept bitmap, and sizes that cannot exist.
    initWorkSpace(&record);
    // 4000 letters are more than a PDF417 symbol can hold, which forces the error path.
    std::memset(record.text, 'A', 4000);
    HBITMAP white = encode2Bitmap(&record);
    BITMAP object = {};
    if (std::strcmp(record.message, "error: input string too long (PDF error 2)") != 0) Fail(0, "no error text");
    if (white == nullptr || GetObjectA(white, sizeof object, &object) == 0 || object.bmWidth != 12 ||
        object.bmHeight != 12) {
        Fail(0, "a failed first encode gives a white square of 12 pixels");
    } else {
        const std::vector<std::uint32_t> pixels = ReadBitmap(white, 12, 12);
        for (const std::uint32_t pixel : pixels) {
            if (pixel != 0xFFFFFF) {
                Fail(0, "the square is not white");
                break;
            }
        }
    }
    const std::string missing = std::string(argv[4]) + "\\no such folder\\symbol.bmp";
    if (encode2File(&record, missing.c_str()) != 0) Fail(0, "a file in a missing folder was reported written");
    // Doubling either extreme overflows an int, and -100 makes the width negative for a symbol
    // under 100 modules wide. Each must give a null bitmap and no file.
    for (const int margin : {INT_MIN, INT_MAX, -100}) {
        record.margin = margin;
        if (encode2Bitmap(&record) != nullptr) Fail(0, "a bitmap of an impossible size, margin " + std::to_string(margin));
        const std::string path = std::string(argv[4]) + "\\impossible.bmp";
        if (encode2File(&record, path.c_str()) != 0) Fail(0, "a file for an impossible bitmap");
        // Any attributes mean the file exists, so the folder must not already contain an
        // impossible.bmp before the run.
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) Fail(0, "a file was created for a null bitmap");
    }
    // The second call comes when the first has already released the workspace, and must report
    // success too.
    if (freeWorkSpace() != 1 || freeWorkSpace() != 1) Fail(0, "FreeWorkSpace");
    // The four function pointers are invalid from here on, so library calls belong above this
    // line.
    FreeLibrary(library);
    std::printf("%d cases, %d failures\n", caseNumber, failures);
    return failures == 0 ? 0 : 1;
}
