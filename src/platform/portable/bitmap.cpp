#include "platform/portable/bitmap.h"

#include "render/bitmap_format.h"
#include "render/bmp.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pdf417 {

namespace {

// The live bitmaps: the record interface keeps one at a time, and another
// exists only while it is being replaced. Callers serialise every call here.
struct LiveBitmap {
    HBITMAP handle = nullptr;
    PortableBitmap bitmap{};
};
LiveBitmap live[2];
// Handles are serial numbers, spaced like pointers and never 0.
std::uintptr_t lastSerial = 0;

HBITMAP NewHandle() { return reinterpret_cast<HBITMAP>(++lastSerial * 16); }

LiveBitmap* Slot(HBITMAP bitmap) {
    if (bitmap == nullptr) return nullptr;
    for (LiveBitmap& slot : live) {
        if (slot.handle == bitmap) return &slot;
    }
    return nullptr;
}

HBITMAP Install(std::int64_t width, std::int64_t height, Rgb* pixels, std::size_t capacity) {
    LiveBitmap* slot = Slot(nullptr);
    for (LiveBitmap& candidate : live) {
        if (candidate.handle == nullptr) slot = &candidate;
    }
    if (slot == nullptr) {
        std::free(pixels);
        return nullptr;
    }
    slot->handle = NewHandle();
    slot->bitmap = {static_cast<int>(width), static_cast<int>(height), pixels, capacity};
    return slot->handle;
}

}  // namespace

const PortableBitmap* FindBitmap(HBITMAP bitmap) {
    const LiveBitmap* slot = Slot(bitmap);
    return slot != nullptr ? &slot->bitmap : nullptr;
}

DrawingContext* CreateDrawingContext() {
    // There is only ever one context, kept in its slot: no allocation needed.
    static DrawingContext context;
    context.selected = nullptr;
    return &context;
}

void DeleteDrawingContext(DrawingContext* context) {
    if (context != nullptr) context->selected = nullptr;
}

HBITMAP ReplaceDisplayBitmap(HBITMAP previous, std::int64_t width, std::int64_t height) {
    const std::size_t count = PixelCount(width, height);
    LiveBitmap* old = Slot(previous);
    if (old == nullptr || count == 0 || count > old->bitmap.capacity) {
        DeleteBitmap(previous);
        if (count == 0) return nullptr;
        auto* pixels = static_cast<Rgb*>(std::malloc(count * sizeof(Rgb)));
        if (pixels == nullptr) return nullptr;
        return Install(width, height, pixels, count);
    }
    // The old pixel memory is big enough: reuse it under a new handle.
    const PortableBitmap reused = old->bitmap;
    *old = LiveBitmap{};
    return Install(width, height, reused.pixels, reused.capacity);
}

void DeleteBitmap(HBITMAP bitmap) {
    LiveBitmap* slot = Slot(bitmap);
    if (slot == nullptr) return;
    std::free(slot->bitmap.pixels);
    *slot = LiveBitmap{};
}

Rgb* BeginDrawing(DrawingContext&, HBITMAP bitmap) {
    LiveBitmap* slot = Slot(bitmap);
    return slot != nullptr ? slot->bitmap.pixels : nullptr;
}

// The pixels were drawn in place.
void EndDrawing(DrawingContext& context, HBITMAP bitmap) { context.selected = bitmap; }

BitmapSize GetBitmapSize(HBITMAP bitmap) {
    const PortableBitmap* found = FindBitmap(bitmap);
    return found != nullptr ? BitmapSize{found->width, found->height} : BitmapSize{0, 0};
}

void ReadPixelRows(HBITMAP bitmap, unsigned char* info, unsigned char* rows) {
    const PortableBitmap* found = FindBitmap(bitmap);
    if (found == nullptr) return;
    const int bitsPerPixel = info[14] | info[15] << 8;  // biBitCount
    if (bitsPerPixel <= 8) WriteColourTable(bitsPerPixel, info + kInfoHeaderBytes);
    const std::int64_t rowBytes = PaddedRowBytes(found->width, bitsPerPixel);
    for (int y = 0; y < found->height; ++y) {
        const Rgb* source = found->pixels + static_cast<std::int64_t>(found->height - 1 - y) * found->width;
        EncodeBmpRow(source, found->width, bitsPerPixel, rows + y * rowBytes);
    }
}

const unsigned char* DirectPixelRow(HBITMAP bitmap, int y) {
    static_assert(sizeof(Rgb) == 4);
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    const PortableBitmap* found = FindBitmap(bitmap);
    if (found == nullptr) return nullptr;
    return reinterpret_cast<const unsigned char*>(found->pixels + static_cast<std::int64_t>(y) * found->width);
}

}  // namespace pdf417
