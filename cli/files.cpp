#include "files.h"

#include <pdf417/output_file.hpp>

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

std::string WriteOutput(const std::string& path, const std::string& content, const OutputOptions& options) {
    const OutputSpan span = {content.data(), content.size()};
    const OutputResult result = WriteOutputFile(path.c_str(), &span, 1, options);
    switch (result.status) {
        case OutputStatus::Written: return "";
        case OutputStatus::NotWritten:
            if (result.error == EEXIST && options.keepExisting) return "the file exists and --no-clobber keeps it";
            return std::strerror(result.error);
        case OutputStatus::Incomplete: break;
    }
    return std::string(std::strerror(result.error)) + "; the file may be incomplete";
}

std::string SyncFileSystemOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Reason();
    const bool synced = ::syncfs(fd) == 0;
    const std::string reason = synced ? "" : Reason();
    ::close(fd);
    return reason;
}

}  // namespace pdf417::cli
