#include "console.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace pdf417::cli {

namespace {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

void PrintError(std::string_view text) { WriteAll(STDERR_FILENO, text); }

bool PrintOutput(std::string_view text) { return WriteAll(STDOUT_FILENO, text); }

int Fail(int status, std::string_view reason) {
    PrintError("pdf417: " + std::string(reason) + "\n");
    return status;
}

int UsageError(std::string_view reason) {
    PrintError("pdf417: " + std::string(reason) + "\nTry 'pdf417 --help'.\n");
    return kExitUsage;
}

}  // namespace pdf417::cli
