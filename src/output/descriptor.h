// A file descriptor that is closed when it goes out of scope.
#ifndef PDF417_OUTPUT_DESCRIPTOR_H
#define PDF417_OUTPUT_DESCRIPTOR_H

#include <cerrno>
#include <unistd.h>

namespace pdf417 {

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

}  // namespace pdf417

#endif
