// What drawing and BMP output need of the platform's drawing interface. The
// portable implementation (portable/) keeps bitmaps in memory of its own;
// the Windows one (gdi/) uses GDI.
#ifndef PDF417_RASTER_PLATFORM_H
#define PDF417_RASTER_PLATFORM_H

#include <pdf417/pdf417.h>

#include <cstdint>

namespace pdf417 {

// A pixel as 32 bits 0x00RRGGBB; in memory on a little-endian machine the
// bytes blue, green, red, 0, which is a BMP file's 32-bit layout.
using Rgb = std::uint32_t;
inline constexpr Rgb kWhite = 0xFFFFFF;

// The memory device context that the kept bitmap is selected into.
struct DrawingContext;

DrawingContext* CreateDrawingContext();
void DeleteDrawingContext(DrawingContext* context);

// Deletes `previous` (null does nothing) and creates a bitmap of width by
// height pixels in the display's format; null when either side is not
// positive, the pixels would need more than 256 MiB, or the platform refuses.
HBITMAP ReplaceDisplayBitmap(HBITMAP previous, std::int64_t width, std::int64_t height);
void DeleteBitmap(HBITMAP bitmap);

// The pixel value that drawing uses for a COLORREF (0x00BBGGRR; the high
// byte is ignored): the display's nearest colour where the platform leaves
// the mapping to the caller.
Rgb DeviceColour(COLORREF colour);

// A buffer of width * height pixels, row 0 at the top, to draw the bitmap's
// whole content into; EndDrawing puts it into the bitmap and selects the
// bitmap into the context. Null when no buffer can be had.
Rgb* BeginDrawing(DrawingContext& context, HBITMAP bitmap);
void EndDrawing(DrawingContext& context, HBITMAP bitmap);

// The display's depth: colour planes times bits per pixel.
int DisplayDepth();

struct BitmapSize {
    int width;
    int height;
};
BitmapSize GetBitmapSize(HBITMAP bitmap);

// Reads the bitmap as rows of `bitsPerPixel` bits, bottom row first, each
// padded to four bytes, into `rows`; for 8 bits or fewer also fills
// `colourTable` with 2^bitsPerPixel entries (blue, green, red, 0).
void ReadPixelRows(HBITMAP bitmap, int bitsPerPixel, unsigned char* colourTable, unsigned char* rows);

// Where the platform keeps row y (0 at the top) in the 32-bit BMP layout
// already, so that a file can be written from it without a copy; else null.
const unsigned char* DirectPixelRow(HBITMAP bitmap, int y);

}  // namespace pdf417

#endif
