#include "output/file_metadata.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace pdf417 {

namespace {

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

}  // namespace

int CopyMetadata(const char* oldPath, const struct stat& old, int to) {
    if (const int error = KeepOwnerAndMode(to, old)) return error;
    return CopyExtendedAttributes(oldPath, to);
}

}  // namespace pdf417
