#include "batch.h"

#include "console.h"
#include "files.h"
#include "json_line.h"
#include "symbol_job.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf417::cli {

namespace {

constexpr int kExitNotBuilt = 1;
constexpr int kExitUsage = 2;
// A record is read no further than the single-symbol path reads its input;
// a JSON line may spell its data out at length.
constexpr std::size_t kMaxRecordBytes = 6999;
constexpr std::size_t kMaxJsonLineBytes = 64 * 1024;

// Reads records ended by a separator (or the end of the input), keeping no
// more than one record's bytes, and never more than `limit` of those.
class RecordReader {
public:
    RecordReader(int fd, char separator, std::size_t limit) : fd_(fd), separator_(separator), limit_(limit) {}

    // The next record; false at the end of the input. `tooLong` is set for a
    // record of more than `limit` bytes, whose bytes are dropped.
    bool Next(std::string& record, bool& tooLong, std::string& readError) {
        record.clear();
        tooLong = false;
        bool any = false;
        while (true) {
            if (position_ == filled_) {
                if (ended_) return any;
                const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    readError = std::strerror(errno);
                    ended_ = true;
                    return any;
                }
                if (n == 0) {
                    ended_ = true;
                    return any;
                }
                position_ = 0;
                filled_ = static_cast<std::size_t>(n);
                consumed_ += static_cast<std::uint64_t>(n);
            }
            any = true;
            const char* start = buffer_ + position_;
            const auto* end = static_cast<const char*>(std::memchr(start, separator_, filled_ - position_));
            const std::size_t take = end ? static_cast<std::size_t>(end - start) : filled_ - position_;
            if (!tooLong && record.size() + take <= limit_) {
                record.append(start, take);
            } else {
                tooLong = true;
                record.clear();
            }
            position_ += take;
            if (end != nullptr) {
                ++position_;  // the separator
                return true;
            }
        }
    }

    std::uint64_t Consumed() const { return consumed_ - (filled_ - position_); }

private:
    int fd_;
    char separator_;
    std::size_t limit_;
    char buffer_[65536];
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    std::uint64_t consumed_ = 0;
    bool ended_ = false;
};

struct Job {
    long number = 0;
    std::string record;
    bool tooLong = false;
};

// Records go to the workers a chunk at a time, so that handing them over
// costs little beside the work of a chunk.
using Chunk = std::vector<Job>;
constexpr std::size_t kChunkRecords = 64;
constexpr std::size_t kChunkBytes = 256 * 1024;

// A queue of bounded length between the reader and the workers.
class ChunkQueue {
public:
    explicit ChunkQueue(std::size_t capacity) : capacity_(capacity) {}

    void Push(Chunk chunk) {
        std::unique_lock lock(mutex_);
        notFull_.wait(lock, [&] { return chunks_.size() < capacity_; });
        chunks_.push_back(std::move(chunk));
        notEmpty_.notify_one();
    }

    std::optional<Chunk> Pop() {
        std::unique_lock lock(mutex_);
        notEmpty_.wait(lock, [&] { return !chunks_.empty() || closed_; });
        if (chunks_.empty()) return std::nullopt;
        Chunk chunk = std::move(chunks_.front());
        chunks_.pop_front();
        notFull_.notify_one();
        return chunk;
    }

    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        notEmpty_.notify_all();
    }

private:
    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::condition_variable notFull_;
    std::deque<Chunk> chunks_;
    bool closed_ = false;
};

// Standard error, shared by the workers' reports and the progress line.
class Reporter {
public:
    Reporter(bool progress, std::uint64_t totalBytes, const char* unit)
        : progress_(progress), totalBytes_(totalBytes), unit_(unit), start_(Clock::now()) {}

    void Fail(long number, const std::string& reason, int status) { Report(number, reason, status); }

    void Warn(long number, const std::string& message) { Report(number, message, 0); }

    void Done() { done_.fetch_add(1, std::memory_order_relaxed); }

