// The C++ interface's renderings: pixels, PNG, SVG and BMP of a Symbol.
#include <pdf417/render.hpp>

#include "api/style_geometry.h"
#include "render/bmp.h"
#include "render/png.h"
#include "render/rasterize.h"
#include "render/svg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pdf417 {

namespace {

struct Prepared {
    Status status;
    std::string spread;  // the modules narrowed by the ink spread
    std::string turned;  // the turned grid's modules
    double mmPerUnit;    // SVG: the printed size of a unit, 0 for none
    ModuleGrid grid;
    PixelGeometry geometry;
    ImageSize size;
};

// The grid and pixel geometry after the X-dimension and rotation; the
// status says whether the style is usable and the image small enough.
// Rasters (`raster`) draw the module at the X-dimension's pixels; SVG keeps
// the style's units and is sized in mm instead.
void Prepare(const Symbol& symbol, const Style& style, Prepared& p, bool raster = true) {
    p.status = Status::Ok;
    if (style.moduleWidth < 1 || style.rowHeight < 1 || style.quietZone < 0 || !PrintValuesValid(style)) {
        p.status = Status::InvalidStyle;
        return;
    }
    ModuleGrid grid = GridOf(symbol);
    PixelGeometry unturned =
        raster ? RasterGeometry(style) : PixelGeometry{style.moduleWidth, style.rowHeight, style.quietZone};
    p.mmPerUnit = style.xDimension > 0 ? style.xDimension / style.moduleWidth : 0;
    if (!raster && style.inkSpread > 0) {
        // SVG: the spread is a length in mm; the units become hundredths of
        // the style's, so that bars lose it to a hundredth of a unit.
        const double mmPerUnit = p.mmPerUnit > 0 ? p.mmPerUnit : 25.4 / style.dpi;
        const auto hundredths = static_cast<std::int64_t>(std::llround(style.inkSpread / mmPerUnit * 100));
        if (hundredths >= 100 * unturned.moduleWidth) {
            p.status = Status::InvalidStyle;
            return;
        }
        // The modules at a hundredth of a unit each are held in memory.
        if (ImageExtent(grid.width, 100 * unturned.moduleWidth, 0) * grid.rows > kMaxImagePixels) {
            p.status = Status::ImageTooLarge;
            return;
        }
        if (hundredths > 0) {
            grid = SpreadGrid(grid, 100 * unturned.moduleWidth, hundredths, p.spread);
            unturned = {1, 100 * unturned.rowHeight, 100 * unturned.margin};
            if (p.mmPerUnit > 0) p.mmPerUnit /= 100;
            p.grid = TurnedGrid(grid, style.rotation, p.turned);
            p.geometry = TurnedGeometry(unturned, style.rotation);
            p.size = SizeOf(p.grid, p.geometry);
            return;
        }
    }
    // The ink spread takes whole pixels from each run of bars, at one pixel a
    // module; the narrowest bar (one module) must keep some.
    const auto spread = static_cast<std::int64_t>(std::llround(style.inkSpread));
    if (raster && spread > 0) {
        if (spread >= unturned.moduleWidth) {
            p.status = Status::InvalidStyle;
            return;
        }
        // The modules at a pixel each are no more than the image's pixels.
        if (ImageExtent(grid.width, unturned.moduleWidth, 0) * grid.rows > kMaxImagePixels) {
            p.status = Status::ImageTooLarge;
            return;
        }
        grid = SpreadGrid(grid, unturned.moduleWidth, spread, p.spread);
        unturned.moduleWidth = 1;
    }
    p.grid = TurnedGrid(grid, style.rotation, p.turned);
    p.geometry = TurnedGeometry(unturned, style.rotation);
    p.size = SizeOf(p.grid, p.geometry);
    // Each factor is below 2^31, so the products fit 64 bits.
    if (p.size.width <= 0 || p.size.height <= 0 || p.size.width > kMaxImagePixels ||
        p.size.width * p.size.height > kMaxImagePixels) {
        p.status = Status::ImageTooLarge;
    }
}

// The resolution in the info header's pixels per metre, across and down.
void WriteBmpResolution(int dpi, unsigned char* file) {
    const auto perMetre = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
    for (const int offset : {kFileHeaderBytes + 24, kFileHeaderBytes + 28}) {
        for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<unsigned char>(perMetre >> (8 * i));
    }
}

}  // namespace

