// The BMP file layout: headers, colour table and pixel rows.
#ifndef PDF417_RENDER_BMP_H
#define PDF417_RENDER_BMP_H

#include "render/bitmap_format.h"
#include "render/palette.h"

#include <cstdint>

namespace pdf417 {

inline constexpr int kFileHeaderBytes = 14;
inline constexpr int kInfoHeaderBytes = 40;
inline constexpr int kMaxBmpHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes + 1024;

struct BmpLayout {
    FileFormat format;
    std::int64_t rowBytes;    // one row padded to four bytes
    std::int64_t headerBytes;  // headers and colour table
    std::int64_t fileBytes;
};

// The layout of a width x height file of `format`; fileBytes 0 when the file
// would be too large for the format's 32-bit size field.
BmpLayout LayOutBmp(std::int64_t width, std::int64_t height, FileFormat format);

// Writes the file header, the info header (rows bottom first, no compression)
// and, up to 8 bits a pixel, the colour table into `header`, which holds
// layout.headerBytes.
void WriteBmpHeader(const BmpLayout& layout, std::int64_t width, std::int64_t height, unsigned char* header);

// The colour table of 1, 4 or 8 bits a pixel: blue, green, red, 0 per entry.
void WriteColourTable(int bitsPerPixel, unsigned char* table);

// One row of pixels in the file's format, padded with zeros to rowBytes. At 8
// bits or fewer each colour becomes its nearest palette entry.
void EncodeBmpRow(const Rgb* pixels, std::int64_t width, int bitsPerPixel, unsigned char* out);

}  // namespace pdf417

#endif
