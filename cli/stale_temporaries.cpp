#include "stale_temporaries.h"

#include "console.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace pdf417::cli {

namespace {

// The owner's process ID of a temporary name, or 0 when the name is none
// of ours.
long OwnerOf(const std::string& name, bool& isFolder) {
    const std::string file = ".pdf417-";
    const std::string series = ".pdf417-series-";
    isFolder = name.rfind(series, 0) == 0;
    if (!isFolder && name.rfind(file, 0) != 0) return 0;
    const std::size_t start = isFolder ? series.size() : file.size();
    const std::size_t dash = name.find('-', start);
    if (dash == std::string::npos || dash == start) return 0;
    const std::string digits = name.substr(start, dash - start);
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
    const std::string rest = name.substr(dash + 1);
    if (isFolder ? rest.size() != 6 : (rest.size() != 12 || rest.find_first_not_of("0123456789abcdef") != std::string::npos)) {
        return 0;
    }
    return std::atol(digits.c_str());
}

// No process with this ID runs (in this process's view).
bool Ended(long pid) { return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

void RemoveStaleTemporaries(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    std::vector<std::pair<std::string, bool>> stale;
    if (DIR* dir = ::fdopendir(::dup(folderFd))) {
        while (const dirent* entry = ::readdir(dir)) {
            bool isFolder = false;
            if (Ended(OwnerOf(entry->d_name, isFolder))) stale.emplace_back(entry->d_name, isFolder);
        }
        ::closedir(dir);
    }
    int removed = 0;
    for (const auto& [name, isFolder] : stale) {
        if (isFolder) {
            // A series folder holds plain files only.
            const int inner = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0) continue;
            if (DIR* dir = ::fdopendir(inner)) {
                std::vector<std::string> files;
                while (const dirent* entry = ::readdir(dir)) {
                    const std::string file = entry->d_name;
                    if (file != "." && file != "..") files.push_back(file);
                }
                for (const std::string& file : files) ::unlinkat(dirfd(dir), file.c_str(), 0);
                ::closedir(dir);
            } else {
                ::close(inner);
            }
        }
        removed += ::unlinkat(folderFd, name.c_str(), isFolder ? AT_REMOVEDIR : 0) == 0;
    }
    ::close(folderFd);
    if (removed > 0) {
        PrintError("pdf417: removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                   " left in " + folder + " by runs that ended without cleaning up\n");
    }
}

}  // namespace pdf417::cli
