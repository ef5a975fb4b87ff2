// The batch mode: one symbol per record of an input, each written to a file
// named from a pattern, on several threads, with memory bounded whatever
// the input's size.
#ifndef PDF417_CLI_BATCH_H
#define PDF417_CLI_BATCH_H

#include "options.h"

namespace pdf417::cli {

// Runs the batch that the options describe (options.batchPath set) and
// returns the exit status: 0 when every record was written, else the worst
// of 1 (a record's symbol could not be built) and 2 (a record could not be
// read or its output written, or bad usage).
int RunBatch(const Options& options);

}  // namespace pdf417::cli

#endif
