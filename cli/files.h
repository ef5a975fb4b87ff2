// Reading the input and writing the output without leaving partial files.
#ifndef PDF417_CLI_FILES_H
#define PDF417_CLI_FILES_H

#include <cstdint>
#include <string>

namespace pdf417::cli {

// Input, and each record of a batch, is read no further than this, so that
// an endless input ends; a symbol holds far less (pdf417::kMaxDataBytes).
inline constexpr std::size_t kMaxInputBytes = 6999;

// Reads a file ("-" is standard input) to its end, or until more than
// `limit` bytes have been read: an endless input such as /dev/zero ends too.
// Returns an empty string on success, otherwise the reason it could not be read.
std::string ReadInput(const std::string& path, std::string& content, std::size_t limit = SIZE_MAX);

// Writes `content` to `path` ("-" is standard output) through the library's
// output writer, synced to the disk: a regular file is replaced atomically
// through links keeping its metadata, streams are written in place (see
// pdf417/output_file.hpp). Returns an empty string on success, otherwise the
// reason.
// A batch passes sync false and syncs the file system once at its end.
std::string WriteOutput(const std::string& path, const std::string& content, bool sync = true);

// Flushes the file system that holds `path`'s folder to the disk; returns an
// empty string on success, otherwise the reason.
std::string SyncFileSystemOf(const std::string& path);

}  // namespace pdf417::cli

#endif
