// The tool's --macro mode as a user runs it: numbered files decoded by
// zxing-cpp, one JSON or SVG file for all, large inputs, the fields, the
// segment limit and the usage errors.
#include "support/macro_reader.h"
#include "support/png_reader.h"
#include "support/tool_run.h"
#include "support/zxing_macro.h"

#include <pdf417/macro.hpp>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace pdf417::test {
namespace {

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The numbers of every "codewords" array of a JSON output, one list a segment.
std::vector<std::vector<int>> JsonCodewords(const std::string& json) {
    std::vector<std::vector<int>> all;
    for (std::size_t at = 0; (at = json.find("\"codewords\": [", at)) != std::string::npos;) {
        at += 14;
        std::vector<int> codewords;
        while (json[at] != ']') {
            std::size_t used = 0;
            codewords.push_back(std::stoi(json.substr(at, 12), &used));
            at += used;
            while (json[at] == ',' || json[at] == ' ') ++at;
        }
        all.push_back(codewords);
    }
    return all;
}

TEST(CliMacro, NumberedPngFilesFromStandardInputDecodeToTheInput) {
    TempFolder folder;
    const std::string data = RandomBytes(150000, 1);
    WriteFile(folder / "in.bin", data);
    const ToolRun run = RunToolWithInputFile("--macro --level 3 -o '" + (folder / "label.png") + "'", folder / "in.bin");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names = folder.Names();
    names.erase(std::remove(names.begin(), names.end(), "in.bin"), names.end());
    ASSERT_GE(names.size(), 100u);
    ASSERT_LT(names.size(), 1000u);
    const int count = static_cast<int>(names.size());
    std::string joined;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "label-%03d.png", i + 1);
        ASSERT_EQ(names[static_cast<std::size_t>(i)], name);
        const auto picture = ReadPngAsGrey(folder / name);
        ASSERT_TRUE(picture);
        const auto decoded = DecodeGreySegmentWithZxing(picture->pixels.data(), picture->width, picture->height);
        ASSERT_TRUE(decoded) << name;
        EXPECT_EQ(decoded->index, i);
        EXPECT_EQ(decoded->count, count);
        joined += decoded->bytes;
    }
    EXPECT_TRUE(joined == data);
}

TEST(CliMacro, MegabytesFromAFileIntoOneJsonMatchTheLibrary) {
    TempFolder folder;
    std::mt19937 random(2);
    std::string data(3 << 20, '0');
    for (char& c : data) c = static_cast<char>('0' + random() % 10);
    WriteFile(folder / "digits.txt", data);
    const ToolRun run = RunToolWithInputFile(
        "--macro --single-file -i '" + (folder / "digits.txt") + "' -o '" + (folder / "all.json") + "'", "/dev/null");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"all.json", "digits.txt"}));
    const std::vector<std::vector<int>> segments = JsonCodewords(ReadText(folder / "all.json"));
    const MacroResult library = EncodeMacro(data);
    ASSERT_TRUE(library);
    ASSERT_EQ(segments.size(), library.symbols.size());
    for (std::size_t i = 0; i < segments.size(); i += 97) {
        const auto expected = library.symbols[i].codewords();
        EXPECT_EQ(segments[i], std::vector<int>(expected.begin(), expected.end())) << i;
    }
}

TEST(CliMacro, TheFieldsAsTheToolTakesThem) {
    TempFolder folder;
    WriteFile(folder / "in.txt", std::string(3000, 'Q'));
    const ToolRun run = RunToolWithInputFile(
        "--macro --format json --level 2 --file-id 7,0,899 --file-name 'q.txt' "
        "--timestamp 2100-01-01T00:00:00Z --sender 'A. Sender' --addressee 'B; C' "
        "--file-size --checksum --segment-count off -i '" + (folder / "in.txt") + "'",
        "/dev/null");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto segments = JsonCodewords(run.out);
    ASSERT_GE(segments.size(), 2u);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const auto block = ParseControlBlock(segments[i]);
        ASSERT_TRUE(block && block->wellFormed);
        EXPECT_EQ(block->segmentIndex, static_cast<int>(i));
        EXPECT_EQ(block->fileId, (std::vector<int>{7, 0, 899}));
        EXPECT_EQ(block->fileName, "q.txt");
        EXPECT_EQ(block->timeStamp, "4102444800");
        EXPECT_EQ(block->sender, "A. Sender");
        EXPECT_EQ(block->addressee, "B; C");
        EXPECT_EQ(block->fileSize, "3000");
        EXPECT_EQ(block->checksum, std::to_string(MacroChecksum(std::span(
                                       reinterpret_cast<const std::uint8_t*>(std::string(3000, 'Q').data()), 3000))));
        EXPECT_FALSE(block->segmentCount.has_value());
        EXPECT_EQ(block->last, i + 1 == segments.size());
    }
    const ToolRun zero = RunToolWithInputFile("--macro --format json --timestamp 0 ABC", "/dev/null");
    ASSERT_EQ(zero.status, 0) << zero.err;
    EXPECT_EQ(ParseControlBlock(JsonCodewords(zero.out).at(0))->timeStamp, "0");
}

