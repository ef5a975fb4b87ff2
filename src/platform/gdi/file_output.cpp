#include "platform/file_output.h"

#include <windows.h>

namespace pdf417 {

WriteResult WriteFile(const char* path, const ByteSpan* spans, int spanCount) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return WriteResult::NotCreated;
    bool complete = true;
    for (int i = 0; i < spanCount && complete; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(spans[i].data);
        std::size_t left = spans[i].size;
        while (left > 0 && complete) {
            const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
            DWORD written = 0;
            complete = ::WriteFile(file, bytes, chunk, &written, nullptr) && written > 0;
            bytes += written;
            left -= written;
        }
    }
    // Only a file on a disk is removed after a short write, never a device.
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
    if (!CloseHandle(file)) complete = false;
    if (!complete && onDisk) DeleteFileA(path);
    return complete ? WriteResult::Written : WriteResult::FellShort;
}

}  // namespace pdf417
