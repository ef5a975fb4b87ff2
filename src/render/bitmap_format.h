// Sizes and formats that every platform's bitmaps and BMP files share.
#ifndef PDF417_RENDER_BITMAP_FORMAT_H
#define PDF417_RENDER_BITMAP_FORMAT_H

#include <cstddef>
#include <cstdint>

namespace pdf417 {

// A bitmap's pixels may take at most this much memory at four bytes a pixel.
inline constexpr std::int64_t kMaxBitmapBytes = std::int64_t{256} << 20;

// The number of pixels of a bitmap that may be created, or 0 when a side is
// not positive or the pixels would need more than kMaxBitmapBytes. Sizes are
// 64-bit so that a caller's int arithmetic never overflows on the way here.
constexpr std::size_t PixelCount(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return 0;
    // Both factors are positive: compare without forming a product that could overflow.
    if (width > kMaxBitmapBytes / 4 || height > kMaxBitmapBytes / 4 / width) return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Bytes in one row of `width` pixels at `bitsPerPixel`, padded to four bytes.
constexpr std::int64_t PaddedRowBytes(std::int64_t width, int bitsPerPixel) {
    return (bitsPerPixel * width + 31) / 32 * 4;
}

// Bits per pixel of a BMP file and the size of its colour table in bytes,
// chosen from the display's depth.
struct FileFormat {
    int bitsPerPixel;
    int colourTableBytes;
};
constexpr FileFormat FileFormatForDepth(int depth) {
    if (depth <= 1) return {1, 8};
    if (depth <= 4) return {4, 64};
    if (depth <= 8) return {8, 1024};
    if (depth <= 24) return {24, 0};
    return {32, 0};
}

}  // namespace pdf417

#endif
