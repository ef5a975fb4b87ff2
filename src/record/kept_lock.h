// The lock around the bitmap that the record interface keeps for the whole
// process: drawing, writing, releasing and reading it take turns.
#ifndef PDF417_RECORD_KEPT_LOCK_H
#define PDF417_RECORD_KEPT_LOCK_H

namespace pdf417 {

class KeptBitmapLock {
public:
    KeptBitmapLock();
    ~KeptBitmapLock();
    KeptBitmapLock(const KeptBitmapLock&) = delete;
    KeptBitmapLock& operator=(const KeptBitmapLock&) = delete;
};

}  // namespace pdf417

#endif
