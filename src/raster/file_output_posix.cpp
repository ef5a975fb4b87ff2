#include "raster/file_output.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf417 {

namespace {

bool WriteAll(int fd, const ByteSpan& span) {
    const auto* bytes = static_cast<const unsigned char*>(span.data);
    std::size_t left = span.size;
    while (left > 0) {
        const ssize_t written = ::write(fd, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        left -= static_cast<std::size_t>(written);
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
    bool complete = true;
    for (int i = 0; i < spanCount && complete; ++i) complete = WriteAll(fd, spans[i]);
    // A close can report a failed write of buffered data, too.
    if (::close(fd) != 0) complete = false;
    if (!complete && known) RemoveWrittenFile(path, written);
    return complete ? WriteResult::Written : WriteResult::FellShort;
}

}  // namespace pdf417
