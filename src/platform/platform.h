// What drawing and BMP output need of the platform's drawing interface. The
// portable implementation (portable/) keeps bitmaps in memory of its own;
// the Windows one (gdi/) uses GDI.
#ifndef PDF417_PLATFORM_PLATFORM_H
#define PDF417_PLATFORM_PLATFORM_H

#include "render/palette.h"

#include <pdf417/pdf417.h>

#include <cstdint>

namespace pdf417 {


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
// bitmap into the context. Null when no buffer can be had; EndDrawing is
// called in any case.
Rgb* BeginDrawing(DrawingContext& context, HBITMAP bitmap);
void EndDrawing(DrawingContext& context, HBITMAP bitmap);

// The display's depth: colour planes times bits per pixel.
int DisplayDepth();

struct BitmapSize {
    int width;
    int height;
};
BitmapSize GetBitmapSize(HBITMAP bitmap);

// Reads the bitmap in the format that `info` names: a 40-byte
// BITMAPINFOHEADER (width, height, planes 1, bits per pixel 1, 4, 8, 24 or
// 32, the rest 0) followed by room for the colour table. Writes the rows,
// bottom row first, each padded to four bytes, into `rows`, and for 8 bits a
// pixel or fewer fills the colour table with 2^bits entries (blue, green,
// red, 0). The platform may fill in more of the header, as its own read does.
void ReadPixelRows(HBITMAP bitmap, unsigned char* info, unsigned char* rows);

// Where the platform keeps row y (0 at the top) in the 32-bit BMP layout
// already, so that a file can be written from it without a copy; else null.
const unsigned char* DirectPixelRow(HBITMAP bitmap, int y);

}  // namespace pdf417

#endif
