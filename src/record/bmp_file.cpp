#include "record/bmp_file.h"

#include "platform/file_output.h"
#include "platform/platform.h"
#include "render/bmp.h"

#include <cstdint>
#include <cstdlib>

namespace pdf417 {

int SaveBitmapFile(HBITMAP bitmap, const char* path) {
    if (bitmap == nullptr || path == nullptr) return 0;
    const BitmapSize size = GetBitmapSize(bitmap);
    const BmpLayout layout = LayOutBmp(size.width, size.height, FileFormatForDepth(DisplayDepth()));
    if (layout.fileBytes == 0) return 0;
    unsigned char header[kMaxBmpHeaderBytes];
    WriteBmpHeader(layout, size.width, size.height, header);

    // The rows, bottom first: written from where the platform keeps them when
    // they are in the file's layout already, otherwise read into one block.
    const bool direct = layout.format.bitsPerPixel == 32 && DirectPixelRow(bitmap, 0) != nullptr;
    const std::int64_t imageBytes = layout.fileBytes - layout.headerBytes;
    unsigned char* block = nullptr;
    if (!direct) {
        block = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(imageBytes), 1));
        if (block == nullptr) return 0;
        ReadPixelRows(bitmap, header + kFileHeaderBytes, block);
    }
    auto* spans = static_cast<ByteSpan*>(std::malloc(sizeof(ByteSpan) * (static_cast<std::size_t>(size.height) + 1)));
    if (spans == nullptr) {
        std::free(block);
        return 0;
    }
    spans[0] = {header, static_cast<std::size_t>(layout.headerBytes)};
    int spanCount = 1;
    if (block != nullptr) {
        spans[spanCount++] = {block, static_cast<std::size_t>(imageBytes)};
    } else {
        for (int y = size.height - 1; y >= 0; --y) {
            spans[spanCount++] = {DirectPixelRow(bitmap, y), static_cast<std::size_t>(layout.rowBytes)};
        }
    }
    const WriteResult result = WriteFile(path, spans, spanCount);
    std::free(spans);
    std::free(block);
    return result == WriteResult::Written ? 1 : 0;
}

}  // namespace pdf417
