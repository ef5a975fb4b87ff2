// The pdf417 tool run as a user runs it, for the tests of the tool: through
// the shell, with its exit status and both output streams, and folders of
// their own for the files it writes. The including test target defines
// PDF417_CLI, the tool's path.
#ifndef PDF417_TEST_SUPPORT_TOOL_RUN_H
#define PDF417_TEST_SUPPORT_TOOL_RUN_H

#include "support/bmp_reader.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace pdf417::test {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool through the shell with `arguments` (already quoted) and the
// file `inputPath` on standard input.
inline ToolRun RunToolWithInputFile(const std::string& arguments, const std::string& inputPath) {
    // Tests may run in parallel processes: the file is named per process.
    const std::string errPath = ::testing::TempDir() + "pdf417_tool_" + std::to_string(getpid()) + "_err";
    const std::string command =
        std::string(PDF417_CLI) + " " + arguments + " <'" + inputPath + "' 2>'" + errPath + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 65536> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errFile(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>());
    std::remove(errPath.c_str());
    return run;
}

// The same with `input` on standard input.
inline ToolRun RunTool(const std::string& arguments, const std::string& input = "") {
    const std::string inPath = ::testing::TempDir() + "pdf417_tool_" + std::to_string(getpid()) + "_in";
    std::ofstream(inPath, std::ios::binary) << input;
    ToolRun run = RunToolWithInputFile(arguments, inPath);
    std::remove(inPath.c_str());
    return run;
}

// A file's content, or "(missing)".
inline std::string ReadText(const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
}

// Names in a folder, sorted, to show that nothing was left beside an output.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A new folder of its own, removed with everything in it.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string name = ::testing::TempDir() + "pdf417_tool_folder_XXXXXX";
        path = ::mkdtemp(name.data());
    }
    ~TempFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> Names() const { return FolderNames(path); }
};

}  // namespace pdf417::test

#endif
