// Creating a file and writing it whole, the platform's part of BMP output.
#ifndef PDF417_PLATFORM_FILE_OUTPUT_H
#define PDF417_PLATFORM_FILE_OUTPUT_H

#include <cstddef>

namespace pdf417 {

struct ByteSpan {
    const void* data;
    std::size_t size;
};

enum class WriteResult {
    Written,
    NotCreated,  // nothing was created or changed
    FellShort,   // a write in place failed: the file may be incomplete
};

// Writes the spans in order as the whole content of `path`. On POSIX a
// regular file is replaced atomically, so a failure leaves the old file as
// it was (pdf417/output_file.hpp says how each kind of target is written).
// On Windows a file is created or truncated and written, and a short write
// removes the file it wrote; devices are left alone.
WriteResult WriteFile(const char* path, const ByteSpan* spans, int spanCount);

}  // namespace pdf417

#endif
