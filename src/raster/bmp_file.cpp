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
    const std::int64_t imageBytes = bitmap->height * PaddedRowBytes(bitmap->width, format.bitsPerPixel);
    const std::int64_t blockBytes = kInfoHeaderBytes + format.colourTableBytes + imageBytes;
    const std::int64_t fileBytes = kFileHeaderBytes + blockBytes;
    if (fileBytes > UINT32_MAX) return 0;  // bfSize could not hold it

    // The info header, the colour table and the pixel rows, in one block.
    auto* block = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(blockBytes), 1));
    if (block == nullptr) return 0;
    Put32(block + 0, kInfoHeaderBytes);
    Put32(block + 4, static_cast<std::uint32_t>(bitmap->width));
    Put32(block + 8, static_cast<std::uint32_t>(bitmap->height));  // positive: bottom row first
    Put16(block + 12, 1);                                           // planes
    Put16(block + 14, static_cast<std::uint32_t>(format.bitsPerPixel));
    // Compression (none), image size, resolution and colour counts stay 0.
    ReadPixelRows(bitmap, format.bitsPerPixel, block + kInfoHeaderBytes,
                  block + kInfoHeaderBytes + format.colourTableBytes);

    unsigned char fileHeader[kFileHeaderBytes] = {'B', 'M'};
    Put32(fileHeader + 2, static_cast<std::uint32_t>(fileBytes));
    Put32(fileHeader + 10, static_cast<std::uint32_t>(kFileHeaderBytes + kInfoHeaderBytes + format.colourTableBytes));

    const ByteSpan spans[] = {{fileHeader, sizeof fileHeader}, {block, static_cast<std::size_t>(blockBytes)}};
    const WriteResult result = WriteFile(path, spans, 2);
    std::free(block);
    return result == WriteResult::Written ? 1 : 0;
}

}  // namespace pdf417
