// Writing an output file so that a failure never costs the user the file
// that was there before (POSIX only). The tool writes every output through
// it, and so does the record interface's PDF417Encode2File; hosts may use it
// for the PNG, SVG and BMP bytes of pdf417/render.hpp.
#ifndef PDF417_OUTPUT_FILE_HPP
#define PDF417_OUTPUT_FILE_HPP

#include <pdf417/export.h>

#include <cstddef>

namespace pdf417 {

struct OutputSpan {
    const void* data;
    std::size_t size;
};

enum class OutputStatus {
    Written,     // every byte is in place (and on disk, when syncing)
    NotWritten,  // nothing changed: an old file keeps its content and metadata
    Incomplete,  // a write in place, or the final sync of the folder, failed:
                 // the output may be incomplete or may not survive a crash
};

struct OutputResult {
    OutputStatus status;
    int error;     // errno of the failure; 0 when written
    bool inPlace;  // written into the existing file or stream, not replaced
};

struct OutputOptions {
    // Flush the file and its folder to the disk before reporting Written.
    // Hosts writing many files in a loop may turn this off and accept that a
    // machine crash can lose the newest files.
    bool syncToDisk = true;
    // Never replace or overwrite an existing file: a path that names one is
    // NotWritten with EEXIST. The new file gets its name in one step that
    // fails if the name exists by then, so no writer that appears between
    // the check and the write is overwritten. Streams and devices are
    // written as usual.
    bool keepExisting = false;
};

// Writes the spans, in order, as the whole content of `path`.
//
// - "-", and any path naming the open file of the caller's standard output
//   or standard error (/dev/stdout, /dev/fd/1, or the file they were
//   redirected to), is written through descriptor 1 or 2 as inherited:
//   never truncated, never reopened.
// - A device, FIFO or socket is opened and written without truncating.
// - A regular file, or a missing one, is replaced atomically: symbolic links
//   are followed to their final target (a dangling link creates its target),
//   the content goes to an unnamed temporary file in the target's folder,
//   which takes the old file's mode, owner, group and extended attributes
//   (access control lists, labels; owner, group and attributes only where
//   the caller may set them), is synced, and is renamed over the
//   target; the folder is synced last. A reader sees the old file or the
//   new one, never a mix. A missing file, when not syncing, is written
//   unnamed and linked under its name in one step (one that appears in
//   the meantime is replaced as above).
// - A target the caller could not open for writing (as the shell's `>`
//   would) is refused with EACCES or whatever open reports.
// - A file with several hard links is written in place, so that every name
//   sees the new content: space is reserved first, so a full disk changes
//   nothing; an I/O error midway leaves it Incomplete. The file is locked
//   (flock) while it is written, so that two writers of it, in any of its
//   names, leave the whole content of one of them.
// - Where the replacement cannot be made but `>` would work (a folder the
//   caller cannot write, another user's file in a sticky folder, a file that
//   is a mount point), the file is written in place the same way.
//
// On NotWritten nothing is left behind: no temporary file, the old file as
// it was. Signals: the temporary file has no name until the instant before
// the rename, during which SIGINT, SIGTERM, SIGHUP and SIGQUIT are held
// back in the calling thread. Where the file system cannot make unnamed
// files, a named one is used, and handlers for SIGINT, SIGTERM and SIGHUP
// remove it before the signal takes its previous course.
PDF417_EXPORT OutputResult WriteOutputFile(const char* path, const OutputSpan* spans, int spanCount,
                             const OutputOptions& options);

}  // namespace pdf417

#endif
