#include "batch.h"

#include "batch_pattern.h"
#include "batch_reporter.h"
#include "batch_workers.h"
#include "console.h"
#include "files.h"
#include "json_keys.h"
#include "json_line.h"
#include "option_values.h"
#include "record_reader.h"
#include "stale_temporaries.h"
#include "symbol_job.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf417::cli {

namespace {

// A record is read no further than the single-symbol path reads its input
// (kMaxInputBytes); a JSON line may spell its data out at length.
constexpr std::size_t kMaxJsonLineBytes = 64 * 1024;

// What every record of a batch shares.
struct BatchPlan {
    const Options& options;
    std::string pattern;  // -o, with {n}, {n:W} or {name}
    bool byName = false;  // the pattern has {name}
    Format format = Format::Rows;
};

// Checks the batch's options and fills in the plan; returns the usage error,
// or an empty string.
std::string PlanBatch(BatchPlan& plan) {
    const Options& options = plan.options;
    if (options.text || options.inputPath) return "--batch reads its data from the batch file only";
    if (!options.outputPath || *options.outputPath == "-") {
        return "--batch needs -o with a file name pattern, e.g. -o 'label-{n}.png'";
    }
    plan.pattern = *options.outputPath;
    if (std::string error = CheckPattern(plan.pattern); !error.empty()) return error;
    plan.byName = plan.pattern.find("{name}") != std::string::npos;
    if (plan.pattern.find("{n}") == std::string::npos && plan.pattern.find("{n:") == std::string::npos &&
        !plan.byName) {
        return "the -o pattern of a batch needs {n} or {name}, so that each symbol has a file of its own";
    }
    if (plan.byName && options.batchFormat != BatchFormat::JsonLines) return "{name} needs --batch-format jsonl";
    if (options.format) {
        plan.format = *options.format;
    } else if (const auto fromPath = FormatFromPath(plan.pattern)) {
        plan.format = *fromPath;
    } else {
        return "cannot tell the format of " + plan.pattern + "; use --format";
    }
    if (plan.format == Format::Terminal) return "a batch writes files: the terminal preview is not one";
    return OptionProblem(options, plan.format);
}

// A JSON line's data, name and options over the batch's; returns what is
// wrong with it, or an empty string.
std::string ReadJsonLine(const BatchPlan& plan, const std::string& record, Options& lineOptions, std::string& data,
                         std::string& name) {
    JsonObject object;
    std::string error = ParseJsonObject(record, object);
    lineOptions = plan.options;
    if (error.empty()) error = ApplyJsonLine(object, lineOptions, data, name);
    if (error.empty()) error = OptionProblem(lineOptions, plan.format);
    if (error.empty() && data.size() > kMaxInputBytes) {
        error = "\"data\" has more than " + std::to_string(kMaxInputBytes) + " bytes";
    }
    return error;
}

// Encodes one record's data and writes its file, or reports why not.
void EncodeAndWrite(const std::string& data, const std::string& output, const Options& options, Format format,
                    long number, Reporter& reporter) {
    const Encoded encoded = EncodeData(data, options);
    if (!encoded.result) {
        reporter.Fail(number, encoded.message, kExitNotBuilt);
        return;
    }
    if (!encoded.message.empty()) reporter.Warn(number, encoded.message);
    std::string content;
    if (std::string error; !MakeContent(encoded, format, options, content, error)) {
        reporter.Fail(number, error, kExitUsage);
        return;
    }
    // Each file is replaced atomically; the disk is synced once at the end.
    if (const std::string reason = WriteOutput(output, content, {.syncToDisk = false, .keepExisting = options.noClobber}); !reason.empty()) {
        reporter.Fail(number, "cannot write " + output + ": " + reason, kExitUsage);
        return;
    }
    reporter.Done();
}

// One record's work, on a worker: its data and options (the batch's, or a
// JSON line's over them), its file's name, the symbol and the file.
void ProcessRecord(const BatchPlan& plan, Job& job, Reporter& reporter) {
    if (!job.refusal.empty()) {
        reporter.Fail(job.number, job.refusal, kExitUsage);
        return;
    }
    if (job.tooLong) {
        std::string why = "more than ";
        why += std::to_string(kMaxInputBytes);
        why += " bytes, far more than a symbol holds";
        reporter.Fail(job.number, why, kExitUsage);
        return;
    }
    const Options* options = &plan.options;
    Options lineOptions;
    std::string data;
    std::string name;
    std::string error;
    if (plan.options.batchFormat == BatchFormat::JsonLines) {
        error = ReadJsonLine(plan, job.record, lineOptions, data, name);
        options = &lineOptions;
    } else {
        data = std::move(job.record);
    }
    std::string output;
    if (error.empty()) output = ExpandPattern(plan.pattern, job.number, plan.byName ? &name : nullptr, error);
    if (!error.empty()) {
        reporter.Fail(job.number, error, kExitUsage);
        return;
    }
    EncodeAndWrite(data, output, *options, plan.format, job.number, reporter);
}

// The files that {name} gives, each claimed by the first line (in input
// order) that names it: a later line with the same file fails instead of
// replacing it, whichever worker gets there first.
class NameClaims {
public:
    explicit NameClaims(const BatchPlan& plan) : plan_(plan) {}