ImageResult Render(const Symbol& symbol, const Style& style) {
    Prepared p;
    Prepare(symbol, style, p);
    if (p.status != Status::Ok) return {p.status, {}};
    ImageResult result;
    result.image.width = static_cast<int>(p.size.width);
    result.image.height = static_cast<int>(p.size.height);
    result.image.pixels.resize(static_cast<std::size_t>(p.size.width * p.size.height));
    Rasterize(p.grid, p.geometry, RgbColoursOf(style), result.image.pixels.data());
    return result;
}

BytesResult ToPng(const Symbol& symbol, const Style& style) {
    Prepared p;
    Prepare(symbol, style, p);
    if (p.status != Status::Ok) return {p.status, {}};
    return {Status::Ok, EncodePng(p.grid, p.geometry, RgbColoursOf(style), style.xDimension > 0 ? style.dpi : 0)};
}

BytesResult ToSvg(const Symbol& symbol, const Style& style) {
    Prepared p;
    Prepare(symbol, style, p, false);
    if (p.status != Status::Ok) return {p.status, {}};
    return {Status::Ok, EncodeSvg(p.grid, p.geometry, RgbColoursOf(style), p.mmPerUnit)};
}

BytesResult ToBmp(const Symbol& symbol, const Style& style, int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return {Status::InvalidArgument, {}};
    }
    Prepared p;
    Prepare(symbol, style, p);
    if (p.status != Status::Ok) return {p.status, {}};
    const BmpLayout layout = LayOutBmp(p.size.width, p.size.height, FileFormatForDepth(bitsPerPixel));
    if (layout.fileBytes == 0) return {Status::ImageTooLarge, {}};
    // The colours as a display of that depth shows them, as the bitmap the
    // record interface draws would hold them.
    const Colours<Rgb> colours = RgbColoursOf(style);
    const Colours<Rgb> shown = {DisplayColour(colours.bar, bitsPerPixel), DisplayColour(colours.space, bitsPerPixel),
                                DisplayColour(colours.background, bitsPerPixel)};
    BytesResult result;
    result.bytes.resize(static_cast<std::size_t>(layout.fileBytes));
    auto* file = reinterpret_cast<unsigned char*>(result.bytes.data());
    WriteBmpHeader(layout, p.size.width, p.size.height, file);
    if (style.xDimension > 0) WriteBmpResolution(style.dpi, file);
    std::vector<Rgb> line(static_cast<std::size_t>(p.size.width));
    const LinePalette<Rgb> palette(shown);
    for (std::int64_t y = 0; y < p.size.height;) {
        const std::int64_t bandEnd = BandEnd(p.grid, p.geometry, y);
        ComposeLine(p.grid, p.geometry, palette, y, line.data());
        // Rows are stored bottom first.
        unsigned char* first = file + layout.headerBytes + (p.size.height - 1 - y) * layout.rowBytes;
        EncodeBmpRow(line.data(), p.size.width, layout.format.bitsPerPixel, first);
        for (std::int64_t copy = y + 1; copy < bandEnd; ++copy) {
            std::copy_n(first, layout.rowBytes, file + layout.headerBytes + (p.size.height - 1 - copy) * layout.rowBytes);
        }
        y = bandEnd;
    }
    return result;
}

std::uint32_t BmpColour(std::uint32_t colour, int bitsPerPixel) { return DisplayColour(colour & 0xFFFFFF, bitsPerPixel); }

double SymbolContrast(std::uint32_t bar, std::uint32_t space) { return RelativeLuminance(space) - RelativeLuminance(bar); }

}  // namespace pdf417
