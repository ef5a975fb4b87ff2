// The display that bitmaps are created for: its depth, its colours, and the
// BMP format that follows from it.
#ifndef PDF417_RASTER_DISPLAY_H
#define PDF417_RASTER_DISPLAY_H

#include <pdf417/pdf417.h>

#include <cstdint>

namespace pdf417 {

// 0x00RRGGBB, as pixels are stored.
using Rgb = std::uint32_t;

inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr int kDefaultDisplayBitsPerPixel = 32;

int DisplayBitsPerPixel();
bool SetDisplayDepth(int bitsPerPixel);

// Bits per pixel of a BMP file and the size of its colour table in bytes,
// chosen from the display depth.
struct FileFormat {
    int bitsPerPixel;
    int colourTableBytes;
};
constexpr FileFormat FileFormatForDepth(int depth) {
    if (depth <= 1) return {1, 8};
    if (depth <= 4) return {4, 64};
    if (depth <= 8) return {8, 1024};
    if (depth <= 24) return {24, 0};
    return {32, 0};
}

// The palette of a file or display of 1, 4 or 8 bits per pixel: 2^bits
// entries, 0x00RRGGBB.
const Rgb* Palette(int bitsPerPixel);

// The palette entry nearest to a colour; only entries that the depth offers
// are candidates (at 8 bits, the 20 static colours).
int NearestPaletteIndex(int bitsPerPixel, Rgb colour);

// The colour a display of the given depth shows for a COLORREF.
Rgb DeviceColour(int depth, COLORREF colour);

}  // namespace pdf417

#endif