TEST(CliMacro, MoreThan99999SegmentsWritesNothing) {
    TempFolder folder;
    WriteFile(folder / "in.bin", std::string(100000, 'x'));
    const ToolRun run = RunToolWithInputFile(
        "--macro --segment-size 1 -i '" + (folder / "in.bin") + "' -o '" + (folder / "out.png") + "'", "/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("more than 99999 symbols"), std::string::npos) << run.err;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"in.bin"});
}

TEST(CliMacro, OneSvgHoldsEverySegment) {
    TempFolder folder;
    WriteFile(folder / "in.bin", RandomBytes(4000, 3));
    const ToolRun run = RunToolWithInputFile(
        "--macro --single-file -i '" + (folder / "in.bin") + "' -o '" + (folder / "all.svg") + "'", "/dev/null");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = ReadText(folder / "all.svg");
    const MacroResult library = EncodeMacro(ReadText(folder / "in.bin"));
    std::size_t documents = 0;
    for (std::size_t at = 0; (at = svg.find("<svg ", at)) != std::string::npos; ++at) ++documents;
    EXPECT_EQ(documents, library.symbols.size() + 1);
}

TEST(CliMacro, UsageErrors) {
    TempFolder folder;
    struct Case {
        std::string arguments;
        std::string message;
    };
    std::string longId = "1";
    for (int i = 1; i < 2000; ++i) longId += ",1";
    const Case cases[] = {
        {"--macro --segments 3 --segment-size 100 ABC", "--segments and --segment-size each say how the data is cut"},
        {"--macro --file-id " + longId + " ABC", "--file-id has 2000 codewords, more than a symbol's 928"},
        {"--macro --file-name " + std::string(100000, 'a') + " ABC", "--file-name has 100000 characters, more than"},
        {"--macro --sender " + std::string(3000, 'a') + " ABC", "--sender has 3000 characters, more than"},
        {"--macro --timestamp 2024-02-31T00:00:00Z ABC", "--timestamp takes"},
        {"--macro --timestamp 2023-02-29T00:00:00Z ABC", "--timestamp takes"},
        {"--macro --timestamp 2024-04-31T00:00:00Z ABC", "--timestamp takes"},
        {"--macro --columns 1 --level 8 ABC", "--columns 1: too few columns and rows for a segment at level 8"},
        {"--macro --segments 2 --level 8 --columns 1 ABCDEF", "--columns 1: too few columns and rows"},
        {"--macro --file-name 'caf\xc3\xa9' ABC", "--file-name has byte 195 at position 4"},
        {"--file-name x ABC", "need --macro"},
        {"--macro --single-file --format png ABC", "--single-file writes SVG, JSON or rows"},
        {"--macro --single-file --format pdf ABC", "PNG, BMP, PDF and EPS files hold one symbol each"},
        {"--macro --single-file --format eps ABC", "PNG, BMP, PDF and EPS files hold one symbol each"},
        {"--macro --file-id 1,900 ABC", "--file-id takes"},
        {"--macro --timestamp 2026-13-01T00:00:00Z ABC", "--timestamp takes"},
        {"--macro --segments 0 ABC", "--segments takes 1 to 99999"},
        {"--macro --segment-count maybe ABC", "--segment-count takes on or off"},
        {"--macro --utf8 ABC", "--macro does not take"},
        {"--macro --segments 4 ABC", "--segments 4 needs at least as many bytes"},
    };
    for (const Case& c : cases) {
        const ToolRun run =
            RunToolWithInputFile(c.arguments + " -o '" + (folder / "out.svg") + "'", "/dev/null");
        EXPECT_EQ(run.status, 2) << c.arguments.substr(0, 80);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments.substr(0, 80) << ": " << run.err.substr(0, 300);
    }
    EXPECT_TRUE(folder.Names().empty());
}

TEST(CliMacro, LeapDaysOnly) {
    TempFolder folder;
    EXPECT_EQ(RunTool("--macro --timestamp 2024-02-29T00:00:00Z -o '" + (folder / "leap.json") + "' ABC").status, 0);
    EXPECT_EQ(RunTool("--macro --timestamp 2100-02-29T00:00:00Z -o '" + (folder / "no.json") + "' ABC").status, 2);
}

// Numbered files are never made beside a stream or a device.
TEST(CliMacro, ASeriesToAStreamIsOneOutput) {
    TempFolder folder;
    const std::string data = RandomBytes(4000, 5);
    WriteFile(folder / "in.bin", data);
    const std::string input = " -i '" + (folder / "in.bin") + "'";
    const auto devNullSiblings = [] {
        int found = 0;
        for (const std::string& name : FolderNames("/dev")) {
            if (name.rfind("null-", 0) == 0 || name.rfind("stdout-", 0) == 0) {
                ++found;
                std::remove(("/dev/" + name).c_str());
            }
        }
        return found;
    };
    devNullSiblings();
    // JSON: the whole series as one document, as --single-file writes it.
    ASSERT_EQ(RunTool("--macro --single-file" + input + " -o '" + (folder / "all.json") + "'").status, 0);
    const std::string single = ReadText(folder / "all.json");
    ASSERT_EQ(single.rfind("{\"segmentCount\": ", 0), 0u) << single.substr(0, 40);
    for (const char* target : {"/dev/stdout", "-"}) {
        const ToolRun run = RunTool("--macro --format json" + input + " -o " + std::string(target));
        EXPECT_EQ(run.status, 0) << target << ": " << run.err;
        EXPECT_EQ(run.out, single) << target;
    }
    const ToolRun toNull = RunTool("--macro --format json" + input + " -o /dev/null");
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    // A link to a device is a stream too.
    ASSERT_EQ(::symlink("/dev/null", (folder / "sink.json").c_str()), 0);
    EXPECT_EQ(RunTool("--macro" + input + " -o '" + (folder / "sink.json") + "'").status, 0);
    // PNG, BMP, PDF and EPS hold one symbol each: refused, saying why.
    ASSERT_EQ(::symlink("/dev/null", (folder / "sink.png").c_str()), 0);
    for (const char* format : {"png", "bmp", "pdf", "eps"}) {
        for (const std::string& target :
             {std::string("/dev/null"), std::string("/dev/stdout"), std::string("-"), folder / "sink.png"}) {
            const ToolRun run = RunTool("--macro --format " + std::string(format) + input + " -o " + target);
            EXPECT_EQ(run.status, 2) << format << " " << target;
            EXPECT_NE(run.err.find("is a stream, which takes one PNG, BMP, PDF or EPS symbol"), std::string::npos)
                << run.err;
            EXPECT_EQ(run.out, "") << format << " " << target;
        }
    }
    EXPECT_EQ(devNullSiblings(), 0);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"all.json", "in.bin", "sink.json", "sink.png"}));
}

