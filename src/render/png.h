// The PNG file of a symbol's image.
#ifndef PDF417_RENDER_PNG_H
#define PDF417_RENDER_PNG_H

#include "render/palette.h"
#include "render/rasterize.h"

#include <string>

namespace pdf417 {

// A PNG of the image that `grid` and `geometry` describe (non-negative margin):
// one bit a pixel in grey for black bars on a white space and background,
// otherwise a palette of one or two bits. Each band of equal lines is
// composed once; its repeats are written as lines filtered against the one
// above, which compress to almost nothing.
// With `dpi` above 0 a pHYs chunk records the resolution in pixels per metre.
std::string EncodePng(const ModuleGrid& grid, const PixelGeometry& geometry, const Colours<Rgb>& colours,
                      int dpi = 0);

}  // namespace pdf417

#endif
