#include <pdf417/output_file.hpp>

#include "output/descriptor.h"
#include "output/file_metadata.h"
#include "output/link_target.h"
#include "output/temporary_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace pdf417 {

namespace {

constexpr int kSpansPerCall = IOV_MAX < 1024 ? IOV_MAX : 1024;

OutputResult Result(OutputStatus status, int error, bool inPlace) { return {status, error, inPlace}; }

// Writes the spans at the descriptor's offset, picking up where a short
// write stopped. Returns 0 or the errno; `started` says whether any byte
// went out.
int WriteAll(int fd, const OutputSpan* spans, int spanCount, bool& started) {
    iovec vectors[kSpansPerCall];
    int next = 0;           // first span not yet written whole
    std::size_t skip = 0;   // bytes of that span already written
    while (next < spanCount && spans[next].size == skip) {
        ++next;
        skip = 0;
    }
    while (next < spanCount) {
        const int n = std::min(kSpansPerCall, spanCount - next);
        for (int i = 0; i < n; ++i) {
            const std::size_t offset = i == 0 ? skip : 0;
            const auto* bytes = static_cast<const unsigned char*>(spans[next + i].data);
            vectors[i].iov_base = const_cast<unsigned char*>(bytes + offset);
            vectors[i].iov_len = spans[next + i].size - offset;
        }
        const ssize_t written = ::writev(fd, vectors, n);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        started = true;
        auto left = static_cast<std::size_t>(written);
        while (next < spanCount && left >= spans[next].size - skip) {
            left -= spans[next].size - skip;
            skip = 0;
            ++next;
        }
        skip += left;
    }
    return 0;
}

std::size_t TotalSize(const OutputSpan* spans, int spanCount) {
    std::size_t total = 0;
    for (int i = 0; i < spanCount; ++i) total += spans[i].size;
    return total;
}

// A stream (standard output, a device, a FIFO) is written as it is:
// nothing to truncate, nothing to replace, nothing to sync.
OutputResult WriteStream(int fd, const OutputSpan* spans, int spanCount) {
    bool started = false;
    const int error = WriteAll(fd, spans, spanCount, started);
    if (error == 0) return Result(OutputStatus::Written, 0, true);
    return Result(started ? OutputStatus::Incomplete : OutputStatus::NotWritten, error, true);
}

OutputResult WriteDevice(const char* path, const OutputSpan* spans, int spanCount) {
    Descriptor device(::open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (device.get() < 0) return Result(OutputStatus::NotWritten, errno, true);
    const OutputResult result = WriteStream(device.get(), spans, spanCount);
    const int closeError = device.Close();
    if (result.status == OutputStatus::Written && closeError != 0) {
        return Result(OutputStatus::Incomplete, closeError, true);
    }
    return result;
}

// The descriptor, 1 or 2, whose open file `file` is; -1 for neither.
int StandardStreamNaming(const struct stat& file) {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream;
        if (::fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino) return fd;
    }
    return -1;
}

// A folder the caller may not list can still be written; it just cannot be
// synced.
int OpenFolder(const char* path, Descriptor& folder, bool& canSync) {
    folder.Reset(::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    canSync = folder.get() >= 0;
    if (folder.get() < 0 && errno == EACCES) folder.Reset(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
    return folder.get() >= 0 ? 0 : errno;
}

struct Replacement {
    OutputResult result;
    bool fallBackInPlace;
};

// Errors with which the shell's `>` still works on an existing file: the
// folder is not writable, the file may not be renamed over (sticky folder),
// or it is a mount point.
bool OnlyTheReplacementIsRefused(int error) { return error == EACCES || error == EPERM || error == EBUSY; }

Replacement Replace(int folderFd, bool canSyncFolder, const char* path, const char* name, const struct stat* old,
                    const OutputSpan* spans, int spanCount, const OutputOptions& options) {
    const auto refused = [old](int error) {
        return Replacement {Result(OutputStatus::NotWritten, error, false),
                            old != nullptr && OnlyTheReplacementIsRefused(error)};
    };
    TemporaryFile temporary(folderFd);
    if (const int error = temporary.Create()) return refused(error);
    if (old) {
        if (const int error = CopyMetadata(path, *old, temporary.fd())) return refused(error);
    }
    bool started = false;
    if (const int error = WriteAll(temporary.fd(), spans, spanCount, started)) return refused(error);
    if (options.syncToDisk && ::fsync(temporary.fd()) != 0) return refused(errno);
    if (const int error = temporary.Replace(name)) return refused(error);
    if (options.syncToDisk && canSyncFolder && ::fsync(folderFd) != 0) {
        // The new file is in place but might not survive a crash.
        return {Result(OutputStatus::Incomplete, errno, false), false};
    }
    return {Result(OutputStatus::Written, 0, false), false};
}

OutputResult WriteInPlace(int folderFd, const char* name, const OutputSpan* spans, int spanCount,
                          const OutputOptions& options) {
    Descriptor file(::openat(folderFd, name, O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return Result(OutputStatus::NotWritten, errno, true);
    const std::size_t total = TotalSize(spans, spanCount);
    // Reserving the space first turns a full disk into a refusal that
    // changes nothing.
    if (total > 0 && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(total)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return Result(OutputStatus::NotWritten, errno, true);
    }
    bool started = false;
    int error = WriteAll(file.get(), spans, spanCount, started);
    if (error == 0) {
        started = true;
        if (::ftruncate(file.get(), static_cast<off_t>(total)) != 0) error = errno;
    }
    if (error == 0 && options.syncToDisk && ::fsync(file.get()) != 0) error = errno;
    const int closeError = file.Close();
    if (error == 0) error = closeError;
    if (error == 0) return Result(OutputStatus::Written, 0, true);
    return Result(started ? OutputStatus::Incomplete : OutputStatus::NotWritten, error, true);
}

// A file that does not exist yet, when nothing is synced: an unnamed file
// in the folder, written and then linked under its name in one step, which
// fails rather than replace anything that appeared in the meantime. False
// where this route does not apply (no unnamed files here, or the name was
// taken meanwhile), and the general route starts over; otherwise `result`
// is final, as the general route would report a new file's failure.
bool CreateNewFile(const char* path, const OutputSpan* spans, int spanCount, OutputResult& result) {
    char folderPath[PATH_MAX];
    const char* name = nullptr;
    if (std::strlen(path) >= PATH_MAX || SplitFolder(path, folderPath, name) != 0) return false;
    Descriptor file(::open(folderPath, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
        result = Result(OutputStatus::NotWritten, errno, false);
        return true;
    }
    bool started = false;
    if (const int error = WriteAll(file.get(), spans, spanCount, started)) {
        result = Result(OutputStatus::NotWritten, error, false);
        return true;
    }
    if (const int error = LinkDescriptor(file.get(), AT_FDCWD, path)) {
        if (error == EEXIST) return false;
        result = Result(OutputStatus::NotWritten, error, false);
        return true;
    }
    if (const int error = file.Close()) {
        ::unlink(path);
        result = Result(OutputStatus::NotWritten, error, false);
        return true;
    }
    result = Result(OutputStatus::Written, 0, false);
    return true;
}

}  // namespace

OutputResult WriteOutputFile(const char* path, const OutputSpan* spans, int spanCount, const OutputOptions& options) {
    if (!path || !*path || spanCount < 0 || (spanCount > 0 && !spans)) {
        return Result(OutputStatus::NotWritten, EINVAL, false);
    }
    if (std::strcmp(path, "-") == 0) return WriteStream(STDOUT_FILENO, spans, spanCount);

    struct stat named;
    if (!options.syncToDisk && ::lstat(path, &named) != 0 && errno == ENOENT) {
        OutputResult created;
        if (CreateNewFile(path, spans, spanCount, created)) return created;
    }
    if (::stat(path, &named) == 0) {
        const int stream = StandardStreamNaming(named);
        if (stream >= 0) return WriteStream(stream, spans, spanCount);
        if (S_ISDIR(named.st_mode)) return Result(OutputStatus::NotWritten, EISDIR, false);
        if (!S_ISREG(named.st_mode)) return WriteDevice(path, spans, spanCount);
    }

    char resolved[PATH_MAX];
    char folderPath[PATH_MAX];
    const char* name = nullptr;
    Descriptor folder;
    bool canSyncFolder = false;
    int error = ResolveLinks(path, resolved);
    if (error == 0) error = SplitFolder(resolved, folderPath, name);
    if (error == 0) error = OpenFolder(folderPath, folder, canSyncFolder);
    if (error != 0) return Result(OutputStatus::NotWritten, error, false);

    struct stat old;
    const bool exists = ::fstatat(folder.get(), name, &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return Result(OutputStatus::NotWritten, errno, false);
    if (exists) {
        // It changed between the looks: a race this call does not try to win.
        if (!S_ISREG(old.st_mode)) return Result(OutputStatus::NotWritten, EAGAIN, false);
        // What the shell's `>` may not open for writing is refused here too.
        if (::faccessat(folder.get(), name, W_OK, AT_EACCESS) != 0) {
            return Result(OutputStatus::NotWritten, errno, false);
        }
        // Every name of a hard-linked file sees the new content, as with `>`.
        if (old.st_nlink > 1) return WriteInPlace(folder.get(), name, spans, spanCount, options);
    }
    const Replacement replacement =
        Replace(folder.get(), canSyncFolder, resolved, name, exists ? &old : nullptr, spans, spanCount, options);
    if (replacement.fallBackInPlace) return WriteInPlace(folder.get(), name, spans, spanCount, options);
    return replacement.result;
}

}  // namespace pdf417