// A series replaces an older one of the same name whole, or not at all.
TEST(CliMacro, ASeriesIsReplacedAllOrNothing) {
    TempFolder folder;
    const std::string data = RandomBytes(6000, 7);
    WriteFile(folder / "in.bin", data);
    const std::string input = " -i '" + (folder / "in.bin") + "'";
    // An older, longer series of the same name, in two widths.
    const std::vector<std::string> older = {"label-01.txt", "label-02.txt", "label-03.txt", "label-04.txt",
                                            "label-05.txt", "label-06.txt", "label-07.txt", "label-08.txt",
                                            "label-09.txt", "label-10.txt", "label-1.txt",  "label-9.txt"};
    for (const std::string& name : older) WriteFile(folder / name, "older");
    WriteFile(folder / "label-notes.txt", "not a segment");
    std::vector<std::string> before = older;
    before.insert(before.end(), {"in.bin", "label-notes.txt"});
    std::sort(before.begin(), before.end());
    const std::string arguments = "--macro --segments 8 --format rows" + input + " -o '" + (folder / "label.txt") + "'";
    // The disk fills up at the second segment: nothing changes.
    const ToolRun full = RunTool("--version >/dev/null; LD_PRELOAD=" + std::string(PDF417_FAULT_SHIM) +
                                 " PDF417_FAULT=write:2:28 ASAN_OPTIONS=verify_asan_link_order=0 " + PDF417_CLI +
                                 " " + arguments);
    EXPECT_EQ(full.status, 2) << full.err;
    EXPECT_NE(full.err.find("No space left"), std::string::npos) << full.err;
    EXPECT_EQ(folder.Names(), before);
    for (const std::string& name : older) EXPECT_EQ(ReadText(folder / name), "older") << name;
    // Written whole: the eight new segments, the older ones gone.
    const ToolRun run = RunTool(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> after = {"in.bin", "label-notes.txt"};
    for (int i = 1; i <= 8; ++i) after.push_back("label-" + std::to_string(i) + ".txt");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(folder.Names(), after);
    const MacroResult library = EncodeMacro(data, {}, [] { MacroOptions m; m.segments = 8; return m; }());
    ASSERT_EQ(library.symbols.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        std::string rows;
        for (int row = 0; row < library.symbols[i].rows(); ++row) rows += std::string(library.symbols[i].row(row)) + "\n";
        EXPECT_EQ(ReadText(folder / ("label-" + std::to_string(i + 1) + ".txt")), rows) << i;
    }
}

TEST(CliMacro, NoClobberKeepsAnExistingSegment) {
    TempFolder folder;
    WriteFile(folder / "in.bin", RandomBytes(3000, 9));
    WriteFile(folder / "label-2.txt", "older");
    WriteFile(folder / "label-9.txt", "older");
    const ToolRun run = RunTool("--macro --segments 4 --format rows --no-clobber -i '" + (folder / "in.bin") +
                                "' -o '" + (folder / "label.txt") + "'");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("label-2.txt: the file exists and --no-clobber keeps it"), std::string::npos) << run.err;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"in.bin", "label-2.txt", "label-9.txt"}));
    EXPECT_EQ(ReadText(folder / "label-2.txt"), "older");
}

}  // namespace
}  // namespace pdf417::test
