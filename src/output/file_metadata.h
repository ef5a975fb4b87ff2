// Giving a new file the metadata of the file it replaces (POSIX).
#ifndef PDF417_OUTPUT_FILE_METADATA_H
#define PDF417_OUTPUT_FILE_METADATA_H

#include <sys/stat.h>

namespace pdf417 {

// Gives the open file `to` the mode of `old` always, and its owner, group
// and extended attributes (access control lists, security labels, user
// attributes; read from the file at `oldPath`) where the caller may set
// them. Returns 0 or the errno of a failure other than a refused permission.
int CopyMetadata(const char* oldPath, const struct stat& old, int to);

}  // namespace pdf417

#endif
