#include "raster/portable/bitmap.h"

#include "raster/bitmap_format.h"
#include "raster/portable/display.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace pdf417 {

namespace {

HBITMAP NewBitmap(std::int64_t width, std::int64_t height, Rgb* pixels, std::size_t capacity) {
    auto* bitmap = new (std::nothrow) HBITMAP__{static_cast<int>(width), static_cast<int>(height), pixels, capacity};
    if (bitmap == nullptr) std::free(pixels);
    return bitmap;
}

HBITMAP CreateDisplayBitmap(std::int64_t width, std::int64_t height) {
    const std::size_t count = PixelCount(width, height);
    if (count == 0) return nullptr;
    auto* pixels = static_cast<Rgb*>(std::malloc(count * sizeof(Rgb)));
    if (pixels == nullptr) return nullptr;
    return NewBitmap(width, height, pixels, count);
}

}  // namespace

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
    if (previous == nullptr || count == 0 || count > previous->capacity) {
        DeleteBitmap(previous);
        return CreateDisplayBitmap(width, height);
    }
    Rgb* pixels = previous->pixels;
    const std::size_t capacity = previous->capacity;
    delete previous;
    return NewBitmap(width, height, pixels, capacity);
}

void DeleteBitmap(HBITMAP bitmap) {
    if (bitmap == nullptr) return;
    std::free(bitmap->pixels);
    delete bitmap;
}

Rgb* BeginDrawing(DrawingContext&, HBITMAP bitmap) { return bitmap->pixels; }

// The pixels were drawn in place.
void EndDrawing(DrawingContext& context, HBITMAP bitmap) { context.selected = bitmap; }

BitmapSize GetBitmapSize(HBITMAP bitmap) { return {bitmap->width, bitmap->height}; }

namespace {

void ReadColourTable(int bitsPerPixel, unsigned char* colourTable) {
    const Rgb* palette = Palette(bitsPerPixel);
    for (int i = 0; i < (1 << bitsPerPixel); ++i) {
        colourTable[4 * i + 0] = static_cast<unsigned char>(palette[i]);
        colourTable[4 * i + 1] = static_cast<unsigned char>(palette[i] >> 8);
        colourTable[4 * i + 2] = static_cast<unsigned char>(palette[i] >> 16);
        colourTable[4 * i + 3] = 0;
    }
}

void ReadPixelRow(HBITMAP bitmap, int y, int bitsPerPixel, unsigned char* out) {
    const int width = bitmap->width;
    const Rgb* source = bitmap->pixels + static_cast<std::int64_t>(y) * width;
    std::memset(out, 0, static_cast<std::size_t>(PaddedRowBytes(width, bitsPerPixel)));
    if (bitsPerPixel <= 8) {
        // Symbols have long runs of one colour: look each colour up once.
        Rgb lastColour = source[0];
        int lastIndex = NearestPaletteIndex(bitsPerPixel, lastColour);
        const int perByte = 8 / bitsPerPixel;
        for (int x = 0; x < width; ++x) {
            if (source[x] != lastColour) {
                lastColour = source[x];
                lastIndex = NearestPaletteIndex(bitsPerPixel, lastColour);
            }
            const int shift = bitsPerPixel * (perByte - 1 - x % perByte);
            out[x / perByte] = static_cast<unsigned char>(out[x / perByte] | lastIndex << shift);
        }
    } else if (bitsPerPixel == 24) {
        for (int x = 0; x < width; ++x) {
            out[3 * x + 0] = static_cast<unsigned char>(source[x]);
            out[3 * x + 1] = static_cast<unsigned char>(source[x] >> 8);
            out[3 * x + 2] = static_cast<unsigned char>(source[x] >> 16);
        }
    } else {
        std::memcpy(out, source, sizeof(Rgb) * width);
    }
}

}  // namespace

void ReadPixelRows(HBITMAP bitmap, unsigned char* info, unsigned char* rows) {
    const int bitsPerPixel = info[14] | info[15] << 8;  // biBitCount
    if (bitsPerPixel <= 8) ReadColourTable(bitsPerPixel, info + 40);
    const std::int64_t rowBytes = PaddedRowBytes(bitmap->width, bitsPerPixel);
    for (int y = 0; y < bitmap->height; ++y) {
        ReadPixelRow(bitmap, bitmap->height - 1 - y, bitsPerPixel, rows + y * rowBytes);
    }
}

const unsigned char* DirectPixelRow(HBITMAP bitmap, int y) {
    static_assert(sizeof(Rgb) == 4);
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    return reinterpret_cast<const unsigned char*>(bitmap->pixels + static_cast<std::int64_t>(y) * bitmap->width);
}

}  // namespace pdf417
