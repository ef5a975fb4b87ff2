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

// What the handler needs, and nothing more. `armed` is read by the handler;
// the rest is written only while the signals are blocked in the writing
// thread and `inUse` keeps other threads out.
struct Slot {
    std::atomic_flag inUse = ATOMIC_FLAG_INIT;
    volatile std::sig_atomic_t armed = 0;
    int folderFd = -1;
    char name[kNameCapacity] = {};
    struct sigaction previous[kHandledCount] = {};
    bool installed[kHandledCount] = {};
};

Slot slot;

int IndexOf(int signal) {
    for (int i = 0; i < kHandledCount; ++i) {
        if (kHandledSignals[i] == signal) return i;
    }
    return -1;
}

// Async-signal-safe: unlinkat, sigaction and raise only.
extern "C" void RemoveThenResignal(int signal) {
    const int savedErrno = errno;
    if (slot.armed) {
        slot.armed = 0;
        ::unlinkat(slot.folderFd, slot.name, 0);
    }
    const int index = IndexOf(signal);
    if (index >= 0) ::sigaction(signal, &slot.previous[index], nullptr);
    // The signal is blocked while its handler runs, so it is delivered again,
    // with the previous action, as soon as this returns.
    ::raise(signal);
    errno = savedErrno;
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

bool ArmPendingRemoval(int folderFd, const char* name) {
    if (std::strlen(name) >= kNameCapacity) return false;
    if (slot.inUse.test_and_set(std::memory_order_acquire)) return false;
    slot.folderFd = folderFd;
    std::strcpy(slot.name, name);
    struct sigaction handler = {};
    handler.sa_handler = RemoveThenResignal;
    handler.sa_flags = SA_RESTART;
    sigemptyset(&handler.sa_mask);
    for (const int signal : kHandledSignals) sigaddset(&handler.sa_mask, signal);
    for (int i = 0; i < kHandledCount; ++i) {
        slot.installed[i] = false;
        if (::sigaction(kHandledSignals[i], nullptr, &slot.previous[i]) != 0) continue;
        // A process that ignores the signal (nohup) is not ended by it.
        if (slot.previous[i].sa_handler == SIG_IGN) continue;
        slot.installed[i] = ::sigaction(kHandledSignals[i], &handler, nullptr) == 0;
    }
    slot.armed = 1;
    return true;
}

void DisarmPendingRemoval() {
    slot.armed = 0;
    for (int i = 0; i < kHandledCount; ++i) {
        if (slot.installed[i]) ::sigaction(kHandledSignals[i], &slot.previous[i], nullptr);
        slot.installed[i] = false;
    }
    slot.inUse.clear(std::memory_order_release);
}

}  // namespace pdf417
