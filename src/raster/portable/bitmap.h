// The portable stand-in for the platform's bitmaps and drawing context.
#ifndef PDF417_RASTER_PORTABLE_BITMAP_H
#define PDF417_RASTER_PORTABLE_BITMAP_H

#include "raster/platform.h"

#include <cstddef>

// The object behind an HBITMAP: pixels as the display shows them, 0x00RRGGBB,
// row 0 at the top.
struct HBITMAP__ {
    int width;
    int height;
    pdf417::Rgb* pixels;
    std::size_t capacity;  // pixels the allocation holds, at least width * height
};

namespace pdf417 {

struct DrawingContext {
    HBITMAP selected = nullptr;
};

}  // namespace pdf417

#endif
