// Bitmaps in the display's format and the drawing context they are drawn
// through: the few operations that rendering and BMP output need.
#ifndef PDF417_RASTER_BITMAP_H
#define PDF417_RASTER_BITMAP_H

#include "raster/display.h"

#include <cstdint>

// The object behind an HBITMAP: pixels as the display shows them, 0x00RRGGBB,
// row 0 at the top.
struct HBITMAP__ {
    int width;
    int height;
    pdf417::Rgb* pixels;
};

namespace pdf417 {

// Pixels take four bytes each at every depth; more than this is refused.
inline constexpr std::int64_t kMaxBitmapBytes = std::int64_t{256} << 20;

// A bitmap of width by height pixels, or null when either is not positive or
// the pixels would need more than kMaxBitmapBytes. Sizes are 64-bit so that
// any int arithmetic of the caller's can be passed without overflow.
HBITMAP CreateDisplayBitmap(std::int64_t width, std::int64_t height);
void DeleteBitmap(HBITMAP bitmap);

// Draws into the bitmap selected into it; with none selected, or outside the
// bitmap, drawing does nothing.
struct DrawingContext {
    HBITMAP selected = nullptr;
};

void ClearToWhite(DrawingContext& context);

// Sets `count` pixels of row y from x on to the device's nearest colour.
void SetPixels(DrawingContext& context, std::int64_t x, std::int64_t y, std::int64_t count, COLORREF colour);

// Copies row `from` of the selected bitmap over row `to`.
void CopyPixelRow(DrawingContext& context, std::int64_t from, std::int64_t to);

// Writes the bitmap's pixels as rows of `bitsPerPixel` (1, 4, 8, 24 or 32)
// bits, bottom row first, each padded to four bytes, into `rows`; for 8 bits
// or fewer also fills `colourTable` with 2^bits entries of blue, green, red, 0.
void ReadPixelRows(HBITMAP bitmap, int bitsPerPixel, unsigned char* colourTable, unsigned char* rows);

// Bytes in one padded row of `width` pixels at `bitsPerPixel`.
constexpr std::int64_t PaddedRowBytes(std::int64_t width, int bitsPerPixel) {
    return (bitsPerPixel * width + 31) / 32 * 4;
}

}  // namespace pdf417

#endif
