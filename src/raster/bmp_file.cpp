#include "raster/bmp_file.h"

#include "raster/bitmap.h"
#include "raster/display.h"
#include "raster/file_output.h"

#include <cstdint>
#include <cstdlib>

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

int SaveBitmapFile(HBITMAP bitmap, const char* path) {
    if (bitmap == nullptr || path == nullptr) return 0;
    const FileFormat format = FileFormatForDepth(DisplayBitsPerPixel());
    const std::int64_t rowBytes = PaddedRowBytes(bitmap->width, format.bitsPerPixel);
    const std::int64_t imageBytes = bitmap->height * rowBytes;
    const std::int64_t headerBytes = kFileHeaderBytes + kInfoHeaderBytes + format.colourTableBytes;
    const std::int64_t fileBytes = headerBytes + imageBytes;
    if (fileBytes > UINT32_MAX) return 0;  // bfSize could not hold it

    // The file header, the info header and the colour table.
    unsigned char header[kFileHeaderBytes + kInfoHeaderBytes + 1024] = {'B', 'M'};
    Put32(header + 2, static_cast<std::uint32_t>(fileBytes));
    Put32(header + 10, static_cast<std::uint32_t>(headerBytes));
    unsigned char* info = header + kFileHeaderBytes;
    Put32(info + 0, kInfoHeaderBytes);
    Put32(info + 4, static_cast<std::uint32_t>(bitmap->width));
    Put32(info + 8, static_cast<std::uint32_t>(bitmap->height));  // positive: bottom row first
    Put16(info + 12, 1);                                           // planes
    Put16(info + 14, static_cast<std::uint32_t>(format.bitsPerPixel));
    // Compression (none), image size, resolution and colour counts stay 0.
    if (format.colourTableBytes > 0) ReadColourTable(format.bitsPerPixel, info + kInfoHeaderBytes);

    // The rows, bottom first. At 32 bits a pixel the bitmap's own rows are
    // already in the file's layout and are written from where they are;
    // other depths are converted into one block.
    const int height = bitmap->height;
    unsigned char* converted = nullptr;
    if (format.bitsPerPixel != 32) {
        converted = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(imageBytes)));
        if (converted == nullptr) return 0;
        for (int y = 0; y < height; ++y) {
            ReadPixelRow(bitmap, height - 1 - y, format.bitsPerPixel, converted + y * rowBytes);
        }
    }
    auto* spans = static_cast<ByteSpan*>(std::malloc(sizeof(ByteSpan) * (static_cast<std::size_t>(height) + 1)));
    if (spans == nullptr) {
        std::free(converted);
        return 0;
    }
    spans[0] = {header, static_cast<std::size_t>(headerBytes)};
    int spanCount = 1;
    if (converted != nullptr) {
        spans[spanCount++] = {converted, static_cast<std::size_t>(imageBytes)};
    } else {
        for (int y = height - 1; y >= 0; --y) {
            spans[spanCount++] = {PixelRowBytes(bitmap, y), static_cast<std::size_t>(rowBytes)};
        }
    }
    const WriteResult result = WriteFile(path, spans, spanCount);
    std::free(spans);
    std::free(converted);
    return result == WriteResult::Written ? 1 : 0;
}

}  // namespace pdf417