    // Redraws the progress line when it is due: not in the first second, so
    // that short batches stay quiet, then ten times a second.
    void Tick(std::uint64_t consumedBytes, bool final = false) {
        if (!progress_) return;
        std::lock_guard lock(mutex_);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        if (!final && (elapsed < 1.0 || elapsed - lastDraw_ < 0.1)) return;
        if (final && !drawn_) return;
        lastDraw_ = elapsed;
        const long done = done_.load(std::memory_order_relaxed);
        char line[160];
        const double rate = elapsed > 0 ? done / elapsed : 0;
        if (totalBytes_ > 0) {
            const double fraction = std::min(1.0, static_cast<double>(consumedBytes) / static_cast<double>(totalBytes_));
            const int filled = static_cast<int>(fraction * 24);
            const double left = fraction > 0 ? elapsed * (1 - fraction) / fraction : 0;
            std::snprintf(line, sizeof line, "\r[%.*s%.*s] %3.0f%%  %ld symbols  %.0f/s  %d:%02d left\x1b[K",
                          filled, "########################", 24 - filled, "........................",
                          fraction * 100, done, rate, static_cast<int>(left) / 60, static_cast<int>(left) % 60);
        } else {
            std::snprintf(line, sizeof line, "\r%ld symbols  %.0f/s\x1b[K", done, rate);
        }
        PrintError(std::string(line) + (final ? "\n" : ""));
        drawn_ = !final;
    }

    int Worst() const { return worst_; }
    bool Shows() const { return progress_; }

private:
    using Clock = std::chrono::steady_clock;

    void ClearLine() {
        if (drawn_) PrintError("\r\x1b[K");
    }

    // A record's line on standard error; `status` 0 for a warning.
    void Report(long number, const std::string& text, int status) {
        std::lock_guard lock(mutex_);
        ClearLine();
        PrintError("pdf417: " + std::string(unit_) + " " + std::to_string(number) + ": " + text + "\n");
        worst_ = std::max(worst_, status);
    }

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

// The pattern's placeholders, filled for one record; empty with the reason
// in `error` where a {name} is missing or not a plain file name.
std::string ExpandPattern(const std::string& pattern, long number, const std::string* name, std::string& error) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, 3, "{n}") == 0) {
            out += std::to_string(number);
            i += 3;
        } else if (pattern.compare(i, 3, "{n:") == 0 && pattern.find('}', i) != std::string::npos) {
            const std::size_t close = pattern.find('}', i);
            const int width = std::atoi(pattern.substr(i + 3, close - i - 3).c_str());
            std::string digits = std::to_string(number);
            if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
            out += digits;
            i = close + 1;
        } else if (pattern.compare(i, 6, "{name}") == 0) {
            if (name == nullptr || name->empty() || *name == "." || *name == ".." ||
                name->find('/') != std::string::npos || name->find('\0') != std::string::npos) {
                error = "\"name\" must be a plain file name for {name}";
                return "";
            }
            out += *name;
            i += 6;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

// A JSON line's data and its options over the batch's.
std::string ApplyJsonLine(const JsonObject& object, Options& options, std::string& data, std::string& name) {
    bool hasData = false;
    for (const auto& [key, value] : object) {
        const auto* text = std::get_if<std::string>(&value);
        const auto* number = std::get_if<double>(&value);
        const auto* flag = std::get_if<bool>(&value);
        auto integer = [&](std::int32_t& target, double low, double high) -> std::string {
            if (number == nullptr || *number != static_cast<std::int32_t>(*number) || *number < low || *number > high) {
                return "\"" + key + "\" takes a whole number " + std::to_string(static_cast<long>(low)) + " to " +
                       std::to_string(static_cast<long>(high));
            }
            target = static_cast<std::int32_t>(*number);
            return "";
        };
        std::string error;
        if (key == "data" && text) {
            data = *text;
            hasData = true;
        } else if (key == "hex" && text) {
            const auto bytes = DecodeHex(*text);
            if (!bytes) return "\"hex\" takes pairs of hexadecimal digits";
            data = *bytes;
            hasData = true;
        } else if (key == "name" && text) {
            name = *text;
        } else if (key == "level") {
            error = integer(options.securityLevel, -1, 8);
        } else if (key == "columns") {
            error = integer(options.columns, 0, 30);
        } else if (key == "rows") {
            error = integer(options.rows, 0, 90);
        } else if (key == "eci") {
            error = integer(options.eci, -1, 811799);
        } else if (key == "aspect" && number && *number >= 0) {
            options.aspect = *number;
        } else if (key == "compact" && flag) {
            options.symbolType = *flag ? 56 : 55;
        } else if (key == "reader_init" && flag) {
            options.readerInit = *flag;
        } else if (key == "micro" && flag) {
            options.micro = *flag;
        } else {
            return "unknown name or wrong kind of value: \"" + key + "\"";
        }
        if (!error.empty()) return error;
    }
    if (!hasData) return "a JSON line needs \"data\" or \"hex\"";
    return "";
}

}  // namespace

