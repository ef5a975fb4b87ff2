/*
 * Preloaded into 32-bit Wine running under qemu-i386 (LD_PRELOAD), to make
 * its address-space reservation fast.
 *
 * Wine reserves the address space at the start of every process by probing
 * ranges with mmap(MAP_FIXED_NOREPLACE), halving a range whenever the probe
 * fails, down to 64 KiB. qemu-user 7.2 treats MAP_FIXED_NOREPLACE as a mere
 * hint: a probe of an occupied range does not fail, qemu searches the whole
 * guest address space page by page for another place, maps it there, and
 * Wine unmaps it again. With Wine's own earlier reservations in the way, a
 * process makes about 37000 such probes, about a minute of CPU time each
 * time a Wine process starts.
 *
 * This library keeps a map of the pages the process has mapped (seeded from
 * /proc/self/maps, updated by every mmap and munmap through the C library)
 * and fails a MAP_FIXED_NOREPLACE probe of a range it knows to be occupied
 * at once with EEXIST, as the kernel does. Any other probe goes to qemu as
 * before, so a mapping this map does not know about (one made inside the C
 * library) can only cost time, never be overwritten.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif

enum { kPageShift = 12, kPages = 1u << (32 - kPageShift), kWordBits = 32 };

static uint32_t mappedPages[kPages / kWordBits];
static volatile int mapLock;

static void Lock(void) { while (__atomic_test_and_set(&mapLock, __ATOMIC_ACQUIRE)) {} }
static void Unlock(void) { __atomic_clear(&mapLock, __ATOMIC_RELEASE); }

/* Pages [first, end) as a page range; end saturates at the top of the space. */
static void PageRange(uintptr_t address, size_t length, uint32_t* first, uint32_t* end) {
    uint64_t last = (uint64_t)address + length + (1u << kPageShift) - 1;
    *first = (uint32_t)(address >> kPageShift);
    *end = last >> kPageShift > kPages ? kPages : (uint32_t)(last >> kPageShift);
}

static void MarkPages(uintptr_t address, size_t length, int mapped) {
    uint32_t page, end;
    PageRange(address, length, &page, &end);
    while (page < end) {
        if (page % kWordBits == 0 && end - page >= kWordBits) {
            mappedPages[page / kWordBits] = mapped ? UINT32_MAX : 0;
            page += kWordBits;
        } else {
            uint32_t bit = 1u << (page % kWordBits);
            if (mapped) mappedPages[page / kWordBits] |= bit;
            else mappedPages[page / kWordBits] &= ~bit;
            ++page;
        }
    }
}

static int AnyPageMapped(uintptr_t address, size_t length) {
    uint32_t page, end;
    PageRange(address, length, &page, &end);
    while (page < end) {
        if (page % kWordBits == 0 && end - page >= kWordBits) {
            if (mappedPages[page / kWordBits] != 0) return 1;
            page += kWordBits;
        } else {
            if (mappedPages[page / kWordBits] & (1u << (page % kWordBits))) return 1;
            ++page;
        }
    }
    return 0;
}

/* The mappings that exist before the first call: the program, its libraries, the stack. */
__attribute__((constructor)) static void SeedFromProcessMaps(void) {
    FILE* maps = fopen("/proc/self/maps", "r");
    if (maps == NULL) return;
    unsigned long long start, end;
    char line[512];
    while (fgets(line, sizeof line, maps) != NULL) {
        if (sscanf(line, "%llx-%llx", &start, &end) == 2 && start < end && end <= (1ull << 32)) {
            MarkPages((uintptr_t)start, (size_t)(end - start), 1);
        }
    }
    fclose(maps);
}

static void* RawMap(void* address, size_t length, int protection, int flags, int fd, off64_t offset) {
    if (offset & ((1 << kPageShift) - 1)) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    return (void*)syscall(SYS_mmap2, address, length, protection, flags, fd, (unsigned long)(offset >> kPageShift));
}

void* mmap64(void* address, size_t length, int protection, int flags, int fd, off64_t offset) {
    if ((flags & MAP_FIXED_NOREPLACE) && !(flags & MAP_FIXED)) {
        Lock();
        int occupied = AnyPageMapped((uintptr_t)address, length);
        Unlock();
        if (occupied) {
            errno = EEXIST;
            return MAP_FAILED;
        }
    }
    void* result = RawMap(address, length, protection, flags, fd, offset);
    if (result != MAP_FAILED) {
        Lock();
        MarkPages((uintptr_t)result, length, 1);
        Unlock();
    }
    return result;
}

void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset) {
    return mmap64(address, length, protection, flags, fd, (off64_t)(uint32_t)offset);
}

int munmap(void* address, size_t length) {
    int result = (int)syscall(SYS_munmap, address, length);
    if (result == 0) {
        Lock();
        MarkPages((uintptr_t)address, length, 0);
        Unlock();
    }
    return result;
}
