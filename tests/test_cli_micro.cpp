// The tool's --micro: usage errors, the messages of data that does not fit,
// and every output following the library's MicroPDF417 symbol.
#include "support/png_reader.h"
#include "support/tool_run.h"

#include <pdf417/encoder.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace pdf417::test {
namespace {

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "pdf417_cli_micro_" + std::to_string(getpid()) + "_" + name;
}

std::string MicroRows(const std::string& data, int columns = 0, int rows = 0) {
    Options options;
    options.layout = Layout::MicroPdf417;
    options.columns = columns;
    options.rows = rows;
    const Result result = Encode(data, options);
    std::string text;
    for (int row = 0; row < result.symbol.rows(); ++row) text += std::string(result.symbol.row(row)) + "\n";
    return text;
}

TEST(CliMicro, UsageErrorsAndDataThatDoesNotFit) {
    const struct {
        const char* purpose;
        std::string arguments;
        std::string input;
        int status;
        std::string error;  // the start of standard error
    } cases[] = {
        {"a size the table does not have", "--micro --columns 3 --rows 7 A", "", 2,
         "pdf417: MicroPDF417 has no symbol of 3 columns and 7 rows; its sizes of 3 columns (columns x rows): 3x6, "
         "3x8, 3x10, 3x12, 3x15, 3x20, 3x26, 3x32, 3x38, 3x44\n"},
        {"more columns than it has", "--micro --columns 5 A", "", 2,
         "pdf417: MicroPDF417 has no symbol of 5 columns; its sizes (columns x rows): 1x11, 1x14,"},
        {"rows no size has", "--micro --rows 5 A", "", 2, "pdf417: MicroPDF417 has no symbol of 5 rows;"},
        {"a level", "--micro --level 3 A", "", 2, "pdf417: --micro takes no --level"},
        {"the truncated symbol", "--micro --truncated A", "", 2, "pdf417: --micro has no truncated symbol"},
        {"an aspect", "--micro --aspect 2:1 A", "", 2, "pdf417: --micro takes no --aspect"},
        {"Macro", "--micro --macro A", "", 2, "pdf417: --micro makes one symbol: not with --macro"},
        {"a size too small", "--micro --columns 1 --rows 11 'HELLO WORLD 123'", "", 1,
         "pdf417: error: no MicroPDF417 symbol of 1x11 holds the data; the smallest that does is 1x17\n"},
        {"columns too few", "--micro --columns 1", std::string(100, 'A'), 1,
         "pdf417: error: no MicroPDF417 symbol of 1 column holds the data; the smallest that does is 4x20\n"},
        {"too many digits", "--micro", std::string(367, '7'), 1,
         "pdf417: error: the data does not fit a MicroPDF417 symbol: the largest, 4x44, holds at most 366 digits"},
        {"too much text", "--micro", std::string(251, 'A'), 1,
         "pdf417: error: the data does not fit a MicroPDF417 symbol: the largest, 4x44, holds at most 250 text"},
        {"too many bytes", "--micro", std::string(151, '\xE9'), 1,
         "pdf417: error: the data does not fit a MicroPDF417 symbol: the largest, 4x44, holds at most 150 bytes"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status) << c.purpose;
        EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << c.purpose << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.purpose;
    }
}

TEST(CliMicro, OutputsFollowTheSymbol) {
    // Rows: the library's symbol, in the size asked for.
    EXPECT_EQ(RunTool("--micro LOT:4711").out, MicroRows("LOT:4711"));
    EXPECT_EQ(RunTool("--micro --columns 2 LOT:4711").out, MicroRows("LOT:4711", 2));
    EXPECT_EQ(RunTool("--micro --columns 4 --rows 44 LOT:4711").out, MicroRows("LOT:4711", 4, 44));
    // JSON: PDF417's keys, with the layout and size.
    const ToolRun json = RunTool("--micro --columns 4 --format json LOT:4711");
    ASSERT_EQ(json.status, 0) << json.err;
    const std::string jsonStart =
        "{\"securityLevel\": -1, \"columns\": 4, \"symbolWidth\": 99, \"symbolRows\": 4, \"layout\": \"MicroPDF417\", "
        "\"size\": \"4x4\", \"message\": \"\", \"dataCodewords\": [900, ";
    EXPECT_EQ(json.out.rfind(jsonStart, 0), 0u) << json.out;
    // PNG: rows 2 modules tall unless given; 2 pixels a module, 2 modules of quiet zone.
    const std::string png = TempPath("micro.png");
    for (const auto& [arguments, rowHeight] : {std::pair{std::string(""), 2}, {std::string("--row-height 3"), 3}}) {
        ASSERT_EQ(RunTool("--micro --columns 2 --rows 8 " + arguments + " -o " + png + " LOT:4711").status, 0);
        const auto picture = ReadPngAsGrey(png);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, (55 + 4) * 2);
        EXPECT_EQ(picture->height, (8 * rowHeight + 4) * 2);
    }
    std::remove(png.c_str());
    // A JSON batch line's "micro".
    const std::string batch = TempPath("batch.jsonl");
    std::ofstream(batch) << "{\"data\": \"LOT:4711\", \"micro\": true, \"columns\": 3}\n"
                         << "{\"data\": \"LOT:4711\", \"micro\": true, \"level\": 2}\n";
    const std::string pattern = TempPath("batch-{n}.txt");
    const ToolRun run = RunTool("--batch " + batch + " --batch-format jsonl --format rows -o " + pattern);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--micro takes no --level"), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(TempPath("batch-1.txt")), MicroRows("LOT:4711", 3));
    std::remove(TempPath("batch-1.txt").c_str());
    std::remove(batch.c_str());
}

}  // namespace
}  // namespace pdf417::test
