// A Style made concrete for the renderers: its print values checked, the
// module grid turned by the rotation, the pixel geometry at the X-dimension
// and the colours with CMYK shown as RGB.
#ifndef PDF417_API_STYLE_GEOMETRY_H
#define PDF417_API_STYLE_GEOMETRY_H

#include <pdf417/render.hpp>

#include "render/palette.h"
#include "render/rasterize.h"

#include <string>

namespace pdf417 {

// Whether the print values are usable: X-dimension 0 or above 0 up to
// kMaxXDimensionMm, dpi 1 to kMaxDpi, ink spread 0 or more, rotation 0, 90,
// 180 or 270, CMYK inks 0 to 100.
bool PrintValuesValid(const Style& style);

// The symbol's modules as a grid, unturned.
ModuleGrid GridOf(const Symbol& symbol);

// The grid turned `rotation` degrees clockwise; `storage` holds its modules.
ModuleGrid TurnedGrid(const ModuleGrid& grid, int rotation, std::string& storage);

// The grid at one pixel a module across, each module `moduleWidth` pixels,
// every run of bars `spread` pixels narrower (half, rounded down, from its
// left end, the rest from its right); `storage` holds the modules. The
// caller keeps spread below moduleWidth.
ModuleGrid SpreadGrid(const ModuleGrid& grid, std::int64_t moduleWidth, std::int64_t spread, std::string& storage);

// The style's pixel geometry before turning: moduleWidth, rowHeight and
// quietZone, scaled to the X-dimension at the dpi when there is one.
PixelGeometry RasterGeometry(const Style& style);

// The geometry turned with the grid: a quarter turn swaps module width and
// row height.
PixelGeometry TurnedGeometry(const PixelGeometry& geometry, int rotation);

// The bar, space and background colours, CMYK ones as CmykToRgb shows them.
Colours<Rgb> RgbColoursOf(const Style& style);

}  // namespace pdf417

#endif
