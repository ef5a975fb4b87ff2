#include "raster/bmp_file.h"

#include "raster/bitmap_format.h"
#include "raster/file_output.h"
#include "raster/platform.h"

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
    const FileFormat format = FileFormatForDepth(DisplayDepth());
    const BitmapSize size = GetBitmapSize(bitmap);
    const std::int64_t rowBytes = PaddedRowBytes(size.width, format.bitsPerPixel);
    const std::int64_t imageBytes = size.height * rowBytes;
    const std::int64_t headerBytes = kFileHeaderBytes + kInfoHeaderBytes + format.colourTableBytes;
    const std::int64_t fileBytes = headerBytes + imageBytes;
    if (fileBytes > UINT32_MAX) return 0;  // bfSize could not hold it

    // The file header, the info header and the colour table.
    unsigned char header[kFileHeaderBytes + kInfoHeaderBytes + 1024] = {'B', 'M'};
    Put32(header + 2, static_cast<std::uint32_t>(fileBytes));
    Put32(header + 10, static_cast<std::uint32_t>(headerBytes));
    unsigned char* info = header + kFileHeaderBytes;
    Put32(info + 0, kInfoHeaderBytes);
    Put32(info + 4, static_cast<std::uint32_t>(size.width));
    Put32(info + 8, static_cast<std::uint32_t>(size.height));  // positive: bottom row first
    Put16(info + 12, 1);                                        // planes
    Put16(info + 14, static_cast<std::uint32_t>(format.bitsPerPixel));
    // Compression (none), image size, resolution and colour counts stay 0.

    // The rows, bottom first: written from where the platform keeps them when
    // they are in the file's layout already, otherwise read into one block.
    const bool direct = format.bitsPerPixel == 32 && DirectPixelRow(bitmap, 0) != nullptr;
    unsigned char* block = nullptr;
    if (!direct) {
        block = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(imageBytes), 1));
        if (block == nullptr) return 0;
        ReadPixelRows(bitmap, info, block);
    }
    auto* spans = static_cast<ByteSpan*>(std::malloc(sizeof(ByteSpan) * (static_cast<std::size_t>(size.height) + 1)));
    if (spans == nullptr) {
        std::free(block);
        return 0;
    }
    spans[0] = {header, static_cast<std::size_t>(headerBytes)};
    int spanCount = 1;
    if (block != nullptr) {
        spans[spanCount++] = {block, static_cast<std::size_t>(imageBytes)};
    } else {
        for (int y = size.height - 1; y >= 0; --y) {
            spans[spanCount++] = {DirectPixelRow(bitmap, y), static_cast<std::size_t>(rowBytes)};
        }
    }
    const WriteResult result = WriteFile(path, spans, spanCount);
    std::free(spans);
    std::free(block);
    return result == WriteResult::Written ? 1 : 0;
}

}  // namespace pdf417
