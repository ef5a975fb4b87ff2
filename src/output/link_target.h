// Where a path that may be a symbolic link finally points (POSIX).
#ifndef PDF417_OUTPUT_LINK_TARGET_H
#define PDF417_OUTPUT_LINK_TARGET_H

#include <climits>

namespace pdf417 {

// Follows symbolic links in the last component of `path` until it names no
// link: an existing file or one to create. Folders on the way are left to
// the kernel. Returns 0 or an errno (ELOOP, ENAMETOOLONG, or what readlink
// reports).
int ResolveLinks(const char* path, char (&resolved)[PATH_MAX]);

// Splits `path` into its folder ("." when it has none) and its last
// component, which points into `path`. EISDIR when that names no file
// (empty, "." or ".."), ENAMETOOLONG when it is too long for a name.
int SplitFolder(const char* path, char (&folder)[PATH_MAX], const char*& name);

}  // namespace pdf417

#endif
