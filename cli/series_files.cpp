/*
 * Writes a series of files into a temporary folder beside their destination and moves them into
 * place together at the end. Begin comes first, then Append for each piece of content, then
 * Commit. When one of them fails it returns a reason and leaves the temporary files for Discard to
 * remove; an empty string means success. The list of names built by Append drives both the moves
 * and the clean-up.
 */
#include "series_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf417::cli {

namespace {

// Call it before anything else can change errno.
std::string Reason() { return std::strerror(errno); }

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "a/b.png" gives "a", "/b.png" gives "/" and "b.png" gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string SeriesFiles::Begin(const std::string& target) {
    folder_ = FolderOf(target);
    folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) return Reason();
    // The owner's process ID in the name says whose it is.
    std::string pattern = folder_ + "/.pdf417-series-" + std::to_string(::getpid()) + "-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern then holds the real name. Being inside the
    // target's folder, the files can be renamed or linked without crossing file systems.
    if (::mkdtemp(pattern.data()) == nullptr) return Reason();
    temporary_ = NameOf(pattern);
    temporaryFd_ = ::openat(folderFd_, temporary_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (temporaryFd_ < 0) return Reason();
    return "";
}

std::string SeriesFiles::Append(const std::string& path, const std::string& content) {
    const std::string name = NameOf(path);
    // Pieces of one file must follow each other: returning to an earlier name would fail, as
    // O_EXCL refuses a file that exists.
    if (current_ < 0 || name != currentName_) {
        if (std::string error = CloseCurrent(); !error.empty()) return error;
        current_ = ::openat(temporaryFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (current_ < 0) return Reason();
        currentName_ = name;
        names_ += name;
        // A file name cannot contain a NUL, so it can end each entry of the list.
        names_ += '\0';
    }
    // A write may take only part of the content; the loop goes on from there.
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t n = ::write(current_, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? Reason() : "nothing written";
        done += static_cast<std::size_t>(n);
    }
    return "";
}

std::string SeriesFiles::CloseCurrent() {
    if (current_ < 0) return "";
    const int fd = current_;
    // Cleared before the close, so that a failed close is not tried again on the same descriptor.
    current_ = -1;
    return ::close(fd) == 0 ? "" : Reason();
}

std::string SeriesFiles::Commit(bool keepExisting, bool (*isStale)(const std::string&, const void*),
                                const void* context) {
    if (std::string error = CloseCurrent(); !error.empty()) return error;
    // One sync for the whole series: every file is on the disk before any
    // takes the place of an older one.
    if (::syncfs(folderFd_) != 0) return Reason();
    std::set<std::string> written;
    for (std::size_t at = 0; at < names_.size();) {
        const std::string name(names_.c_str() + at);
        at += name.size() + 1;
        // linkat fails if the name exists, where renameat would replace the file. A link leaves
        // the temporary name behind, which Discard removes.
        const int moved = keepExisting ? ::linkat(temporaryFd_, name.c_str(), folderFd_, name.c_str(), 0)
                                       : ::renameat(temporaryFd_, name.c_str(), folderFd_, name.c_str());
        if (moved != 0) {
            // Taken before the unlinks below, which may change errno.
            const std::string reason = keepExisting && errno == EEXIST
                                           ? "the file exists and --no-clobber keeps it"
                                           : Reason();
            // Linked names are new files of this series: none is kept.
            if (keepExisting) {
                for (const std::string& linked : written) ::unlinkat(folderFd_, linked.c_str(), 0);
            }
            return folder_ + "/" + name + ": " + reason;
        }
        written.insert(name);
    }
    if (isStale != nullptr) {
        // closedir also closes the descriptor it was given; the duplicate keeps folderFd_ open for
        // Discard.
        if (DIR* dir = ::fdopendir(::dup(folderFd_))) {
            std::vector<std::string> stale;
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (!written.count(name) && isStale(name, context)) stale.push_back(name);
            }
            ::closedir(dir);
            // Removed only after the listing has ended, so that it is not changed while being
            // read.
            for (const std::string& name : stale) ::unlinkat(folderFd_, name.c_str(), 0);
        }
    }
    Discard();
    return "";
}

// Ends both a committed and an abandoned series. Names already renamed are gone from the temporary
// folder, and their failed unlinks are ignored. The folder must be empty before it can be removed.
void SeriesFiles::Discard() {
    CloseCurrent();
    if (temporaryFd_ >= 0) {
        for (std::size_t at = 0; at < names_.size();) {
            const char* name = names_.c_str() + at;
            ::unlinkat(temporaryFd_, name, 0);
            at += std::strlen(name) + 1;
        }
        ::close(temporaryFd_);
        temporaryFd_ = -1;
    }
    if (!temporary_.empty()) ::unlinkat(folderFd_, temporary_.c_str(), AT_REMOVEDIR);
    temporary_.clear();
    names_.clear();
    if (folderFd_ >= 0) {
        // The renames and removals are on the disk too.
        ::fsync(folderFd_);
        ::close(folderFd_);
    }
    // With the fields reset, a second call does nothing.
    folderFd_ = -1;
}

}  // namespace pdf417::cli
