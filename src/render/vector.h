// A symbol as rectangles for the vector formats (PDF, EPS): the bars merged
// into as few rectangles as line up, narrowed by the ink spread and turned
// by the rotation, in the units of the image's pixel geometry.
#ifndef PDF417_RENDER_VECTOR_H
#define PDF417_RENDER_VECTOR_H

#include "render/rasterize.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pdf417 {

// A rectangle with its top left corner at (x, y), y growing downwards.
struct Box {
    double x;
    double y;
    double width;
    double height;
};

struct VectorImage {
    double width;   // the whole image, quiet zone included
    double height;
    Box symbol;     // the symbol without its quiet zone
    std::vector<Box> bars;
};

// The bars of `grid`: each run of bars in a row is one rectangle, and runs
// with the same ends in consecutive rows share one. Every rectangle loses
// `spread` units across (half on each side; the caller keeps the spread below
// one module), then the image turns `rotation` degrees clockwise (0, 90, 180
// or 270).
VectorImage LayOutBars(const ModuleGrid& grid, const PixelGeometry& geometry, double spread, int rotation);

// A colour as a PDF or PostScript program sets it: device CMYK (each ink 0
// to 1), else grey when red, green and blue are equal, else RGB.
struct Paint {
    bool cmyk;
    double ink[4];
    std::uint32_t rgb;  // 0xRRGGBB
};

struct VectorColours {
    Paint bar;
    bool paintSpace;  // false leaves the symbol's background unpainted
    Paint space;
};

// A number for a PDF or PostScript program: at most four decimals, without
// trailing zeros ("12", "0.5", "-3.25"), appended to `out`.
void AppendNumber(std::string& out, double value);

}  // namespace pdf417

#endif
