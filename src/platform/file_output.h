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
    FellShort,   // created, but a write or the close failed
};

// Creates `path` for writing, replacing a file of that name, and writes the
// spans in order. When a write falls short, a regular file that this call
// created or replaced is removed again; nothing else is ever removed.
WriteResult WriteFile(const char* path, const ByteSpan* spans, int spanCount);

}  // namespace pdf417

#endif
