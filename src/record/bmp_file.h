// Writing a bitmap as a BMP file whose depth follows the display.
#ifndef PDF417_RECORD_BMP_FILE_H
#define PDF417_RECORD_BMP_FILE_H

#include <pdf417/pdf417.h>

namespace pdf417 {

// Writes the bitmap to `path` as an uncompressed BMP file: the 14-byte file
// header, the 40-byte info header, a colour table for 8 bits per pixel or
// fewer, and the rows bottom first, each padded to four bytes. Returns 1 when
// the whole file was written; 0 for a null bitmap, a file that cannot be
// created, or a write that falls short.
int SaveBitmapFile(HBITMAP bitmap, const char* path);

}  // namespace pdf417

#endif
