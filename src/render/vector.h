// A symbol as rectangles for the vector formats (PDF, EPS): the bars merged
// into as few rectangles as line up, narrowed by the ink spread and turned
// by the rotation, in the units of the image's pixel geometry.
#ifndef PDF417_RENDER_VECTOR_H
#define PDF417_RENDER_VECTOR_H

#include "render/rasterize.h"

#include <cstdint>
#include <string>

namespace pdf417 {

// The symbol's bars to draw: its grid and geometry in whole units, the ink
// spread (units every bar loses across, half on each side; below one module)
// and the turn (degrees clockwise: 0, 90, 180 or 270).
struct VectorImage {
    ModuleGrid grid;
    PixelGeometry geometry;
    std::int64_t width;   // the whole image before turning, quiet zone included
    std::int64_t height;
    double spread;
    int rotation;

    // The image's size after turning.
    std::int64_t TurnedWidth() const { return rotation == 90 || rotation == 270 ? height : width; }
    std::int64_t TurnedHeight() const { return rotation == 90 || rotation == 270 ? width : height; }
};

VectorImage LayOutBars(const ModuleGrid& grid, const PixelGeometry& geometry, double spread, int rotation);

// Appends "x y w h" and `suffix` for every bar, turned, with y upwards from
// the bottom (as PDF and PostScript count), in units: each run of bars in a
// row is one rectangle, and runs with the same ends in consecutive rows
// share one. Written as the runs close, without a list of them.
void AppendBars(std::string& out, const VectorImage& image, const char* suffix);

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

// The operators a format draws with: the colour setters (PDF's fill "k",
// "g", "rg"; PostScript's "setcmykcolor", "setgray", "setrgbcolor"), what
// follows a rectangle's four numbers (its separator included), and what
// fills the rectangles drawn since the last fill (empty where the rectangle
// operator fills by itself). Character arrays, so that the formats' tables
// are read-only data with nothing to relocate.
struct VectorOperators {
    char cmyk[16];
    char grey[12];
    char rgb[16];
    char rectangle[8];
    char fill[4];
};

// The symbol drawn: the background where it is painted, then the bars, each
// in its colour, in the image's units.
void AppendDrawing(std::string& out, const VectorImage& image, const VectorColours& colours,
                   const VectorOperators& operators);

// A number for a PDF or PostScript program: at most four decimals, without
// trailing zeros ("12", "0.5", "-3.25"), appended to `out`.
void AppendNumber(std::string& out, double value);

// A scale factor with ten decimals, without trailing zeros, appended to
// `out`: the page's size comes out exact to four decimals.
void AppendScale(std::string& out, double value);

}  // namespace pdf417

#endif
