// The tool's messages and printed output, written straight to descriptors 2
// and 1. The tool uses no C++ streams: a process that never sets them up
// starts faster, and most of its runs are short.
#ifndef PDF417_CLI_CONSOLE_H
#define PDF417_CLI_CONSOLE_H

#include <string_view>

namespace pdf417::cli {

// Writes all of `text` to standard error; failures are ignored, as there is
// nowhere left to report them.
void PrintError(std::string_view text);

// Writes all of `text` to standard output; false if any of it could not be
// written (a full disk, a closed descriptor).
bool PrintOutput(std::string_view text);

// The tool's exit statuses.
inline constexpr int kExitWritten = 0;   // every output written
inline constexpr int kExitNotBuilt = 1;  // a symbol could not be built
inline constexpr int kExitUsage = 2;     // bad usage, an unreadable input or an unwritable output

// "pdf417: REASON" on standard error; returns `status`.
int Fail(int status, std::string_view reason);

// The same for bad usage, with the way to the help; returns kExitUsage.
int UsageError(std::string_view reason);

}  // namespace pdf417::cli

#endif