    // Claims the file of a JSON line; the reason it cannot, or an empty
    // string. A line without a usable name claims nothing: its worker
    // reports what is wrong with it.
    std::string Claim(const std::string& record, long number) {
        if (!plan_.byName) return "";
        JsonObject object;
        if (!ParseJsonObject(record, object).empty()) return "";
        const auto found = object.find("name");
        const std::string* name = found == object.end() ? nullptr : std::get_if<std::string>(&found->second);
        if (name == nullptr) return "";
        std::string error;
        std::string output = ExpandPattern(plan_.pattern, number, name, error);
        if (!error.empty()) return "";
        const auto [claim, fresh] = claims_.emplace(std::move(output), number);
        if (fresh) return "";
        return "the name \"" + *name + "\" is taken by line " + std::to_string(claim->second) + ": " + claim->first +
               " is not written twice";
    }

private:
    const BatchPlan& plan_;
    std::unordered_map<std::string, long> claims_;
};

// Reads every record and hands it to the workers; returns the read error,
// or an empty string.
std::string ReadRecords(int fd, const BatchPlan& plan, Workers& workers, ProgressTicker& ticker) {
    const BatchFormat batchFormat = plan.options.batchFormat;
    const std::size_t limit = batchFormat == BatchFormat::JsonLines ? kMaxJsonLineBytes : kMaxInputBytes;
    RecordReader reader(fd, batchFormat == BatchFormat::Nul ? '\0' : '\n', limit);
    NameClaims claims(plan);
    std::string readError;
    for (long number = 1;; ++number) {
        Job job;
        job.number = number;
        if (!reader.Next(job.record, job.tooLong, readError, batchFormat != BatchFormat::Nul)) break;
        // A JSON line may be left empty.
        if (batchFormat == BatchFormat::JsonLines && !job.tooLong &&
            job.record.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        if (!job.tooLong) job.refusal = claims.Claim(job.record, number);
        ticker.Consumed(reader.Consumed());
        workers.Hand(std::move(job));
    }
    ticker.Consumed(reader.Consumed());
    return readError;
}

}  // namespace

int RunBatch(const Options& options) {
    BatchPlan plan{options, {}, false, Format::Rows};
    if (const std::string error = PlanBatch(plan); !error.empty()) return UsageError(error);
    const std::string& path = *options.batchPath;
    const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(kExitUsage, "cannot read " + path + ": " + std::strerror(errno));
    struct stat info {};
    const std::uint64_t totalBytes =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;

    Reporter reporter(isatty(STDERR_FILENO) != 0, totalBytes,
                      options.batchFormat == BatchFormat::Nul ? "record" : "line");
    const std::string fixedPart = plan.pattern.substr(0, plan.pattern.find('{'));
    if (plan.pattern.find('/', fixedPart.size()) == std::string::npos) RemoveStaleTemporaries(plan.pattern);
    const int jobs = options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    Workers workers(jobs, [&](Job& job) { ProcessRecord(plan, job, reporter); });
    ProgressTicker ticker(reporter);
    const std::string readError = ReadRecords(fd, plan, workers, ticker);
    workers.Finish();
    ticker.Stop();
    // Written files are on the disk before the batch reports them written:
    // one sync of the file system instead of one for each file.
    if (const std::string reason = SyncFileSystemOf(fixedPart); !reason.empty()) {
        return Fail(kExitUsage, "cannot sync the written files to the disk: " + reason);
    }
    if (fd != STDIN_FILENO) ::close(fd);
    if (!readError.empty()) return Fail(kExitUsage, "cannot read " + path + ": " + readError);
    return reporter.Worst();
}

}  // namespace pdf417::cli
