// The one place where modules become pixels. Every image the library and its
// tools make (the record's bitmap, BMP, PNG, the terminal preview, the test
// decoders' input) is composed here, line by line.
#ifndef PDF417_RENDER_RASTERIZE_H
#define PDF417_RENDER_RASTERIZE_H

#include <cstddef>
#include <cstdint>

namespace pdf417 {

// A symbol's modules: row r, module m is a bar when data[r * stride + m] is
// '1'. The symbol claims `width` x `rows`; only `storedWidth` x `storedRows`
// exist in memory, and modules beyond them are spaces (a host's record may
// claim sizes it does not hold).
struct ModuleGrid {
    const char* data;
    std::size_t stride;
    std::int64_t width;
    std::int64_t rows;
    std::int64_t storedWidth;
    std::int64_t storedRows;
};

// Module size and quiet zone in pixels. A negative margin clips the symbol.
struct PixelGeometry {
    std::int64_t moduleWidth;
    std::int64_t rowHeight;
    std::int64_t margin;
};

struct ImageSize {
    std::int64_t width;
    std::int64_t height;
};

constexpr ImageSize SizeOf(const ModuleGrid& grid, const PixelGeometry& geometry) {
    return {geometry.moduleWidth * grid.width + 2 * geometry.margin,
            geometry.rowHeight * grid.rows + 2 * geometry.margin};
}

template <class Pixel>
struct Colours {
    Pixel bar;
    Pixel space;
    Pixel background;
};

// Composes `count` two-pixel modules ('1' a bar) into `out` as far as it
// can; returns how many it composed.
template <class Pixel>
using ModuleComposer = std::int64_t (*)(const char* modules, std::int64_t count, const Colours<Pixel>& colours,
                                        Pixel* out);

// The fastest composer of two-pixel modules with wide stores that this
// processor runs, or null where there is none.
template <class Pixel>
ModuleComposer<Pixel> WideModuleComposer();

// The colours, the eight pixels of every combination of four two-pixel
// modules and the wide composer, made once for all the lines of an image.
template <class Pixel>
struct LinePalette {
    explicit LinePalette(const Colours<Pixel>& c) : colours(c), wideModules(WideModuleComposer<Pixel>()) {
        for (int pattern = 0; pattern < 16; ++pattern) {
            for (int m = 0; m < 8; ++m) patterns[pattern][m] = (pattern >> (m / 2)) & 1 ? c.bar : c.space;
        }
    }
    Colours<Pixel> colours;
    Pixel patterns[16][8];
    ModuleComposer<Pixel> wideModules;
};

// The pixel lines y to BandEnd(y) - 1 are all equal: the quiet zone above or
// below the symbol, or the lines of one module row.
std::int64_t BandEnd(const ModuleGrid& grid, const PixelGeometry& geometry, std::int64_t y);

// Composes pixel line y (0 <= y < height) of the image into `line`, which
// holds the image's width.
template <class Pixel>
void ComposeLine(const ModuleGrid& grid, const PixelGeometry& geometry, const LinePalette<Pixel>& palette,
                 std::int64_t y, Pixel* line);

// Composes the whole image, row 0 at the top, into `pixels` (width x height):
// each band's first line is composed and copied over the rest of the band.
template <class Pixel>
void Rasterize(const ModuleGrid& grid, const PixelGeometry& geometry, const Colours<Pixel>& colours, Pixel* pixels);

}  // namespace pdf417

#endif
