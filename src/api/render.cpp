// The C++ interface's renderings: pixels, PNG, SVG and BMP of a Symbol.
#include <pdf417/render.hpp>

#include "render/bmp.h"
#include "render/png.h"
#include "render/rasterize.h"
#include "render/svg.h"

#include <algorithm>
#include <vector>

namespace pdf417 {

namespace {

struct Prepared {
    Status status;
    ModuleGrid grid;
    PixelGeometry geometry;
    ImageSize size;
};

Prepared Prepare(const Symbol& symbol, const Style& style) {
    Prepared p{Status::Ok,
               {symbol.modules().data(), static_cast<std::size_t>(symbol.width()), symbol.width(), symbol.rows(),
                symbol.width(), symbol.rows()},
               {style.moduleWidth, style.rowHeight, style.quietZone},
               {}};
    if (style.moduleWidth < 1 || style.rowHeight < 1 || style.quietZone < 0) {
        p.status = Status::InvalidStyle;
        return p;
    }
    p.size = SizeOf(p.grid, p.geometry);
    // Each factor is below 2^31, so the products fit 64 bits.
    if (p.size.width <= 0 || p.size.height <= 0 || p.size.width > kMaxImagePixels ||
        p.size.width * p.size.height > kMaxImagePixels) {
        p.status = Status::ImageTooLarge;
    }
    return p;
}

Colours<Rgb> ColoursOf(const Style& style) {
    return {style.bar & 0xFFFFFF, style.space & 0xFFFFFF, style.background & 0xFFFFFF};
}

}  // namespace

ImageResult Render(const Symbol& symbol, const Style& style) {
    const Prepared p = Prepare(symbol, style);
    if (p.status != Status::Ok) return {p.status, {}};
    ImageResult result;
    result.image.width = static_cast<int>(p.size.width);
    result.image.height = static_cast<int>(p.size.height);
    result.image.pixels.resize(static_cast<std::size_t>(p.size.width * p.size.height));
    Rasterize(p.grid, p.geometry, ColoursOf(style), result.image.pixels.data());
    return result;
}

BytesResult ToPng(const Symbol& symbol, const Style& style) {
    const Prepared p = Prepare(symbol, style);
    if (p.status != Status::Ok) return {p.status, {}};
    return {Status::Ok, EncodePng(p.grid, p.geometry, ColoursOf(style))};
}

BytesResult ToSvg(const Symbol& symbol, const Style& style) {
    const Prepared p = Prepare(symbol, style);
    if (p.status != Status::Ok) return {p.status, {}};
    return {Status::Ok, EncodeSvg(p.grid, p.geometry, ColoursOf(style))};
}

BytesResult ToBmp(const Symbol& symbol, const Style& style, int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return {Status::InvalidArgument, {}};
    }
    const Prepared p = Prepare(symbol, style);
    if (p.status != Status::Ok) return {p.status, {}};
    const BmpLayout layout = LayOutBmp(p.size.width, p.size.height, FileFormatForDepth(bitsPerPixel));
    if (layout.fileBytes == 0) return {Status::ImageTooLarge, {}};
    // The colours as a display of that depth shows them, as the bitmap the
    // record interface draws would hold them.
    const Colours<Rgb> colours = ColoursOf(style);
    const Colours<Rgb> shown = {DisplayColour(colours.bar, bitsPerPixel), DisplayColour(colours.space, bitsPerPixel),
                                DisplayColour(colours.background, bitsPerPixel)};
    BytesResult result;
    result.bytes.resize(static_cast<std::size_t>(layout.fileBytes));
    auto* file = reinterpret_cast<unsigned char*>(result.bytes.data());
    WriteBmpHeader(layout, p.size.width, p.size.height, file);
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
