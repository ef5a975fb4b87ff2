#include "output/temporary_file.h"

#include "output/pending_removal.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace pdf417 {

namespace {

constexpr int kNameAttempts = 100;

void MakeTemporaryName(char* name, std::size_t size) {
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) * 0x9E3779B97F4A7C15ull ^
                                         static_cast<unsigned long long>(::getpid()) << 20;
        for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(mixed >> (8 * i));
    }
    // Short and fixed in length, so that a target name of any length fits.
    std::snprintf(name, size, ".pdf417-%02x%02x%02x%02x%02x%02x", bytes[0], bytes[1], bytes[2], bytes[3],
                  bytes[4], bytes[5]);
}

}  // namespace

int LinkDescriptor(int fd, int folderFd, const char* name) {
    // Linking the descriptor itself needs a privilege on older kernels, and
    // fails with ENOENT without it; its /proc name does not.
    if (::linkat(fd, "", folderFd, name, AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT) return errno;
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, self, folderFd, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int TemporaryFile::Create() {
    // A replaced file's mode is set afterwards.
    file_.Reset(::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file_.get() >= 0) return 0;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    HoldSignals();
    for (int attempt = 0; attempt < kNameAttempts && file_.get() < 0; ++attempt) {
        MakeTemporaryName(name_, sizeof name_);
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

int TemporaryFile::Replace(const char* target) {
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

int TemporaryFile::GiveName() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        MakeTemporaryName(name_, sizeof name_);
        const int error = LinkDescriptor(file_.get(), folderFd_, name_);
        if (error == 0) {
            named_ = true;
            return 0;
        }
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

void TemporaryFile::HoldSignals() {
    if (held_) return;
    BlockTerminatingSignals(previousMask_);
    held_ = true;
}

void TemporaryFile::ReleaseSignals() {
    if (!held_) return;
    RestoreSignalMask(previousMask_);
    held_ = false;
}

void TemporaryFile::Discard() {
    if (named_ || armed_) HoldSignals();
    if (named_) ::unlinkat(folderFd_, name_, 0);
    named_ = false;
    if (armed_) DisarmPendingRemoval();
    armed_ = false;
    ReleaseSignals();
}

}  // namespace pdf417
