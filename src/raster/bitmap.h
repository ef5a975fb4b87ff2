// Bitmaps in the display's format and the drawing context they are drawn
// through: the few operations that rendering and BMP output need.
#ifndef PDF417_RASTER_BITMAP_H
#define PDF417_RASTER_BITMAP_H

#include "raster/display.h"

#include <cstddef>
#include <cstdint>

// The object behind an HBITMAP: pixels as the display shows them, 0x00RRGGBB,
// row 0 at the top.
struct HBITMAP__ {
    int width;
    int height;
    pdf417::Rgb* pixels;
    std::size_t capacity;  // pixels the allocation holds, at least width * height
};

namespace pdf417 {

// Pixels take four bytes each at every depth; more than this is refused.
inline constexpr std::int64_t kMaxBitmapBytes = std::int64_t{256} << 20;

// A bitmap of width by height pixels, or null when either is not positive or
// the pixels would need more than kMaxBitmapBytes. Sizes are 64-bit so that
// any int arithmetic of the caller's can be passed without overflow.
HBITMAP CreateDisplayBitmap(std::int64_t width, std::int64_t height);
void DeleteBitmap(HBITMAP bitmap);

// Deletes `previous` (which may be null) and creates a bitmap as
// CreateDisplayBitmap does, taking over the previous pixel memory when it is
// large enough: a new handle without a new allocation.
HBITMAP ReplaceDisplayBitmap(HBITMAP previous, std::int64_t width, std::int64_t height);

// The drawing context a bitmap is selected into for drawing.
struct DrawingContext {
    HBITMAP selected = nullptr;
};

// The selected bitmap's pixels to draw into: width * height values
// 0x00RRGGBB, row 0 at the top, in the display's colours (see DeviceColour).
// Null when no bitmap is selected. EndDrawing makes what was drawn the
// bitmap's content.
Rgb* BeginDrawing(DrawingContext& context);
void EndDrawing(DrawingContext& context);

// Fills `colourTable` with the 2^bitsPerPixel entries (blue, green, red, 0)
// of the palette that pixel rows of 1, 4 or 8 bits refer to.
void ReadColourTable(int bitsPerPixel, unsigned char* colourTable);

// Writes row y (0 at the top) of the bitmap as `bitsPerPixel` (1, 4, 8, 24
// or 32) bits a pixel into `out`, padded with zeros to four bytes.
void ReadPixelRow(HBITMAP bitmap, int y, int bitsPerPixel, unsigned char* out);

// The bitmap's row y (0 at the top) as it stands, which at 32 bits a pixel
// is already the layout of a BMP row: blue, green, red, 0.
const unsigned char* PixelRowBytes(HBITMAP bitmap, int y);

// Bytes in one padded row of `width` pixels at `bitsPerPixel`.
constexpr std::int64_t PaddedRowBytes(std::int64_t width, int bitsPerPixel) {
    return (bitsPerPixel * width + 31) / 32 * 4;
}

}  // namespace pdf417

#endif
