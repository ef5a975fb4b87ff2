// The SVG document of a symbol's image.
#ifndef PDF417_RENDER_SVG_H
#define PDF417_RENDER_SVG_H

#include "render/palette.h"
#include "render/rasterize.h"

#include <string>

namespace pdf417 {

// An SVG in pixel units (non-negative margin): the background, the symbol's
// area in the space colour where that differs, and one path of bars a row,
// each run of bars one rectangle.
std::string EncodeSvg(const ModuleGrid& grid, const PixelGeometry& geometry, const Colours<Rgb>& colours);

}  // namespace pdf417

#endif
