// A library for LD_PRELOAD that makes one file system call fail, to prove
// what a writer leaves behind at every point where it can fail. Set in the
// environment:
//   PDF417_FAULT=FAMILY:N:ERRNO   the Nth call of FAMILY fails with ERRNO
//   PDF417_FAULT_COUNTS=FILE      at exit, write "FAMILY COUNT" lines to FILE
//   PDF417_NO_TMPFILE=1           opening with O_TMPFILE fails: EOPNOTSUPP
//   PDF417_SLOW_WRITE_MS=MS       each write sleeps MS and writes one byte
//   PDF417_PAUSE=FAMILY:MS        the first call of FAMILY waits MS first
//   PDF417_NOTIFY_FD=FD           the first slowed write or pause sends a byte to FD
//   PDF417_THREAD_LIMIT=N         pthread_create succeeds N times, then fails: EAGAIN
// FAMILY is one of the names in kFamilies. Writes and closes of descriptors
// 0 to 2 are neither counted nor failed: the driver reports through them.
#include <dlfcn.h>
#include <pthread.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

enum Family { kOpen, kWrite, kFsync, kRename, kFchmod, kFchown, kLinkat, kFallocate, kFtruncate, kClose, kFamilyCount };
constexpr const char* kFamilies[kFamilyCount] = {"open",   "write",  "fsync",     "rename",    "fchmod",
                                                 "fchown", "linkat", "fallocate", "ftruncate", "close"};

struct Config {
    int faultFamily = -1;
    long faultCall = 0;
    int faultErrno = 0;
    bool noTmpfile = false;
    long slowMs = 0;
    int pauseFamily = -1;
    long pauseMs = 0;
    int notifyFd = -1;
    const char* countsPath = nullptr;
    long threadLimit = -1;
};

Config config;
std::atomic<long> counts[kFamilyCount];
std::atomic<bool> notified {false};

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void ReadConfig() {
    if (const char* fault = std::getenv("PDF417_FAULT")) {
        char family[32] = {};
        long call = 0;
        int error = 0;
        if (std::sscanf(fault, "%31[a-z]:%ld:%d", family, &call, &error) == 3) {
            for (int i = 0; i < kFamilyCount; ++i) {
                if (std::strcmp(family, kFamilies[i]) == 0) config.faultFamily = i;
            }
            config.faultCall = call;
            config.faultErrno = error;
        }
    }
    if (const char* pause = std::getenv("PDF417_PAUSE")) {
        char family[32] = {};
        if (std::sscanf(pause, "%31[a-z]:%ld", family, &config.pauseMs) == 2) {
            for (int i = 0; i < kFamilyCount; ++i) {
                if (std::strcmp(family, kFamilies[i]) == 0) config.pauseFamily = i;
            }
        }
    }
    config.noTmpfile = std::getenv("PDF417_NO_TMPFILE") != nullptr;
    if (const char* slow = std::getenv("PDF417_SLOW_WRITE_MS")) config.slowMs = std::atol(slow);
    if (const char* fd = std::getenv("PDF417_NOTIFY_FD")) config.notifyFd = std::atoi(fd);
    config.countsPath = std::getenv("PDF417_FAULT_COUNTS");
    if (const char* limit = std::getenv("PDF417_THREAD_LIMIT")) config.threadLimit = std::atol(limit);
}

__attribute__((destructor)) void WriteCounts() {
    if (!config.countsPath) return;
    const int fd = Real<int (*)(const char*, int, ...)>("open")(config.countsPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    char line[64];
    for (int i = 0; i < kFamilyCount; ++i) {
        const int length = std::snprintf(line, sizeof line, "%s %ld\n", kFamilies[i], counts[i].load());
        if (Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, line, static_cast<size_t>(length)) < 0) break;
    }
    Real<int (*)(int)>("close")(fd);
}

// Tells the test, once, that the moment to act has come.
void Notify() {
    if (config.notifyFd >= 0 && !notified.exchange(true)) {
        const char byte = 'w';
        Real<ssize_t (*)(int, const void*, size_t)>("write")(config.notifyFd, &byte, 1);
        Real<int (*)(int)>("close")(config.notifyFd);
    }
}

void Sleep(long ms) {
    const timespec pause {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&pause, nullptr);
}

// Counts the call, pausing before the first of a family when told to; true
// when it is the one to fail (errno is then set).
bool Fails(Family family) {
    const long call = ++counts[family];
    if (family == config.pauseFamily && call == 1) {
        Notify();
        Sleep(config.pauseMs);
    }
    if (family != config.faultFamily || call != config.faultCall) return false;
    errno = config.faultErrno;
    return true;
}

