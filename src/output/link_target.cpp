#include "output/link_target.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pdf417 {

namespace {

constexpr int kMaxLinkHops = 40;  // as many as the kernel follows itself

}  // namespace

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

}  // namespace pdf417
