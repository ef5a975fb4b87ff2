// The display setting and read access to the kept bitmap, for hosts that
// have no platform drawing interface to ask.
#include "raster/draw_symbol.h"
#include "raster/portable/bitmap.h"
#include "raster/portable/display.h"

#include <pdf417/raster.h>

#include <algorithm>

namespace {

// Only the bitmap kept now is answered for: a released handle is never read.
HBITMAP Live(HBITMAP bitmap) { return bitmap != nullptr && bitmap == pdf417::KeptBitmap() ? bitmap : nullptr; }

}  // namespace

int SetDisplayBitsPerPixel(int bitsPerPixel) { return pdf417::SetDisplayDepth(bitsPerPixel) ? 1 : 0; }

int GetDisplayBitsPerPixel() { return pdf417::DisplayDepth(); }

int GetBitmapWidth(HBITMAP bitmap) { return Live(bitmap) ? bitmap->width : 0; }

int GetBitmapHeight(HBITMAP bitmap) { return Live(bitmap) ? bitmap->height : 0; }

int GetBitmapPixels(HBITMAP bitmap, std::uint32_t* pixels, int capacity) {
    if (Live(bitmap) == nullptr || pixels == nullptr) return 0;
    const std::int64_t count = static_cast<std::int64_t>(bitmap->width) * bitmap->height;
    if (count > capacity) return 0;
    std::copy_n(bitmap->pixels, count, pixels);
    return static_cast<int>(count);
}
