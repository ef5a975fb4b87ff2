#include "output/pending_removal.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace pdf417 {

namespace {

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kHandledCount = sizeof kHandledSignals / sizeof kHandledSignals[0];
constexpr std::size_t kNameCapacity = 64;
constexpr int kSlots = 64;

// One pending name. `state` is what the handler reads: a slot is claimed
// (kClaimed) while its name is written, and kArmed once it is whole.
enum : int { kFree = 0, kClaimed = 1, kArmed = 2 };
struct Slot {
    std::atomic<int> state{kFree};
    int folderFd = -1;
    char name[kNameCapacity] = {};
};

// The handler, installed while any slot is armed. `installLock` keeps two
// threads from installing or removing it at once.
struct Handler {
    std::atomic_flag installLock = ATOMIC_FLAG_INIT;
    int armed = 0;  // slots armed, under installLock
    struct sigaction previous[kHandledCount] = {};
    bool installed[kHandledCount] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' state");

Slot slots[kSlots];
Handler handler;

int IndexOf(int signal) {
    for (int i = 0; i < kHandledCount; ++i) {
        if (kHandledSignals[i] == signal) return i;
    }
    return -1;
}

// Async-signal-safe: lock-free atomics, unlinkat, sigaction and raise only.
extern "C" void RemoveThenResignal(int signal) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        int armed = kArmed;
        if (slot.state.compare_exchange_strong(armed, kClaimed)) ::unlinkat(slot.folderFd, slot.name, 0);
    }
    const int index = IndexOf(signal);
    if (index >= 0) ::sigaction(signal, &handler.previous[index], nullptr);
    // The signal is blocked while its handler runs, so it is delivered again,
    // with the previous action, as soon as this returns.
    ::raise(signal);
    errno = savedErrno;
}

void Lock() {
    while (handler.installLock.test_and_set(std::memory_order_acquire)) {
    }
}

void Unlock() { handler.installLock.clear(std::memory_order_release); }

void Install() {
    struct sigaction action = {};
    action.sa_handler = RemoveThenResignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kHandledSignals) sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < kHandledCount; ++i) {
        handler.installed[i] = false;
        if (::sigaction(kHandledSignals[i], nullptr, &handler.previous[i]) != 0) continue;
        // A process that ignores the signal (nohup) is not ended by it.
        if (handler.previous[i].sa_handler == SIG_IGN) continue;
        handler.installed[i] = ::sigaction(kHandledSignals[i], &action, nullptr) == 0;
    }
}

void Uninstall() {
    for (int i = 0; i < kHandledCount; ++i) {
        if (handler.installed[i]) ::sigaction(kHandledSignals[i], &handler.previous[i], nullptr);
        handler.installed[i] = false;
    }
}

}  // namespace

void BlockTerminatingSignals(sigset_t& previousMask) {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : kHandledSignals) sigaddset(&blocked, signal);
    sigaddset(&blocked, SIGQUIT);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);
}

void RestoreSignalMask(const sigset_t& previousMask) { ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr); }

int ArmPendingRemoval(int folderFd, const char* name) {
    if (std::strlen(name) >= kNameCapacity) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int free = kFree;
        if (!slots[i].state.compare_exchange_strong(free, kClaimed, std::memory_order_acquire)) continue;
        slots[i].folderFd = folderFd;
        std::strcpy(slots[i].name, name);
        Lock();
        if (handler.armed++ == 0) Install();
        slots[i].state.store(kArmed, std::memory_order_release);
        Unlock();
        return i;
    }
    return -1;
}

void DisarmPendingRemoval(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    Lock();
    slots[slot].state.store(kClaimed, std::memory_order_relaxed);
    if (--handler.armed == 0) Uninstall();
    Unlock();
    slots[slot].state.store(kFree, std::memory_order_release);
}

}  // namespace pdf417
