// The SVG document of a symbol's image.
#ifndef PDF417_RENDER_SVG_H
#define PDF417_RENDER_SVG_H

#include "render/palette.h"
#include "render/rasterize.h"

#include <string>

namespace pdf417 {

// An SVG in pixel units (non-negative margin): the background, the symbol's
// area in the space colour where that differs, and a group in the bar
// colour of one path a module row, each run of bars one rectangle as tall
// as the row ("h", "v" and "m" commands relative to the one before). The
// runs are counted first and the document written into one buffer of a
// bound computed from them.
std::string EncodeSvg(const ModuleGrid& grid, const PixelGeometry& geometry, const Colours<Rgb>& colours);

}  // namespace pdf417

#endif
