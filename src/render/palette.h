// The colours a display of 1 to 32 bits per pixel can show, and the fixed
// palettes of BMP files of 1, 4 and 8 bits.
#ifndef PDF417_RENDER_PALETTE_H
#define PDF417_RENDER_PALETTE_H

#include <cstdint>

namespace pdf417 {

// A pixel as 32 bits 0x00RRGGBB; in memory on a little-endian machine the
// bytes blue, green, red, 0, which is a BMP file's 32-bit layout.
using Rgb = std::uint32_t;
inline constexpr Rgb kWhite = 0xFFFFFF;

// The palette of 1, 4 or 8 bits per pixel: 2^bits entries.
const Rgb* Palette(int bitsPerPixel);

// The palette entry nearest to a colour (Euclidean distance in RGB, the first
// entry on a tie); only entries that the depth offers are candidates (at 8
// bits, the 20 static colours).
int NearestPaletteIndex(int bitsPerPixel, Rgb colour);

// The colour a display of `depth` bits per pixel shows for `colour`: the
// nearest palette entry at 1, 4 and 8 bits, 5-6-5 bits at 16, exact above.
Rgb DisplayColour(Rgb colour, int depth);

// The relative luminance of a colour, 0 for black to 1 for white: the sRGB
// channels made linear and weighted as the eye (and a scanner's light) sees
// them.
double RelativeLuminance(Rgb colour);

// A COLORREF (0x00BBGGRR; the high byte carries no colour) as 0x00RRGGBB.
constexpr Rgb RgbFromColorRef(std::uint32_t colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

}  // namespace pdf417

#endif
