#include "raster/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace pdf417 {

HBITMAP CreateDisplayBitmap(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Both factors are positive: compare without forming a product that could overflow.
    if (width > kMaxBitmapBytes / 4 || height > kMaxBitmapBytes / 4 / width) return nullptr;
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto* pixels = static_cast<Rgb*>(std::malloc(pixelCount * sizeof(Rgb)));
    auto* bitmap = new (std::nothrow) HBITMAP__{static_cast<int>(width), static_cast<int>(height), pixels};
    if (pixels == nullptr || bitmap == nullptr) {
        std::free(pixels);
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

void DeleteBitmap(HBITMAP bitmap) {
    if (bitmap == nullptr) return;
    std::free(bitmap->pixels);
    delete bitmap;
}

void ClearToWhite(DrawingContext& context) {
    const HBITMAP bitmap = context.selected;
    if (bitmap == nullptr) return;
    // Every byte of white is 0xFF, except the unused top byte.
    std::fill_n(bitmap->pixels, static_cast<std::size_t>(bitmap->width) * bitmap->height, kWhite);
}

void SetPixels(DrawingContext& context, std::int64_t x, std::int64_t y, std::int64_t count, COLORREF colour) {
    const HBITMAP bitmap = context.selected;
    if (bitmap == nullptr || y < 0 || y >= bitmap->height) return;
    const std::int64_t begin = std::max<std::int64_t>(x, 0);
    const std::int64_t end = std::min<std::int64_t>(x + count, bitmap->width);
    if (begin >= end) return;
    Rgb* row = bitmap->pixels + y * bitmap->width;
    std::fill(row + begin, row + end, DeviceColour(DisplayBitsPerPixel(), colour));
}

void CopyPixelRow(DrawingContext& context, std::int64_t from, std::int64_t to) {
    const HBITMAP bitmap = context.selected;
    if (bitmap == nullptr || from < 0 || to < 0 || from >= bitmap->height || to >= bitmap->height) return;
    std::memcpy(bitmap->pixels + to * bitmap->width, bitmap->pixels + from * bitmap->width,
                sizeof(Rgb) * bitmap->width);
}

void ReadPixelRows(HBITMAP bitmap, int bitsPerPixel, unsigned char* colourTable, unsigned char* rows) {
    const int width = bitmap->width;
    const std::int64_t rowBytes = PaddedRowBytes(width, bitsPerPixel);
    if (bitsPerPixel <= 8) {
        const Rgb* palette = Palette(bitsPerPixel);
        for (int i = 0; i < (1 << bitsPerPixel); ++i) {
            colourTable[4 * i + 0] = static_cast<unsigned char>(palette[i]);
            colourTable[4 * i + 1] = static_cast<unsigned char>(palette[i] >> 8);
            colourTable[4 * i + 2] = static_cast<unsigned char>(palette[i] >> 16);
            colourTable[4 * i + 3] = 0;
        }
    }
    for (int y = 0; y < bitmap->height; ++y) {
        const Rgb* source = bitmap->pixels + static_cast<std::int64_t>(bitmap->height - 1 - y) * width;
        unsigned char* out = rows + y * rowBytes;
        std::memset(out, 0, static_cast<std::size_t>(rowBytes));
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
        } else {
            const int bytesPerPixel = bitsPerPixel / 8;
            for (int x = 0; x < width; ++x) {
                unsigned char* pixel = out + x * bytesPerPixel;
                pixel[0] = static_cast<unsigned char>(source[x]);
                pixel[1] = static_cast<unsigned char>(source[x] >> 8);
                pixel[2] = static_cast<unsigned char>(source[x] >> 16);
            }
        }
    }
}

}  // namespace pdf417
