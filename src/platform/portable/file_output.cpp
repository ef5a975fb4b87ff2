#include "platform/file_output.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace pdf417 {

namespace {

constexpr int kSpansPerCall = IOV_MAX < 1024 ? IOV_MAX : 1024;

// Writes the spans with as few system calls as the system allows, picking
// up where a short write stopped.
bool WriteAll(int fd, const ByteSpan* spans, int spanCount) {
    iovec vectors[kSpansPerCall];
    int next = 0;           // first span not yet handed to the system
    std::size_t skip = 0;   // bytes of that span already written
    while (next < spanCount) {
        const int n = std::min(kSpansPerCall, spanCount - next);
        for (int i = 0; i < n; ++i) {
            const std::size_t offset = i == 0 ? skip : 0;
            vectors[i].iov_base = const_cast<unsigned char*>(static_cast<const unsigned char*>(spans[next + i].data) + offset);
            vectors[i].iov_len = spans[next + i].size - offset;
        }
        const ssize_t written = ::writev(fd, vectors, n);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // Advance past what was written.
        auto left = static_cast<std::size_t>(written);
        while (next < spanCount && left >= spans[next].size - skip) {
            left -= spans[next].size - skip;
            skip = 0;
            ++next;
        }
        skip += left;
    }
    return true;
}

// Removes the path only when it still names the regular file that was
// written: never a device, and never what a link or a later rename put there.
void RemoveWrittenFile(const char* path, const struct stat& written) {
    struct stat named;
    if (!S_ISREG(written.st_mode)) return;
    if (::lstat(path, &named) != 0 || !S_ISREG(named.st_mode)) return;
    if (named.st_dev == written.st_dev && named.st_ino == written.st_ino) ::unlink(path);
}

}  // namespace

WriteResult WriteFile(const char* path, const ByteSpan* spans, int spanCount) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return WriteResult::NotCreated;
    struct stat written {};
    const bool known = ::fstat(fd, &written) == 0;
    bool complete = WriteAll(fd, spans, spanCount);
    // A close can report a failed write of buffered data, too.
    if (::close(fd) != 0) complete = false;
    if (!complete && known) RemoveWrittenFile(path, written);
    return complete ? WriteResult::Written : WriteResult::FellShort;
}

}  // namespace pdf417
