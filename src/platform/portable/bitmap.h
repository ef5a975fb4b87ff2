// The portable stand-in for the platform's bitmaps and drawing context.
#ifndef PDF417_PLATFORM_PORTABLE_BITMAP_H
#define PDF417_PLATFORM_PORTABLE_BITMAP_H

#include "platform/platform.h"

#include <cstddef>

namespace pdf417 {

struct DrawingContext {
    HBITMAP selected = nullptr;
};

// The object behind a live HBITMAP: pixels as the display shows them,
// 0x00RRGGBB, row 0 at the top.
struct PortableBitmap {
    int width;
    int height;
    Rgb* pixels;
    std::size_t capacity;  // pixels the allocation holds, at least width * height
};

// The bitmap behind a handle while it lives; null for null, for a deleted
// handle and for anything else. Handles are never reused, so an old handle
// never reads as a newer bitmap, even where the memory behind it is.
const PortableBitmap* FindBitmap(HBITMAP bitmap);

// Accepts 1, 4, 8, 16, 24 and 32 bits per pixel.
bool SetDisplayDepth(int bitsPerPixel);

}  // namespace pdf417

#endif
