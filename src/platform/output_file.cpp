#include "platform/output_file.h"

#include "platform/pending_removal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace pdf417 {

namespace {

constexpr int kSpansPerCall = IOV_MAX < 1024 ? IOV_MAX : 1024;
constexpr int kMaxLinkHops = 40;  // as many as the kernel follows itself
constexpr int kNameAttempts = 100;
constexpr std::size_t kTemporaryNameSize = 24;

OutputResult Result(OutputStatus status, int error, bool inPlace) { return {status, error, inPlace}; }

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now and says what close reports: some file systems report a
    // failed write only here.
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_ = -1;
};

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

// Follows symbolic links in the last component until it names no link:
// an existing file or one to create. Folders on the way are left to the
// kernel.
int ResolveLinks(const char* path, char (&resolved)[PATH_MAX]) {
    if (std::strlen(path) >= PATH_MAX) return ENAMETOOLONG;
    std::strcpy(resolved, path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(resolved, target, sizeof target);
        if (length < 0) return errno == EINVAL || errno == ENOENT ? 0 : errno;
        if (static_cast<std::size_t>(length) >= sizeof target) return ENAMETOOLONG;
        target[length] = '\0';
        if (target[0] == '/') {
            std::strcpy(resolved, target);
            continue;
        }
        // A relative target is relative to the link's own folder.
        char* slash = std::strrchr(resolved, '/');
        const std::size_t folderLength = slash ? static_cast<std::size_t>(slash - resolved) + 1 : 0;
        if (folderLength + static_cast<std::size_t>(length) >= PATH_MAX) return ENAMETOOLONG;
        std::memcpy(resolved + folderLength, target, static_cast<std::size_t>(length) + 1);
    }
    return ELOOP;
}

int SplitFolder(const char* path, char (&folder)[PATH_MAX], const char*& name) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        std::strcpy(folder, ".");
        name = path;
    } else {
        const auto length = static_cast<std::size_t>(slash - path);
        std::memcpy(folder, path, length);
        folder[length] = '\0';
        if (length == 0) std::strcpy(folder, "/");
        name = slash + 1;
    }
    if (*name == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return EISDIR;
    if (std::strlen(name) > NAME_MAX) return ENAMETOOLONG;
    return 0;
}

// A folder the caller may not list can still be written; it just cannot be
// synced.
int OpenFolder(const char* path, Descriptor& folder, bool& canSync) {
    folder.Reset(::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    canSync = folder.get() >= 0;
    if (folder.get() < 0 && errno == EACCES) folder.Reset(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
    return folder.get() >= 0 ? 0 : errno;
}

void MakeTemporaryName(char (&name)[kTemporaryNameSize]) {
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) * 0x9E3779B97F4A7C15ull ^
                                         static_cast<unsigned long long>(::getpid()) << 20;
        for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(mixed >> (8 * i));
    }
    // Short and fixed in length, so that a target name of any length fits.
    std::snprintf(name, sizeof name, ".pdf417-%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3],
                  bytes[4], bytes[5]);
}

