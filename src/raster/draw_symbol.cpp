#include "raster/draw_symbol.h"

#include "raster/platform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace pdf417 {

namespace {

// The two library-wide slots: the kept bitmap and the context it is selected into.
HBITMAP keptBitmap = nullptr;
DrawingContext* keptContext = nullptr;

constexpr int kModuleWidth = 2;
constexpr int kModuleHeight = 4;

struct Geometry {
    std::int64_t margin;
    std::int64_t modules;  // symbolWidth
    std::int64_t rows;     // symbolRows
    std::int64_t width;
    std::int64_t height;
};

// The colours of bars and spaces as the display shows them, and the eight
// pixels of every combination of four modules (bit m set: module m is a bar).
struct ModuleColours {
    Rgb bar;
    Rgb space;
    Rgb patterns[16][4 * kModuleWidth];

    ModuleColours(Rgb barColour, Rgb spaceColour) : bar(barColour), space(spaceColour) {
        for (int pattern = 0; pattern < 16; ++pattern) {
            for (int m = 0; m < 4 * kModuleWidth; ++m) {
                patterns[pattern][m] = (pattern >> (m / kModuleWidth)) & 1 ? bar : space;
            }
        }
    }
};

// Bit m of the result is set when character m of the four is '1', for any
// byte values: each byte is compared whole, four at a time.
unsigned BarPattern(const char* characters) {
    std::uint32_t word;
    std::memcpy(&word, characters, sizeof word);
    const std::uint32_t x = word ^ 0x31313131u;  // zero bytes where the character is '1'
    const std::uint32_t nonZero = ((x & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | x;
    const std::uint32_t isOne = (~nonZero & 0x80808080u) >> 7;  // 1 in each byte that was '1'
    // Byte order in memory is module order on a little-endian machine; the
    // multiplication gathers byte i's bit into bit 24 + i.
    std::uint32_t ordered = isOne;
    if constexpr (std::endian::native == std::endian::big) ordered = __builtin_bswap32(isOne);
    return (ordered * 0x01020408u) >> 24 & 0xF;
}

bool IsBar(const tagPDF417CONTEXT& record, std::int64_t row, std::int64_t module) {
    // symbolWidth and symbolRows come from the host's record: modules beyond
    // the rows field do not exist and are drawn as spaces.
    return row < kPdf417MaxRows && module < kPdf417RowCapacity && record.rows[row][module] == '1';
}

// Composes a pixel line of symbol row `row` (which lies inside the bitmap):
// quiet zone, two pixels a module, quiet zone, clipped to the bitmap's width.
void ComposeLine(const tagPDF417CONTEXT& record, const Geometry& g, std::int64_t row, const ModuleColours& colours,
                 Rgb* line) {
    const std::int64_t symbolEnd = g.margin + kModuleWidth * g.modules;  // x just past the last module
    if (g.margin >= 0 && symbolEnd <= g.width && g.modules <= kPdf417RowCapacity && row < kPdf417MaxRows) {
        // Every module lies inside the line: four modules at a time.
        std::fill(line, line + g.margin, kWhite);
        const char* modules = record.rows[row];
        Rgb* out = line + g.margin;
        std::int64_t module = 0;
        for (; module + 4 <= g.modules; module += 4, out += 4 * kModuleWidth) {
            const unsigned pattern = BarPattern(modules + module);
            std::memcpy(out, colours.patterns[pattern], sizeof colours.patterns[0]);
        }
        for (; module < g.modules; ++module, out += kModuleWidth) {
            out[0] = out[1] = modules[module] == '1' ? colours.bar : colours.space;
        }
        std::fill(line + symbolEnd, line + g.width, kWhite);
        return;
    }
    // A negative margin or a host's odd sizes: clip pixel by pixel.
    std::fill(line, line + g.width, kWhite);
    const std::int64_t first = g.margin >= 0 ? 0 : (-g.margin) / kModuleWidth;
    const std::int64_t end = std::min(g.modules, (g.width - g.margin + kModuleWidth - 1) / kModuleWidth);
    for (std::int64_t module = first; module < end; ++module) {
        const Rgb colour = IsBar(record, row, module) ? colours.bar : colours.space;
        const std::int64_t x = g.margin + kModuleWidth * module;
        if (x >= 0) line[x] = colour;
        if (x + 1 < g.width) line[x + 1] = colour;
    }
}

}  // namespace

HBITMAP KeptBitmap() { return keptBitmap; }

int ReleaseBitmap() {
    DeleteDrawingContext(keptContext);
    keptContext = nullptr;
    DeleteBitmap(keptBitmap);
    keptBitmap = nullptr;
    return 1;
}

HBITMAP DrawSymbol(const tagPDF417CONTEXT& record) {
    Geometry g;
    g.margin = record.margin;
    g.modules = record.symbolWidth;
    g.rows = record.symbolRows;
    g.width = kModuleWidth * (g.margin + g.modules);
    g.height = 2 * (g.margin + 2 * g.rows);

    // The previous pair is released first (the platform may use the old
    // bitmap's memory again), then the new pair is created and kept.
    DeleteDrawingContext(keptContext);
    keptContext = CreateDrawingContext();
    keptBitmap = ReplaceDisplayBitmap(keptBitmap, g.width, g.height);
    if (keptContext == nullptr || keptBitmap == nullptr) return keptBitmap;
    DrawingContext& context = *keptContext;
    Rgb* pixels = BeginDrawing(context, keptBitmap);
    if (pixels == nullptr) {
        EndDrawing(context, keptBitmap);
        return keptBitmap;
    }

    // The colours as the display shows them; the quiet zone is always white.
    const ModuleColours colours(DeviceColour(record.barColor), DeviceColour(record.spaceColor));

    // The bitmap is drawn in bands of equal lines: the quiet zone above and
    // below, and the lines of each symbol row. The first line of a band is
    // filled or composed, and copied over the rest of the band.
    for (std::int64_t y = 0; y < g.height;) {
        Rgb* first = pixels + y * g.width;
        const std::int64_t offset = y - g.margin;
        const std::int64_t row = offset >= 0 ? offset / kModuleHeight : -1;
        std::int64_t bandEnd;
        if (row < 0) {
            bandEnd = std::min(g.margin, g.height);
            std::fill(first, first + g.width, kWhite);
        } else if (row >= g.rows) {
            bandEnd = g.height;
            std::fill(first, first + g.width, kWhite);
        } else {
            bandEnd = std::min(g.margin + kModuleHeight * (row + 1), g.height);
            ComposeLine(record, g, row, colours, first);
        }
        const std::size_t lineBytes = sizeof(Rgb) * static_cast<std::size_t>(g.width);
        const std::int64_t lines = bandEnd - y;
        for (std::int64_t copied = 1; copied < lines;) {
            const std::int64_t n = std::min(copied, lines - copied);
            std::memcpy(first + copied * g.width, first, lineBytes * static_cast<std::size_t>(n));
            copied += n;
        }
        y = bandEnd;
    }
    EndDrawing(context, keptBitmap);
    return keptBitmap;
}

}  // namespace pdf417
