// The portable display: a depth that a host or a test sets, and the colours
// that each depth can show.
#ifndef PDF417_RASTER_PORTABLE_DISPLAY_H
#define PDF417_RASTER_PORTABLE_DISPLAY_H

#include "raster/platform.h"

namespace pdf417 {

inline constexpr int kDefaultDisplayBitsPerPixel = 32;

// Accepts 1, 4, 8, 16, 24 and 32 bits per pixel.
bool SetDisplayDepth(int bitsPerPixel);

// The palette of a file or display of 1, 4 or 8 bits per pixel: 2^bits
// entries, 0x00RRGGBB.
const Rgb* Palette(int bitsPerPixel);

// The palette entry nearest to a colour; only entries that the depth offers
// are candidates (at 8 bits, the 20 static colours).
int NearestPaletteIndex(int bitsPerPixel, Rgb colour);

}  // namespace pdf417

#endif
