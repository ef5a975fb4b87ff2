#include "files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf417::cli {

namespace {

std::string Reason() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string WriteInPlace(const std::string& path, const std::string& content) {
    const int fd = path == "-" ? STDOUT_FILENO : ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return Reason();
    bool ok = WriteAll(fd, content);
    std::string reason = ok ? "" : Reason();
    if (fd != STDOUT_FILENO && ::close(fd) != 0 && ok) {
        ok = false;
        reason = Reason();
    }
    return reason;
}

mode_t CreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string ReadInput(const std::string& path, std::string& content, std::size_t limit) {
    const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Reason();
    content.clear();
    char buffer[65536];
    std::string reason;
    while (content.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = Reason();
            break;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    if (fd != STDIN_FILENO) ::close(fd);
    return reason;
}

std::string WriteOutput(const std::string& path, const std::string& content) {
    struct stat existing;
    if (path == "-" || (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))) {
        return WriteInPlace(path, content);
    }
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return Reason();
    bool ok = WriteAll(fd, content) && ::fchmod(fd, CreationMode()) == 0;
    std::string reason = ok ? "" : Reason();
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = Reason();
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = Reason();
    }
    if (!ok) ::unlink(temporary.c_str());
    return reason;
}


}  // namespace pdf417::cli
