#include "batch_reporter.h"

#include "console.h"

#include <algorithm>
#include <cstdio>

namespace pdf417::cli {

std::string Reporter::ProgressLine(std::uint64_t consumedBytes, double elapsed) const {
    const long done = done_.load(std::memory_order_relaxed);
    char line[160];
    const double rate = elapsed > 0 ? done / elapsed : 0;
    if (totalBytes_ > 0) {
        const double fraction = std::min(1.0, static_cast<double>(consumedBytes) / static_cast<double>(totalBytes_));
        const int filled = static_cast<int>(fraction * 24);
        const double left = fraction > 0 ? elapsed * (1 - fraction) / fraction : 0;
        std::snprintf(line, sizeof line, "\r[%.*s%.*s] %3.0f%%  %ld symbols  %.0f/s  %d:%02d left\x1b[K", filled,
                      "########################", 24 - filled, "........................", fraction * 100, done,
                      rate, static_cast<int>(left) / 60, static_cast<int>(left) % 60);
    } else {
        std::snprintf(line, sizeof line, "\r%ld symbols  %.0f/s\x1b[K", done, rate);
    }
    return line;
}

void Reporter::Tick(std::uint64_t consumedBytes, bool final) {
    if (!progress_) return;
    std::lock_guard lock(mutex_);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    if (!final && (elapsed < 1.0 || elapsed - lastDraw_ < 0.1)) return;
    if (final && !drawn_) return;
    lastDraw_ = elapsed;
    PrintError(ProgressLine(consumedBytes, elapsed) + (final ? "\n" : ""));
    drawn_ = !final;
}

void Reporter::Report(long number, const std::string& text, int status) {
    std::lock_guard lock(mutex_);
    if (drawn_) PrintError("\r\x1b[K");  // the progress line gives way
    PrintError("pdf417: " + std::string(unit_) + " " + std::to_string(number) + ": " + text + "\n");
    worst_ = std::max(worst_, status);
}

ProgressTicker::ProgressTicker(Reporter& reporter) : reporter_(reporter) {
    if (!reporter_.Shows()) return;
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished_.load(); })) {
            reporter_.Tick(consumed_.load());
        }
    });
}

void ProgressTicker::Stop() {
    if (stopped_) return;
    stopped_ = true;
    {
        std::lock_guard lock(mutex_);
        finished_.store(true);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    reporter_.Tick(consumed_.load(), true);
}

}  // namespace pdf417::cli
