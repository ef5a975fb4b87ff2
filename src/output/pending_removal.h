// Removing a named temporary file when SIGINT, SIGTERM or SIGHUP ends the
// process before the file could be renamed or removed (POSIX).
#ifndef PDF417_OUTPUT_PENDING_REMOVAL_H
#define PDF417_OUTPUT_PENDING_REMOVAL_H

#include <csignal>

namespace pdf417 {

// Holds back SIGINT, SIGTERM, SIGHUP and SIGQUIT in the calling thread.
void BlockTerminatingSignals(sigset_t& previousMask);
void RestoreSignalMask(const sigset_t& previousMask);

// While armed, a handler for SIGINT, SIGTERM and SIGHUP removes `name` in
// the folder `folderFd`, puts back the signal's previous action and raises
// the signal again, so the process ends (or the host's handler runs) as it
// would have. Signals the process ignores are left ignored.
//
// A signal handler can reach only process-wide data, so one slot for one
// pending name is kept for the whole process: the only mutable global state
// in the library. When another thread holds the slot, Arm returns false and
// the caller must keep the signals blocked while its file has a name.
//
// Call both with the signals blocked (BlockTerminatingSignals): Arm right
// after the file was created, Disarm after it was renamed or removed.
bool ArmPendingRemoval(int folderFd, const char* name);
void DisarmPendingRemoval();

}  // namespace pdf417

#endif
