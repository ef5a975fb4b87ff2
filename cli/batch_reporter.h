// The batch's standard error: each failed or warned record's line, the
// progress line on a terminal, and the worst status for the exit.
#ifndef PDF417_CLI_BATCH_REPORTER_H
#define PDF417_CLI_BATCH_REPORTER_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace pdf417::cli {

// Shared by the workers; every method may be called from any thread.
class Reporter {
public:
    // `unit` names a record in its lines: "line" or "record".
    Reporter(bool progress, std::uint64_t totalBytes, const char* unit)
        : progress_(progress), totalBytes_(totalBytes), unit_(unit), start_(Clock::now()) {}

    void Fail(long number, const std::string& reason, int status) { Report(number, reason, status); }
    void Warn(long number, const std::string& message) { Report(number, message, 0); }
    void Done() { done_.fetch_add(1, std::memory_order_relaxed); }

    // Redraws the progress line when it is due: not in the first second, so
    // that short batches stay quiet, then ten times a second. The final one
    // ends a line that was drawn.
    void Tick(std::uint64_t consumedBytes, bool final = false);

    int Worst() const { return worst_; }
    bool Shows() const { return progress_; }

private:
    using Clock = std::chrono::steady_clock;

    std::string ProgressLine(std::uint64_t consumedBytes, double elapsed) const;
    // A record's line on standard error; `status` 0 for a warning.
    void Report(long number, const std::string& text, int status);

    bool progress_;
    std::uint64_t totalBytes_;
    const char* unit_;
    Clock::time_point start_;
    std::mutex mutex_;
    std::atomic<long> done_{0};
    double lastDraw_ = 0;
    bool drawn_ = false;
    int worst_ = 0;
};

// Draws the progress line from a thread of its own, so that it moves while
// the reader waits for room in the queue and after the input has ended.
// Does nothing when the reporter shows no progress.
class ProgressTicker {
public:
    explicit ProgressTicker(Reporter& reporter);
    ~ProgressTicker() { Stop(); }

    // The bytes of the input read so far, from the reading thread.
    void Consumed(std::uint64_t bytes) { consumed_.store(bytes, std::memory_order_relaxed); }

    // Stops the thread and draws the final line.
    void Stop();

private:
    Reporter& reporter_;
    std::atomic<std::uint64_t> consumed_{0};
    std::atomic<bool> finished_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool stopped_ = false;
};

}  // namespace pdf417::cli

#endif
