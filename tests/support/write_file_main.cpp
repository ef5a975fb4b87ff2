// Writes bytes to a path with WriteOutputFile and prints the result on
// standard error as "STATUS ERRNO IN_PLACE" (IN_PLACE 0 or 1).
//
//   write_file PATH [--text TEXT | --fill COUNT CHAR] [--spans K] [--no-sync] [--repeat N]
//
// The content is split into K spans (default 3). With --repeat the write
// runs N times and the mean time of one write is printed too. The exit
// status is 0 written, 1 not written, 2 incomplete, 3 bad usage.
#include <pdf417/output_file.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* StatusName(pdf417::OutputStatus status) {
    switch (status) {
        case pdf417::OutputStatus::Written: return "Written";
        case pdf417::OutputStatus::NotWritten: return "NotWritten";
        case pdf417::OutputStatus::Incomplete: return "Incomplete";
    }
    return "?";
}

int Usage() {
    std::fprintf(stderr,
                 "usage: write_file PATH [--text TEXT | --fill COUNT CHAR] [--spans K] [--no-sync] [--repeat N]\n");
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const char* path = argv[1];
    std::string content = "new content\n";
    int spanCount = 3;
    long repeat = 1;
    pdf417::OutputOptions options;
    for (int i = 2; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--text") == 0 && hasValue) {
            content = argv[++i];
        } else if (std::strcmp(argv[i], "--fill") == 0 && i + 2 < argc) {
            const long count = std::atol(argv[i + 1]);
            content.assign(static_cast<std::size_t>(count), argv[i + 2][0]);
            i += 2;
        } else if (std::strcmp(argv[i], "--spans") == 0 && hasValue) {
            spanCount = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--repeat") == 0 && hasValue) {
            repeat = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--no-sync") == 0) {
            options.syncToDisk = false;
        } else {
            return Usage();
        }
    }
    if (spanCount < 1 || repeat < 1) return Usage();

    std::vector<pdf417::OutputSpan> spans;
    const std::size_t step = content.size() / static_cast<std::size_t>(spanCount);
    for (int i = 0; i < spanCount; ++i) {
        const std::size_t begin = step * static_cast<std::size_t>(i);
        const std::size_t end = i + 1 == spanCount ? content.size() : begin + step;
        spans.push_back({content.data() + begin, end - begin});
    }

    const auto start = std::chrono::steady_clock::now();
    pdf417::OutputResult result {};
    for (long i = 0; i < repeat; ++i) {
        result = pdf417::WriteOutputFile(path, spans.data(), spanCount, options);
        if (result.status != pdf417::OutputStatus::Written) break;
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;

    std::fprintf(stderr, "%s %d %d\n", StatusName(result.status), result.error, result.inPlace ? 1 : 0);
    if (repeat > 1) std::fprintf(stderr, "mean %.1f us per write\n", elapsed.count() / static_cast<double>(repeat));
    switch (result.status) {
        case pdf417::OutputStatus::Written: return 0;
        case pdf417::OutputStatus::NotWritten: return 1;
        case pdf417::OutputStatus::Incomplete: return 2;
    }
    return 3;
}