// The new content before it replaces the target. Unnamed (O_TMPFILE) where
// the file system allows, so that nothing can be left behind; it gets a name
// only for the instant before the rename, with the terminating signals held
// back. Elsewhere it is named from the start and a signal handler removes it.
class TemporaryFile {
public:
    explicit TemporaryFile(int folderFd) : folderFd_(folderFd) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Discard(); }

    int fd() const { return file_.get(); }

    int Create() {
        // The mode is what the shell's `>` gives a new file; a replaced
        // file's mode is set afterwards.
        file_.Reset(::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (file_.get() >= 0) return 0;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        HoldSignals();
        for (int attempt = 0; attempt < kNameAttempts && file_.get() < 0; ++attempt) {
            MakeTemporaryName(name_);
            file_.Reset(::openat(folderFd_, name_, O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (file_.get() < 0 && errno != EEXIST) break;
        }
        if (file_.get() < 0) return errno;
        named_ = true;
        armed_ = ArmPendingRemoval(folderFd_, name_);
        // Without the handler's slot (another thread holds it) the signals
        // stay held back until the name is gone again.
        if (armed_) ReleaseSignals();
        return 0;
    }

    // Renames the file over `target`. On failure the file is removed again.
    int Replace(const char* target) {
        HoldSignals();
        if (!named_) {
            if (const int error = GiveName()) return error;
        }
        if (const int error = file_.Close()) return error;
        if (::renameat(folderFd_, name_, folderFd_, target) != 0) return errno;
        named_ = false;
        Discard();
        return 0;
    }

private:
    int GiveName() {
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", file_.get());
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            MakeTemporaryName(name_);
            int linked = ::linkat(AT_FDCWD, self, folderFd_, name_, AT_SYMLINK_FOLLOW);
            // Without /proc, only a privileged caller may link a descriptor.
            if (linked != 0 && errno == ENOENT) linked = ::linkat(file_.get(), "", folderFd_, name_, AT_EMPTY_PATH);
            if (linked == 0) {
                named_ = true;
                return 0;
            }
            if (errno != EEXIST) return errno;
        }
        return EEXIST;
    }

    void HoldSignals() {
        if (held_) return;
        BlockTerminatingSignals(previousMask_);
        held_ = true;
    }

    void ReleaseSignals() {
        if (!held_) return;
        RestoreSignalMask(previousMask_);
        held_ = false;
    }

    void Discard() {
        if (named_ || armed_) HoldSignals();
        if (named_) ::unlinkat(folderFd_, name_, 0);
        named_ = false;
        if (armed_) DisarmPendingRemoval();
        armed_ = false;
        ReleaseSignals();
    }

    int folderFd_;
    Descriptor file_;
    char name_[kTemporaryNameSize] = {};
    bool named_ = false;
    bool armed_ = false;
    bool held_ = false;
    sigset_t previousMask_ {};
};

// The owner and group are kept where the caller may set them (root, or a
// group the caller belongs to); the mode always.
int KeepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return errno;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM) return errno;
        if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM) {
            return errno;
        }
    }
    // After the owner: a change of owner clears the set-user-ID bit.
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// Access control lists, security labels and user attributes go with the
// content, as they stay with the file under `>`. One the writer may not set
// is left out, as the owner is.
int CopyExtendedAttributes(const char* from, int to) {
    const ssize_t listSize = ::llistxattr(from, nullptr, 0);
    if (listSize < 0) return errno == ENOTSUP ? 0 : errno;
    std::vector<char> names(static_cast<std::size_t>(listSize));
    const ssize_t listed = ::llistxattr(from, names.data(), names.size());
    if (listed < 0) return errno;
    std::vector<char> value;
    for (std::size_t at = 0; at < static_cast<std::size_t>(listed); at += std::strlen(&names[at]) + 1) {
        const char* name = &names[at];
        const ssize_t size = ::lgetxattr(from, name, nullptr, 0);
        if (size < 0) return errno;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t copied = ::lgetxattr(from, name, value.data(), value.size());
        if (copied < 0) return errno;
        if (::fsetxattr(to, name, value.data(), static_cast<std::size_t>(copied), 0) != 0 && errno != EPERM &&
            errno != EACCES && errno != ENOTSUP) {
            return errno;
        }
    }
    return 0;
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
        if (const int error = KeepOwnerAndMode(temporary.fd(), *old)) return refused(error);
        if (const int error = CopyExtendedAttributes(path, temporary.fd())) return refused(error);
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

}  // namespace

OutputResult WriteOutputFile(const char* path, const OutputSpan* spans, int spanCount, const OutputOptions& options) {
    if (!path || !*path || spanCount < 0 || (spanCount > 0 && !spans)) {
        return Result(OutputStatus::NotWritten, EINVAL, false);
    }
    if (std::strcmp(path, "-") == 0) return WriteStream(STDOUT_FILENO, spans, spanCount);

    struct stat named;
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
