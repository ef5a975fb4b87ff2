// The pdf417 tool as a user runs it.
#include "support/record.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace pdf417::test {
namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool through the shell with `arguments` (already quoted) and
// `input` on standard input.
ToolRun RunTool(const std::string& arguments, const std::string& input = "") {
    // Tests may run in parallel processes: the files are named per process.
    const std::string prefix = ::testing::TempDir() + "pdf417_cli_" + std::to_string(getpid());
    const std::string inPath = prefix + "_in";
    const std::string errPath = prefix + "_err";
    std::ofstream(inPath, std::ios::binary) << input;
    const std::string command = std::string(PDF417_CLI) + " " + arguments + " <" + inPath + " 2>" + errPath;
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errFile(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>());
    std::remove(inPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

std::string RowsText(const tagPDF417CONTEXT& record) {
    std::string text;
    for (const std::string& row : Rows(record)) text += row + "\n";
    return text;
}

TEST(Cli, PrintsTheRowsOfTheRecord) {
    const struct {
        const char* purpose;
        std::string arguments;
        std::string input;
        std::string text;
        EncodeOptions options;
    } cases[] = {
        {"text argument", "'Hello, World!'", "", "Hello, World!", {}},
        {"standard input, byte for byte", "", "line one\nline two\n", "line one\nline two\n", {}},
        {"truncated, level and columns", "--truncated --level 4 --columns 3 ABC", "", "ABC", {56, 4, 3}},
        {"--type and --name=value", "--type=55 --level=0 --columns=1 -- --hex", "", "--hex", {55, 0, 1}},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments, c.input);
        EXPECT_EQ(run.status, 0) << c.purpose << ": " << run.err;
        EXPECT_EQ(run.out, RowsText(*Encode(c.text, c.options))) << c.purpose;
    }
    const ToolRun hex = RunTool("--hex 48E90aff");
    EXPECT_EQ(hex.status, 0);
    EXPECT_EQ(hex.out, RowsText(*Encode("H\xE9\n\xFF")));
    EXPECT_EQ(RunTool("--hex ''").out, RowsText(*Encode("")));
}

TEST(Cli, Json) {
    const ToolRun run = RunTool("--format json --columns 40 ABC");
    EXPECT_EQ(run.status, 0);
    const auto record = Encode("ABC");
    std::string expected = "{\"securityLevel\": 2, \"columns\": 2, \"symbolWidth\": 103, \"symbolRows\": 6, "
                           "\"message\": \"warning: number of columns out of range\", \"rows\": [";
    for (int row = 0; row < 6; ++row) expected += (row ? ",\n  \"" : "\n  \"") + Rows(*record)[row] + "\"";
    expected += "\n]}\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "pdf417: warning: number of columns out of range\n");

    const ToolRun failed = RunTool("--format json --level 0 --columns 1", std::string(358, 'A'));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "{\"securityLevel\": 0, \"columns\": 2, \"symbolWidth\": 0, \"symbolRows\": 0, "
                          "\"message\": \"error: data too long for specified number of columns (PDF error 4)\", "
                          "\"rows\": []}\n");
}

TEST(Cli, FailuresAndUsageErrors) {
    const struct {
        const char* purpose;
        std::string arguments;
        std::string input;
        int status;
        std::string errorStart;
    } cases[] = {
        {"too long for a symbol", "", std::string(4000, 'A'), 1, "pdf417: error: input string too long (PDF error 2)"},
        {"longer than the record holds", "", std::string(7000, 'A'), 2, "pdf417: the text has 7000 bytes"},
        {"a NUL byte", "--hex 410042", "", 2, "pdf417: the text holds a NUL byte at offset 1"},
        {"odd hexadecimal", "--hex 414", "", 2, "pdf417: --hex takes pairs of hexadecimal digits"},
        {"not a number", "--level high ABC", "", 2, "pdf417: --level takes a whole number"},
        {"number out of int range", "--columns 99999999999 ABC", "", 2, "pdf417: --columns takes a whole number"},
        {"unknown option", "--colour red ABC", "", 2, "pdf417: unknown option --colour"},
        {"two texts", "ABC DEF", "", 2, "pdf417: more than one text given"},
        {"missing value", "ABC --level", "", 2, "pdf417: --level needs a value"},
        {"unknown format", "--format png ABC", "", 2, "pdf417: --format takes rows or json"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status) << c.purpose;
        EXPECT_EQ(run.err.rfind(c.errorStart, 0), 0u) << c.purpose << ": " << run.err;
        if (c.status != 0) {
            EXPECT_EQ(run.out, "") << c.purpose;
        }
    }
    // The longest text that the record holds is accepted and then too long.
    EXPECT_EQ(RunTool("", std::string(6999, '1')).status, 1);
    const ToolRun warned = RunTool("--level 9 ABC");
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err, "pdf417: warning: security value out of range\n");
    EXPECT_EQ(RunTool("--help").status, 0);
}

}  // namespace
}  // namespace pdf417::test