int RunBatch(const Options& options) {
    auto usage = [](const std::string& reason) {
        PrintError("pdf417: " + reason + "\nTry 'pdf417 --help'.\n");
        return kExitUsage;
    };
    if (options.text || options.inputPath) return usage("--batch reads its data from the batch file only");
    if (!options.outputPath || *options.outputPath == "-") {
        return usage("--batch needs -o with a file name pattern, e.g. -o 'label-{n}.png'");
    }
    const std::string& pattern = *options.outputPath;
    const bool byName = pattern.find("{name}") != std::string::npos;
    if (pattern.find("{n}") == std::string::npos && pattern.find("{n:") == std::string::npos && !byName) {
        return usage("the -o pattern of a batch needs {n} or {name}, so that each symbol has a file of its own");
    }
    if (byName && options.batchFormat != BatchFormat::JsonLines) return usage("{name} needs --batch-format jsonl");
    Format format;
    if (options.format) {
        format = *options.format;
    } else if (const auto fromPath = FormatFromPath(pattern)) {
        format = *fromPath;
    } else {
        return usage("cannot tell the format of " + pattern + "; use --format");
    }
    if (format == Format::Terminal) return usage("a batch writes files: the terminal preview is not one");
    if (const std::string problem = OptionProblem(options, format); !problem.empty()) return usage(problem);

    const std::string& path = *options.batchPath;
    const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        PrintError("pdf417: cannot read " + path + ": " + std::strerror(errno) + "\n");
        return kExitUsage;
    }
    struct stat info {};
    const std::uint64_t totalBytes =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;

    const BatchFormat batchFormat = options.batchFormat;
    Reporter reporter(isatty(STDERR_FILENO) != 0, totalBytes, batchFormat == BatchFormat::Nul ? "record" : "line");
    const int jobs = options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    auto process = [&](Job& job) {
        // The batch's options, or a JSON line's over them.
        const Options* recordOptions = &options;
        Options lineOptions;
        std::string data;
        std::string name;
        if (job.tooLong) {
            reporter.Fail(job.number, "more than " + std::to_string(kMaxRecordBytes) + " bytes, far more than a symbol holds", kExitUsage);
            return;
        }
        if (batchFormat == BatchFormat::JsonLines) {
            JsonObject object;
            std::string error = ParseJsonObject(job.record, object);
            lineOptions = options;
            recordOptions = &lineOptions;
            if (error.empty()) error = ApplyJsonLine(object, lineOptions, data, name);
            if (error.empty()) error = OptionProblem(lineOptions, format);
            if (error.empty() && data.size() > kMaxRecordBytes) error = "\"data\" has more than 6999 bytes";
            if (!error.empty()) {
                reporter.Fail(job.number, error, kExitUsage);
                return;
            }
        } else {
            data = std::move(job.record);
        }
        std::string error;
        const std::string output = ExpandPattern(pattern, job.number, byName ? &name : nullptr, error);
        if (!error.empty()) {
            reporter.Fail(job.number, error, kExitUsage);
            return;
        }
        const Encoded encoded = EncodeData(data, *recordOptions);
        if (!encoded.result) {
            reporter.Fail(job.number, encoded.message, kExitNotBuilt);
            return;
        }
        if (!encoded.message.empty()) reporter.Warn(job.number, encoded.message);
        std::string content;
        if (!MakeContent(encoded, format, *recordOptions, content, error)) {
            reporter.Fail(job.number, error, kExitUsage);
            return;
        }
        // Each file is replaced atomically; the disk is synced once at the end.
        if (const std::string reason = WriteOutput(output, content, false); !reason.empty()) {
            reporter.Fail(job.number, "cannot write " + output + ": " + reason, kExitUsage);
            return;
        }
        reporter.Done();
    };
    // One job: the reader does the work itself, with nothing to hand over.
    // More: workers take chunks from a bounded queue.
    ChunkQueue queue(static_cast<std::size_t>(2 * jobs));
    std::vector<std::thread> workers;
    if (jobs > 1) {
        for (int i = 0; i < jobs; ++i) {
            workers.emplace_back([&] {
                while (std::optional<Chunk> chunk = queue.Pop()) {
                    for (Job& job : *chunk) process(job);
                }
            });
        }
    }

    // The progress line is drawn by a thread of its own, so that it moves
    // while the reader waits for room in the queue and after it has ended.
    std::atomic<std::uint64_t> consumed{0};
    std::atomic<bool> finished{false};
    std::mutex tickMutex;
    std::condition_variable tickWake;
    std::thread ticker;
    if (reporter.Shows()) {
        ticker = std::thread([&] {
            std::unique_lock lock(tickMutex);
            while (!tickWake.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished.load(); })) {
                reporter.Tick(consumed.load());
            }
        });
    }

    const std::size_t limit = batchFormat == BatchFormat::JsonLines ? kMaxJsonLineBytes : kMaxRecordBytes;
    RecordReader reader(fd, batchFormat == BatchFormat::Nul ? '\0' : '\n', limit);
    std::string readError;
    Chunk chunk;
    std::size_t chunkBytes = 0;
    for (long number = 1;; ++number) {
        Job job;
        job.number = number;
        if (!reader.Next(job.record, job.tooLong, readError)) break;
        // A JSON line may be left empty.
        if (batchFormat == BatchFormat::JsonLines && !job.tooLong &&
            job.record.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        consumed.store(reader.Consumed(), std::memory_order_relaxed);
        if (workers.empty()) {
            process(job);
            continue;
        }
        chunkBytes += job.record.size();
        chunk.push_back(std::move(job));
        if (chunk.size() == kChunkRecords || chunkBytes >= kChunkBytes) {
            queue.Push(std::move(chunk));
            chunk = Chunk();
            chunkBytes = 0;
        }
    }
    if (!chunk.empty()) queue.Push(std::move(chunk));
    consumed.store(reader.Consumed());
    queue.Close();
    for (std::thread& worker : workers) worker.join();
    {
        std::lock_guard lock(tickMutex);
        finished.store(true);
    }
    tickWake.notify_all();
    if (ticker.joinable()) ticker.join();
    reporter.Tick(consumed.load(), true);
    // Written files are on the disk before the batch reports them written:
    // one sync of the file system instead of one for each file.
    const std::string fixedPart = pattern.substr(0, pattern.find('{'));
    if (const std::string reason = SyncFileSystemOf(fixedPart); !reason.empty()) {
        PrintError("pdf417: cannot sync the written files to the disk: " + reason + "\n");
        return kExitUsage;
    }
    if (fd != STDIN_FILENO) ::close(fd);
    if (!readError.empty()) {
        PrintError("pdf417: cannot read " + path + ": " + readError + "\n");
        return kExitUsage;
    }
    return reporter.Worst();
}

}  // namespace pdf417::cli
