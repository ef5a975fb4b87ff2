#include "record/kept_lock.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <mutex>
#endif

namespace pdf417 {

namespace {

#if defined(_WIN32)
// A slim lock needs no set-up, so it works from the DLL's first call on.
SRWLOCK keptLock = SRWLOCK_INIT;
#else
std::mutex keptLock;
#endif

}  // namespace

#if defined(_WIN32)
KeptBitmapLock::KeptBitmapLock() { AcquireSRWLockExclusive(&keptLock); }
KeptBitmapLock::~KeptBitmapLock() { ReleaseSRWLockExclusive(&keptLock); }
#else
KeptBitmapLock::KeptBitmapLock() { keptLock.lock(); }
KeptBitmapLock::~KeptBitmapLock() { keptLock.unlock(); }
#endif

}  // namespace pdf417
