// Temporary files that a killed run of the tool left behind (kill -9 gives
// no chance to remove them): their names carry the owner's process ID, and
// one whose owner no longer runs is provably stale.
#ifndef PDF417_CLI_STALE_TEMPORARIES_H
#define PDF417_CLI_STALE_TEMPORARIES_H

#include <string>

namespace pdf417::cli {

// Removes from the folder of `path` the temporary files (".pdf417-PID-HEX")
// and series folders (".pdf417-series-PID-XXXXXX") of processes that no
// longer run, and says on standard error how many it removed.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace pdf417::cli

#endif
