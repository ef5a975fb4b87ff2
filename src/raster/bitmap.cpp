#include "raster/bitmap.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace pdf417 {

namespace {

// The number of pixels of a possible bitmap, or 0.
std::size_t PixelCount(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return 0;
    // Both factors are positive: compare without forming a product that could overflow.
    if (width > kMaxBitmapBytes / 4 || height > kMaxBitmapBytes / 4 / width) return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

HBITMAP NewBitmap(std::int64_t width, std::int64_t height, Rgb* pixels, std::size_t capacity) {
    auto* bitmap = new (std::nothrow) HBITMAP__{static_cast<int>(width), static_cast<int>(height), pixels, capacity};
    if (bitmap == nullptr) std::free(pixels);
    return bitmap;
}

}  // namespace

HBITMAP CreateDisplayBitmap(std::int64_t width, std::int64_t height) {
    const std::size_t count = PixelCount(width, height);
    if (count == 0) return nullptr;
    auto* pixels = static_cast<Rgb*>(std::malloc(count * sizeof(Rgb)));
    if (pixels == nullptr) return nullptr;
    return NewBitmap(width, height, pixels, count);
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

Rgb* BeginDrawing(DrawingContext& context) {
    return context.selected != nullptr ? context.selected->pixels : nullptr;
}

// The pixels were drawn in place.
void EndDrawing(DrawingContext&) {}

void ReadColourTable(int bitsPerPixel, unsigned char* colourTable) {
    const Rgb* palette = Palette(bitsPerPixel);
    for (int i = 0; i < (1 << bitsPerPixel); ++i) {
        colourTable[4 * i + 0] = static_cast<unsigned char>(palette[i]);
        colourTable[4 * i + 1] = static_cast<unsigned char>(palette[i] >> 8);
        colourTable[4 * i + 2] = static_cast<unsigned char>(palette[i] >> 16);
        colourTable[4 * i + 3] = 0;
    }
}

const unsigned char* PixelRowBytes(HBITMAP bitmap, int y) {
    static_assert(sizeof(Rgb) == 4);
    return reinterpret_cast<const unsigned char*>(bitmap->pixels + static_cast<std::int64_t>(y) * bitmap->width);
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

}  // namespace pdf417