// Slows a write to a file and makes it short.
void SlowDown() {
    Notify();
    Sleep(config.slowMs);
}

mode_t ModeArgument(int flags, va_list arguments) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

int OpenAt(const char* symbol, int folder, const char* path, int flags, mode_t mode) {
    if (Fails(kOpen)) return -1;
    if (config.noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return Real<int (*)(int, const char*, int, ...)>(symbol)(folder, path, flags, mode);
}

ssize_t Write(int fd, const void* data, size_t size) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (fd <= 2) return real(fd, data, size);
    if (Fails(kWrite)) return -1;
    if (config.slowMs > 0) {
        SlowDown();
        if (size > 1) size = 1;
    }
    return real(fd, data, size);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenAt("openat", AT_FDCWD, path, flags, mode);
}
int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenAt("openat", AT_FDCWD, path, flags, mode);
}
int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenAt("openat", folder, path, flags, mode);
}
int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenAt("openat", folder, path, flags, mode);
}
int __open_2(const char* path, int flags) { return OpenAt("openat", AT_FDCWD, path, flags, 0); }
int __openat_2(int folder, const char* path, int flags) { return OpenAt("openat", folder, path, flags, 0); }

ssize_t write(int fd, const void* data, size_t size) { return Write(fd, data, size); }
ssize_t writev(int fd, const iovec* vectors, int count) {
    static const auto real = Real<ssize_t (*)(int, const iovec*, int)>("writev");
    if (fd <= 2) return real(fd, vectors, count);
    if (config.slowMs > 0) {
        for (int i = 0; i < count; ++i) {
            if (vectors[i].iov_len > 0) return Write(fd, vectors[i].iov_base, 1);
        }
    }
    if (Fails(kWrite)) return -1;
    return real(fd, vectors, count);
}
ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    if (fd > 2 && Fails(kWrite)) return -1;
    return Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, data, size, offset);
}

int fsync(int fd) { return Fails(kFsync) ? -1 : Real<int (*)(int)>("fsync")(fd); }
int fdatasync(int fd) { return Fails(kFsync) ? -1 : Real<int (*)(int)>("fdatasync")(fd); }

int rename(const char* from, const char* to) {
    return Fails(kRename) ? -1 : Real<int (*)(const char*, const char*)>("rename")(from, to);
}
int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    using Function = int (*)(int, const char*, int, const char*);
    return Fails(kRename) ? -1 : Real<Function>("renameat")(fromFolder, from, toFolder, to);
}
int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    return Fails(kRename) ? -1
                          : Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(
                                fromFolder, from, toFolder, to, flags);
}

int fchmod(int fd, mode_t mode) { return Fails(kFchmod) ? -1 : Real<int (*)(int, mode_t)>("fchmod")(fd, mode); }
int fchown(int fd, uid_t owner, gid_t group) {
    return Fails(kFchown) ? -1 : Real<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    return Fails(kLinkat) ? -1
                          : Real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from, toFolder,
                                                                                            to, flags);
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
    return Fails(kFallocate) ? -1 : Real<int (*)(int, int, off_t, off_t)>("fallocate")(fd, mode, offset, length);
}
// The large-file variants take 64-bit offsets even in a 32-bit process.
int fallocate64(int fd, int mode, off64_t offset, off64_t length) {
    return Fails(kFallocate) ? -1 : Real<int (*)(int, int, off64_t, off64_t)>("fallocate64")(fd, mode, offset, length);
}

int ftruncate(int fd, off_t length) {
    return Fails(kFtruncate) ? -1 : Real<int (*)(int, off_t)>("ftruncate")(fd, length);
}
int ftruncate64(int fd, off64_t length) {
    return Fails(kFtruncate) ? -1 : Real<int (*)(int, off64_t)>("ftruncate64")(fd, length);
}

// A failing close still closes: that is what the kernel does.
int close(int fd) {
    const int closed = Real<int (*)(int)>("close")(fd);
    if (fd > 2 && Fails(kClose)) return -1;
    return closed;
}

}  // extern "C"

// Threads, as a limit of processes or memory would refuse them.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    static std::atomic<long> created {0};
    if (config.threadLimit >= 0 && created.fetch_add(1) >= config.threadLimit) return EAGAIN;
    return Real<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create")(
        thread, attributes, start, argument);
}
