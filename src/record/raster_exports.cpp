// The display setting and read access to the kept bitmap, for hosts that
// have no platform drawing interface to ask.
#include "platform/portable/bitmap.h"
#include "record/draw_symbol.h"
#include "record/kept_lock.h"

#include <pdf417/raster.h>

#include <algorithm>

namespace {

// Only the bitmap kept now is answered for: a released handle is never read.
const pdf417::PortableBitmap* Live(HBITMAP bitmap) {
    return bitmap != nullptr && bitmap == pdf417::KeptBitmap() ? pdf417::FindBitmap(bitmap) : nullptr;
}

}  // namespace

int SetDisplayBitsPerPixel(int bitsPerPixel) { return pdf417::SetDisplayDepth(bitsPerPixel) ? 1 : 0; }

int GetDisplayBitsPerPixel() { return pdf417::DisplayDepth(); }

int GetBitmapWidth(HBITMAP bitmap) {
    const pdf417::KeptBitmapLock lock;
    const pdf417::PortableBitmap* live = Live(bitmap);
    return live != nullptr ? live->width : 0;
}

int GetBitmapHeight(HBITMAP bitmap) {
    const pdf417::KeptBitmapLock lock;
    const pdf417::PortableBitmap* live = Live(bitmap);
    return live != nullptr ? live->height : 0;
}

int GetBitmapPixels(HBITMAP bitmap, std::uint32_t* pixels, int capacity) {
    const pdf417::KeptBitmapLock lock;
    const pdf417::PortableBitmap* live = Live(bitmap);
    if (live == nullptr || pixels == nullptr) return 0;
    const std::int64_t count = static_cast<std::int64_t>(live->width) * live->height;
    if (count > capacity) return 0;
    std::copy_n(live->pixels, count, pixels);
    return static_cast<int>(count);
}
