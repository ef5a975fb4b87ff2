// The portable display: a depth that a host or a test sets, and the colours
// that each depth can show.
#include "platform/portable/bitmap.h"

#include <atomic>

namespace pdf417 {

namespace {

constexpr int kDefaultDisplayBitsPerPixel = 32;
std::atomic<int> displayBitsPerPixel{kDefaultDisplayBitsPerPixel};

}  // namespace

int DisplayDepth() { return displayBitsPerPixel.load(std::memory_order_relaxed); }

bool SetDisplayDepth(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1: case 4: case 8: case 16: case 24: case 32:
            displayBitsPerPixel.store(bitsPerPixel, std::memory_order_relaxed);
            return true;
        default:
            return false;
    }
}

Rgb DeviceColour(COLORREF colour) { return DisplayColour(RgbFromColorRef(colour), DisplayDepth()); }

}  // namespace pdf417
