// The new content of a file before it replaces the old one (POSIX).
#ifndef PDF417_OUTPUT_TEMPORARY_FILE_H
#define PDF417_OUTPUT_TEMPORARY_FILE_H

#include "output/descriptor.h"

#include <csignal>
#include <cstddef>

namespace pdf417 {

// Gives the open file `fd` the name `name` in the folder `folderFd` (or
// AT_FDCWD), failing with EEXIST rather than replace anything there.
// Returns 0 or the errno.
int LinkDescriptor(int fd, int folderFd, const char* name);

// A file in a given folder that becomes another name in it, or vanishes.
// Unnamed (O_TMPFILE) where the file system allows, so that nothing can be
// left behind; it gets a name only for the instant before the rename, with
// the terminating signals held back. Elsewhere it is named from the start
// and a signal handler removes it (pending_removal.h). Whatever has not been
// renamed is removed when the object goes.
class TemporaryFile {
public:
    explicit TemporaryFile(int folderFd) : folderFd_(folderFd) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Discard(); }

    // Creates the file with the mode the shell's `>` gives a new file.
    // Returns 0 or the errno.
    int Create();
    int fd() const { return file_.get(); }
    // Closes the file and renames it over `target` in the same folder.
    // Returns 0 or the errno; on failure the file is removed.
    int Replace(const char* target);

private:
    static constexpr std::size_t kNameSize = 24;  // ".pdf417-" and 12 hexadecimal digits

    int GiveName();
    void HoldSignals();
    void ReleaseSignals();
    void Discard();

    int folderFd_;
    Descriptor file_;
    char name_[kNameSize] = {};
    bool named_ = false;
    bool armed_ = false;
    bool held_ = false;
    sigset_t previousMask_ {};
};

}  // namespace pdf417

#endif
