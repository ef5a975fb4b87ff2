#include "render/bmp.h"

#include <cstring>

namespace pdf417 {

namespace {

void Put16(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void Put32(unsigned char* at, std::uint32_t value) {
    Put16(at, value);
    Put16(at + 2, value >> 16);
}

}  // namespace

BmpLayout LayOutBmp(std::int64_t width, std::int64_t height, FileFormat format) {
    BmpLayout layout{format, PaddedRowBytes(width, format.bitsPerPixel), 0, 0};
    layout.headerBytes = kFileHeaderBytes + kInfoHeaderBytes + format.colourTableBytes;
    const std::int64_t fileBytes = layout.headerBytes + height * layout.rowBytes;
    layout.fileBytes = fileBytes > UINT32_MAX ? 0 : fileBytes;  // bfSize could not hold it
    return layout;
}

void WriteColourTable(int bitsPerPixel, unsigned char* table) {
    const Rgb* palette = Palette(bitsPerPixel);
    for (int i = 0; i < (1 << bitsPerPixel); ++i) {
        table[4 * i + 0] = static_cast<unsigned char>(palette[i]);
        table[4 * i + 1] = static_cast<unsigned char>(palette[i] >> 8);
        table[4 * i + 2] = static_cast<unsigned char>(palette[i] >> 16);
        table[4 * i + 3] = 0;
    }
}

void WriteBmpHeader(const BmpLayout& layout, std::int64_t width, std::int64_t height, unsigned char* header) {
    std::memset(header, 0, static_cast<std::size_t>(layout.headerBytes));
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, static_cast<std::uint32_t>(layout.fileBytes));
    Put32(header + 10, static_cast<std::uint32_t>(layout.headerBytes));
    unsigned char* info = header + kFileHeaderBytes;
    Put32(info + 0, kInfoHeaderBytes);
    Put32(info + 4, static_cast<std::uint32_t>(width));
    Put32(info + 8, static_cast<std::uint32_t>(height));  // positive: bottom row first
    Put16(info + 12, 1);                                   // planes
    Put16(info + 14, static_cast<std::uint32_t>(layout.format.bitsPerPixel));
    // Compression (none), image size, resolution and colour counts stay 0.
    if (layout.format.bitsPerPixel <= 8) WriteColourTable(layout.format.bitsPerPixel, info + kInfoHeaderBytes);
}

void EncodeBmpRow(const Rgb* source, std::int64_t width, int bitsPerPixel, unsigned char* out) {
    std::memset(out, 0, static_cast<std::size_t>(PaddedRowBytes(width, bitsPerPixel)));
    if (width <= 0) return;
    if (bitsPerPixel <= 8) {
        // Symbols have long runs of one colour: look each colour up once.
        Rgb lastColour = source[0];
        int lastIndex = NearestPaletteIndex(bitsPerPixel, lastColour);
        const int perByte = 8 / bitsPerPixel;
        for (std::int64_t x = 0; x < width; ++x) {
            if (source[x] != lastColour) {
                lastColour = source[x];
                lastIndex = NearestPaletteIndex(bitsPerPixel, lastColour);
            }
            const int shift = bitsPerPixel * (perByte - 1 - static_cast<int>(x % perByte));
            out[x / perByte] = static_cast<unsigned char>(out[x / perByte] | lastIndex << shift);
        }
    } else if (bitsPerPixel == 24) {
        for (std::int64_t x = 0; x < width; ++x) {
            out[3 * x + 0] = static_cast<unsigned char>(source[x]);
            out[3 * x + 1] = static_cast<unsigned char>(source[x] >> 8);
            out[3 * x + 2] = static_cast<unsigned char>(source[x] >> 16);
        }
    } else {
        for (std::int64_t x = 0; x < width; ++x) {
            out[4 * x + 0] = static_cast<unsigned char>(source[x]);
            out[4 * x + 1] = static_cast<unsigned char>(source[x] >> 8);
            out[4 * x + 2] = static_cast<unsigned char>(source[x] >> 16);
            out[4 * x + 3] = 0;
        }
    }
}

}  // namespace pdf417
