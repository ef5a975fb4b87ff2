// The pdf417 tool as a user runs it.
#include "support/bmp_reader.h"
#include "support/png_reader.h"
#include "support/record.h"
#include "support/tool_run.h"

#include <pdf417/encoder.hpp>
#include <pdf417/raster.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace pdf417::test {
namespace {

std::string RowsText(const tagPDF417CONTEXT& record) {
    std::string text;
    for (const std::string& row : Rows(record)) text += row + "\n";
    return text;
}

// The rows of any bytes, NUL included, through the C++ interface.
std::string RowsText(const std::string& data) {
    const Result result = pdf417::Encode(data);
    std::string text;
    for (int row = 0; row < result.symbol.rows(); ++row) text += std::string(result.symbol.row(row)) + "\n";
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
        {"text argument", "--classic 'Hello, World!'", "", "Hello, World!", {}},
        {"standard input, byte for byte", "--classic", "line one\nline two\n", "line one\nline two\n", {}},
        {"truncated, level and columns", "--classic --truncated --level 4 --columns 3 ABC", "", "ABC", {56, 4, 3}},
        {"--type and --name=value", "--classic --type=55 --level=0 --columns=1 -- --hex", "", "--hex", {55, 0, 1}},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments, c.input);
        EXPECT_EQ(run.status, 0) << c.purpose << ": " << run.err;
        EXPECT_EQ(run.out, RowsText(*Encode(c.text, c.options))) << c.purpose;
    }
    const ToolRun hex = RunTool("--classic --hex 48E90aff");
    EXPECT_EQ(hex.status, 0);
    EXPECT_EQ(hex.out, RowsText(*Encode("H\xE9\n\xFF")));
    // Empty data is refused on every route: exit 1, a message, no output.
    for (const char* empty : {"--classic --hex ''", "--hex ''", "--classic", ""}) {
        const ToolRun run = RunTool(empty, "");
        EXPECT_EQ(run.status, 1) << empty;
        EXPECT_EQ(run.out, "") << empty;
        EXPECT_NE(run.err.find("empty"), std::string::npos) << empty << ": " << run.err;
    }
    // Without --classic: the fewest codewords, as the C++ interface makes them.
    EXPECT_EQ(RunTool("--hex 48E90aff").out, RowsText(std::string("H\xE9\n\xFF")));
}

TEST(Cli, Json) {
    const ToolRun run = RunTool("--classic --format json --columns 40 ABC");
    EXPECT_EQ(run.status, 0);
    const auto record = Encode("ABC");
    std::string expected = "{\"securityLevel\": 2, \"columns\": 2, \"symbolWidth\": 103, \"symbolRows\": 6, "
                           "\"message\": \"warning: number of columns out of range\", "
                           "\"dataCodewords\": [4, 1, 89], "
                           "\"codewords\": [4, 1, 89, 900, 290, 716, 433, 926, 523, 325, 394, 612], \"rows\": [";
    for (int row = 0; row < 6; ++row) expected += (row ? ",\n  \"" : "\n  \"") + Rows(*record)[row] + "\"";
    expected += "\n]}\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "pdf417: warning: number of columns out of range\n");

    const ToolRun failed = RunTool("--classic --format json --level 0 --columns 1", std::string(358, 'A'));
    EXPECT_EQ(failed.status, 1);
    // A failed build reports the options it was asked for.
    EXPECT_EQ(failed.out, "{\"securityLevel\": 0, \"columns\": 1, \"symbolWidth\": 0, \"symbolRows\": 0, "
                          "\"message\": \"error: the data needs more than 90 rows at the columns given\", "
                          "\"dataCodewords\": [], \"codewords\": [], \"rows\": []}\n");
}

TEST(Cli, FailuresAndUsageErrors) {
    const struct {
        const char* purpose;
        std::string arguments;
        std::string input;
        int status;
        std::string errorStart;
    } cases[] = {
        {"too long for a symbol", "", std::string(4000, 'A'), 1, "pdf417: error: the data needs more than 928 codewords"},
        {"longer than the tool reads", "", std::string(7000, 'A'), 2, "pdf417: the text has more than 6999 bytes"},
        {"an endless input", "--input /dev/zero", "", 2, "pdf417: the text has more than 6999 bytes"},
        {"a PNG too large to hold", "--classic --module-width 100 --row-height 100 --quiet-zone 100 -o x.png --columns 30 "
         + std::string(1500, 'A'), "", 2, "pdf417: the image would be 77900 by 320000 pixels, more than 2^26"},
        {"a BMP too large to hold", "--classic --margin 5000 -o x.bmp ABC", "", 2,
         "pdf417: the image would be 10206 by 10024 pixels, more than 2^26; use a smaller --margin"},
        {"a negative margin", "--margin -6 -o x.bmp ABC", "", 2, "pdf417: --margin takes 0 to"},
        {"a symbol type that is no symbol", "--type 57 ABC", "", 2, "pdf417: --type takes 55 to 56, not 57"},
        {"a long text argument", std::string(7500, 'B'), "", 2, "pdf417: the text has more than 6999 bytes"},
        {"odd hexadecimal", "--hex 414", "", 2, "pdf417: --hex takes pairs of hexadecimal digits"},
        {"not a number", "--level high ABC", "", 2, "pdf417: --level takes a whole number"},
        {"number out of int range", "--columns 99999999999 ABC", "", 2, "pdf417: --columns takes a whole number"},
        {"unknown option", "--colour red ABC", "", 2, "pdf417: unknown option --colour"},
        {"two texts", "ABC DEF", "", 2, "pdf417: more than one input given"},
        {"text and input file", "--input x ABC", "", 2, "pdf417: more than one input given"},
        {"missing value", "ABC --level", "", 2, "pdf417: --level needs a value"},
        {"unknown format", "--format gif ABC", "", 2, "pdf417: --format takes png, svg, bmp, rows, json or terminal"},
        {"unknown extension", "-o out.gif ABC", "", 2, "pdf417: cannot tell the format of out.gif; use --format"},
        {"missing input file", "--input /nonexistent/text.txt", "", 2,
         "pdf417: cannot read /nonexistent/text.txt: No such file or directory"},
        {"bad colour", "--bar-color 12345 ABC", "", 2, "pdf417: --bar-color takes a colour as RRGGBB"},
        {"module width out of range", "--module-width 0 ABC", "", 2, "pdf417: --module-width takes 1 to 100"},
        {"depth the display cannot have", "--depth 2 -o x.bmp ABC", "", 2, "pdf417: --depth takes 1, 4, 8, 16, 24 or 32"},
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
    // Help and version that cannot be written are failures, too.
    EXPECT_EQ(RunTool("--help > /dev/full").status, 2);
    EXPECT_EQ(RunTool("--version >&-").status, 2);
}

// The help and the parser read one option table: every option that --help
// shows, by either of its names, is one that the parser knows, with or
// without the value that the help gives it.
TEST(Cli, EveryOptionInTheHelpIsAccepted) {
    const std::string help = RunTool("--help").out;
    std::istringstream lines(help);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        // "  --name VALUE, -n   help"
        if (line.rfind("  -", 0) != 0) continue;
        std::istringstream words(line.substr(0, line.find("  ", 2)));
        std::vector<std::string> names;
        std::string value;
        for (std::string word; words >> word;) {
            if (!word.empty() && word.back() == ',') word.pop_back();
            if (word[0] == '-') {
                names.push_back(word);
            } else {
                value = word;
            }
        }
        for (const std::string& name : names) {
            // --version after it: nothing is encoded or written.
            const ToolRun run = RunTool(name + (value.empty() ? "" : " 1") + " --version");
            EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << line << "\n" << run.err;
            EXPECT_EQ(run.err.find("needs a value"), std::string::npos) << line << "\n" << run.err;
            ++options;
        }
    }
    EXPECT_GE(options, 40) << help;
}

TEST(Cli, NulBytesAndTheDashAreData) {
    const ToolRun nul = RunTool("--hex 00ff0041");
    EXPECT_EQ(nul.status, 0) << nul.err;
    EXPECT_EQ(nul.out, RowsText(std::string("\0\xFF\0A", 4)));
    // "-" as the text is standard input, as for --input.
    const ToolRun dash = RunTool("-", "from standard input");
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(dash.out, RowsText(std::string("from standard input")));
    EXPECT_EQ(RunTool("-- -", "").out, RowsText(std::string("-")));
}

bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "pdf417_cli_" + std::to_string(getpid()) + "_" + name;
}

struct ImageCase {
    const char* purpose;
    std::string arguments;  // {out} stands for the output path
    std::string input;      // standard input
    std::string text;       // what the symbol must hold
};

const std::string kLabel =
    "SHIP TO: Olga Novak\n8282 Sunset Blvd, Apt 12B\nColumbus, OH 43215-9228\nTRACKING: 1ZUCL2VUKY5ZYQCDAL\n";

std::vector<ImageCase> ImageCases(const std::string& inputFile) {
    return {
        {"text argument", "'Hello, World!' -o {out}", "", "Hello, World!"},
        {"bytes from a file", "--input " + inputFile + " -o {out}", "", std::string("\x01\x02\xE9\xFF bin 0123456789")},
        {"standard input", "-o {out}", kLabel, kLabel},
        {"truncated", "--truncated 'PO-80184/89' -o {out}", "", "PO-80184/89"},
        {"fixed level and columns", "--level 5 --columns 7 -o {out} 'Level five, seven columns'", "",
         "Level five, seven columns"},
        {"colours and geometry",
         "--bar-color 1F3F7F --space-color FFFFE0 --module-width 3 --row-height 4 --quiet-zone 5 -o {out} colours", "",
         "colours"},
    };
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

TEST(Cli, PngAndSvgDecodeToTheInput) {
    const std::string inputFile = TempPath("input.bin");
    std::ofstream(inputFile, std::ios::binary) << "\x01\x02\xE9\xFF bin 0123456789";
    for (const ImageCase& c : ImageCases(inputFile)) {
        for (const std::string extension : {"png", "svg"}) {
            const std::string out = TempPath("image." + extension);
            std::string arguments = c.arguments;
            Replace(arguments, "{out}", out);
            const ToolRun run = RunTool(arguments, c.input);
            ASSERT_EQ(run.status, 0) << c.purpose << " " << extension << ": " << run.err;
            EXPECT_EQ(run.out, "") << c.purpose;
            std::string png = out;
            if (extension == "svg") {
                png = TempPath("rendered.png");
                ASSERT_EQ(std::system(("rsvg-convert -o " + png + " " + out).c_str()), 0) << c.purpose;
            }
            const auto picture = ReadPngAsGrey(png);
            ASSERT_TRUE(picture.has_value()) << c.purpose << " " << extension;
            EXPECT_EQ(DecodePictureWithZxing(*picture), c.text) << c.purpose << " " << extension;
            std::remove(out.c_str());
            std::remove(png.c_str());
        }
    }
    std::remove(inputFile.c_str());
}

TEST(Cli, PngSizeFollowsTheGeometry) {
    const std::string out = TempPath("size.png");
    ASSERT_EQ(RunTool("--module-width 3 --row-height 4 --quiet-zone 5 --level 0 --columns 2 -o " + out + " ABC").status, 0);
    const auto picture = ReadPngAsGrey(out);
    std::remove(out.c_str());
    ASSERT_TRUE(picture.has_value());
    // 103 modules and 3 rows of 4 modules, 5 modules of quiet zone, 3 pixels a module.
    EXPECT_EQ(picture->width, (103 + 10) * 3);
    EXPECT_EQ(picture->height, (3 * 4 + 10) * 3);
    EXPECT_EQ(picture->pixels[0], 255) << "the quiet zone is white";
}

TEST(Cli, BmpIsTheLibrarysOwnFile) {
    const struct {
        const char* purpose;
        std::string arguments;
        std::string text;
        EncodeOptions options;
        int margin;
        COLORREF bar, space;
        int depth;
    } cases[] = {
        {"defaults", "--classic 'Hello, World!'", "Hello, World!", {}, 6, 0x000000, 0xFFFFFF, 32},
        {"margin, colours, depth",
         "--classic --margin 10 --bar-color 800000 --space-color FFFF00 --depth 8 --truncated xyz", "xyz",
         {56, -1, 0}, 10, 0x000080, 0x00FFFF, 8},
        {"1-bit display", "--classic --depth 1 --level 3 --columns 4 ABC", "ABC", {55, 3, 4}, 6, 0, 0xFFFFFF, 1},
    };
    for (const auto& c : cases) {
        const std::string out = TempPath("tool.bmp");
        const ToolRun run = RunTool(c.arguments + " -o " + out);
        ASSERT_EQ(run.status, 0) << c.purpose << ": " << run.err;
        const auto toolBytes = ReadFileBytes(out);

        auto record = MakeRecord(c.text, c.options);
        record->margin = c.margin;
        record->barColor = c.bar;
        record->spaceColor = c.space;
        SetDisplayBitsPerPixel(c.depth);
        const std::string libraryOut = TempPath("library.bmp");
        ASSERT_EQ(PDF417Encode2File(record.get(), libraryOut.c_str()), 1);
        SetDisplayBitsPerPixel(32);
        FreeWorkSpace();
        EXPECT_EQ(toolBytes, ReadFileBytes(libraryOut)) << c.purpose;
        std::remove(out.c_str());
        std::remove(libraryOut.c_str());
    }
}

TEST(Cli, NoOutputFileOnFailure) {
    const std::string missingFolder = TempPath("missing-folder");
    const ToolRun unwritable = RunTool("-o " + missingFolder + "/out.png ABC");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err, "pdf417: cannot write " + missingFolder + "/out.png: No such file or directory\n");
    EXPECT_FALSE(Exists(missingFolder));

    const std::string out = TempPath("too-long.png");
    const ToolRun tooLong = RunTool("-o " + out, std::string(4000, 'A'));
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_EQ(tooLong.err, "pdf417: error: the data needs more than 928 codewords, more than a symbol holds\n");
    EXPECT_FALSE(Exists(out));

    // Empty data, from --hex or from standard input: nothing written.
    for (const char* arguments : {"--hex '' -o ", "-o "}) {
        const ToolRun empty = RunTool(arguments + out, "");
        EXPECT_EQ(empty.status, 1) << arguments;
        EXPECT_EQ(empty.err, "pdf417: error: the data is empty; a symbol holds at least one byte\n") << arguments;
        EXPECT_FALSE(Exists(out)) << arguments;
    }

    // A file that fails to be replaced keeps its old content.
    std::ofstream(out) << "old";
    EXPECT_EQ(RunTool("-o " + out, std::string(4000, 'A')).status, 1);
    EXPECT_EQ(ReadFileBytes(out), (std::vector<unsigned char>{'o', 'l', 'd'}));
    std::remove(out.c_str());

    // Devices are written in place, never replaced.
    EXPECT_EQ(RunTool("-o /dev/full --format png ABC").status, 2);
    struct stat info;
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(RunTool("-o /dev/null --format svg ABC").status, 0);
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(Cli, DefaultFormatFollowsTheOutput) {
    // On a terminal (a pseudo-terminal made by script(1)) the preview; into a pipe the rows.
    const std::string captured = TempPath("tty.out");
    const std::string command = "script -qec \"" + std::string(PDF417_CLI) + " ABC\" /dev/null > " + captured;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto onTerminal = ReadFileBytes(captured);
    std::remove(captured.c_str());
    ASSERT_TRUE(onTerminal.has_value());
    const std::string preview(onTerminal->begin(), onTerminal->end());
    EXPECT_NE(preview.find("\u2580"), std::string::npos);
    EXPECT_NE(preview.find("\x1b[30;40m"), std::string::npos);
    EXPECT_EQ(RunTool("ABC").out, RowsText(std::string("ABC")));
}

TEST(Cli, TerminalPreview) {
    const ToolRun run = RunTool("--format terminal --level 0 --columns 1 --quiet-zone 2 --row-height 3 A");
    ASSERT_EQ(run.status, 0);
    // 4 rows of 3 lines and 2 lines of quiet zone above and below: 16 lines,
    // two to a character line.
    int lines = 0;
    for (char c : run.out) lines += c == '\n';
    EXPECT_EQ(lines, 8);
    EXPECT_NE(run.out.find("\u2580"), std::string::npos);
    EXPECT_EQ(RunTool("--version").out, "pdf417 0.1.0\n");
}


TEST(Cli, OutputsNeverLoseData) {
    const std::string rows = RowsText(std::string("ABC"));
    {
        // Standard output appended to a log is appended to, not emptied.
        TempFolder folder;
        std::ofstream(folder / "log.txt") << "old line\n";
        EXPECT_EQ(RunTool("-o /dev/stdout --format rows ABC >> " + (folder / "log.txt")).status, 0);
        EXPECT_EQ(ReadText(folder / "log.txt"), "old line\n" + rows);
    }
    {
        // Through a link: the target is replaced and keeps its mode; the link stays.
        TempFolder folder;
        std::ofstream(folder / "target.svg") << "old";
        ::chmod((folder / "target.svg").c_str(), 0600);
        ASSERT_EQ(::symlink("target.svg", (folder / "link.svg").c_str()), 0);
        EXPECT_EQ(RunTool("-o " + (folder / "link.svg") + " ABC").status, 0);
        struct stat info;
        ASSERT_EQ(::lstat((folder / "link.svg").c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        ASSERT_EQ(::stat((folder / "target.svg").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_EQ(ReadText(folder / "target.svg").rfind("<?xml", 0), 0u);
        EXPECT_EQ(FolderNames(folder.path), (std::vector<std::string>{"link.svg", "target.svg"}));
    }
    {
        // A failed build writes and replaces nothing, in every format.
        TempFolder folder;
        std::ofstream(folder / "old.json") << "old";
        for (const std::string name : {"new.json", "old.json", "new.png", "new.rows"}) {
            const std::string format = name.ends_with(".rows") ? "--format rows " : "";
            const ToolRun run = RunTool("--classic --level 0 --columns 1 " + format + "-o " + (folder / name),
                                        std::string(358, 'A'));
            EXPECT_EQ(run.status, 1) << name;
        }
        EXPECT_EQ(FolderNames(folder.path), (std::vector<std::string>{"old.json"}));
        EXPECT_EQ(ReadText(folder / "old.json"), "old");
    }
}

TEST(Cli, ColoursTooAlikeAreRefusedUnlessForced) {
    TempFolder folder;
    const struct {
        const char* purpose;
        std::string arguments;
        int status;
    } cases[] = {
        {"grey on grey", "--bar-color 777777 --space-color 888888 -o " + (folder / "a.png"), 2},
        {"the same colour in SVG", "--bar-color 336699 --space-color 336699 -o " + (folder / "a.svg"), 2},
        {"light bars on dark spaces", "--bar-color FFFFFF --space-color 000000 -o " + (folder / "a.png"), 2},
        {"grey that one bit a pixel makes white", "--depth 1 --bar-color 999999 -o " + (folder / "a.bmp"), 2},
        {"the same grey at 32 bits is dark enough", "--bar-color 999999 -o " + (folder / "b.bmp"), 0},
        {"forced", "--force --bar-color 777777 --space-color 888888 -o " + (folder / "c.png"), 0},
        {"dark blue on light yellow", "--bar-color 1F3F7F --space-color FFFFE0 -o " + (folder / "d.png"), 0},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(c.arguments + " ABC");
        EXPECT_EQ(run.status, c.status) << c.purpose << ": " << run.err;
        if (c.status == 2) {
            EXPECT_NE(run.err.find("symbol contrast"), std::string::npos) << c.purpose;
        }
    }
    EXPECT_EQ(FolderNames(folder.path), (std::vector<std::string>{"b.bmp", "c.png", "d.png"}));
}

// SIGTERM, SIGINT or SIGHUP while the tool writes slowly (a preloaded
// library slows its writes) leaves the old file and nothing beside it, with
// an unnamed temporary file and with a named one.
TEST(Cli, ASignalMidWriteLeavesTheOldFile) {
    for (const bool unnamed : {true, false}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            TempFolder folder;
            const std::string out = folder / "out.png";
            std::ofstream(out) << "the old file";
            int notify[2];
            ASSERT_EQ(::pipe(notify), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(notify[0]);
                ::dup2(notify[1], 3);
                ::setenv("LD_PRELOAD", PDF417_FAULT_SHIM, 1);
                // A sanitizer build's runtime accepts a library loaded before it.
                const char* asan = std::getenv("ASAN_OPTIONS");
                ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
                ::setenv("PDF417_SLOW_WRITE_MS", "20", 1);
                ::setenv("PDF417_NOTIFY_FD", "3", 1);
                if (!unnamed) ::setenv("PDF417_NO_TMPFILE", "1", 1);
                const int null = ::open("/dev/null", O_RDWR);
                ::dup2(null, 0);
                ::dup2(null, 2);
                ::execl(PDF417_CLI, PDF417_CLI, "-o", out.c_str(), "A signal in the middle", static_cast<char*>(nullptr));
                _exit(127);
            }
            ::close(notify[1]);
            char byte = 0;
            ASSERT_EQ(::read(notify[0], &byte, 1), 1) << "the tool never started writing";
            ::close(notify[0]);
            ::kill(child, signal);
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << ::strsignal(signal);
            EXPECT_EQ(ReadText(out), "the old file") << ::strsignal(signal);
            EXPECT_EQ(FolderNames(folder.path), (std::vector<std::string>{"out.png"}))
                << ::strsignal(signal) << (unnamed ? ", unnamed" : ", named");
        }
    }
}

// The symbol options beyond the record interface's, each decoded back from a PNG.
TEST(Cli, SymbolOptions) {
    TempFolder folder;
    const std::string utf8 = "Grüße, 東京";
    const struct {
        const char* purpose;
        std::string arguments;
        std::string data;
        std::string jsonHas;  // in the JSON of the same arguments
        std::string warning;  // on standard error
    } cases[] = {
        {"rows", "--rows 5", "five rows of data, five rows of data", "\"symbolRows\": 5", ""},
        {"aspect", "--aspect 4:1", std::string(300, 'w'), "", ""},
        {"UTF-8 as ECI 26", "--utf8", utf8, "\"dataCodewords\": [", ""},
        {"an ECI number", "--eci 899", "data", "927, 899", ""},
        {"reader initialisation", "--reader-init", "PROGRAM", "921", ""},
        {"columns that cannot hold the data", "--columns 5", std::string(1130, '9'), "\"columns\": 6",
         "pdf417: warning: 5 columns cannot hold the data; 6 were used\n"},
    };
    for (const auto& c : cases) {
        const std::string png = folder / "options.png";
        const ToolRun run = RunTool(c.arguments + " -o " + png + " -", c.data);
        ASSERT_EQ(run.status, 0) << c.purpose << ": " << run.err;
        EXPECT_EQ(run.err, c.warning) << c.purpose;
        const auto picture = ReadPngAsGrey(png);
        ASSERT_TRUE(picture.has_value()) << c.purpose;
        EXPECT_EQ(DecodePictureWithZxing(*picture), c.data) << c.purpose;
        const ToolRun json = RunTool(c.arguments + " --format json -", c.data);
        EXPECT_NE(json.out.find(c.jsonHas), std::string::npos) << c.purpose << ": " << json.out.substr(0, 300);
    }
    const ToolRun wide = RunTool("--aspect 4:1 --format json -", std::string(300, 'w'));
    const ToolRun tall = RunTool("--aspect 1:2 --format json -", std::string(300, 'w'));
    auto columnsOf = [](const std::string& json) { return std::stoi(json.substr(json.find("\"columns\": ") + 11)); };
    EXPECT_GT(columnsOf(wide.out), columnsOf(tall.out));
    const ToolRun conflict = RunTool("--classic --utf8 ABC");
    EXPECT_EQ(conflict.status, 2);
    EXPECT_EQ(conflict.err.rfind("pdf417: --classic encodes as the record interface does", 0), 0u) << conflict.err;
    EXPECT_EQ(RunTool("--rows 91 ABC").status, 2);
    EXPECT_EQ(RunTool("--aspect 0:1 ABC").status, 2);
}

std::string PngText(const std::string& path) {
    const auto picture = ReadPngAsGrey(path);
    if (!picture) return "(no PNG)";
    return DecodePictureWithZxing(*picture).value_or("(not decoded)");
}

TEST(CliBatch, LinesWithFailuresAndAnUnwritableOutput) {
    TempFolder folder;
    std::ofstream(folder / "in.txt") << "first label\n" << std::string(4000, 'A') << "\nthird\nfourth\n"
                                     << std::string(8000, 'B') << "\nsixth\n";
    // The fourth output cannot be written: a folder stands in its place.
    ::mkdir((folder / "out-04.png").c_str(), 0755);
    const ToolRun run = RunTool("--batch " + (folder / "in.txt") + " --jobs 2 -o '" + (folder / "out-{n:2}.png") + "'");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("pdf417: line 2: error: the data needs more than 928 codewords"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("pdf417: line 4: cannot write " + (folder / "out-04.png")), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("pdf417: line 5: more than 6999 bytes"), std::string::npos) << run.err;
    EXPECT_EQ(PngText(folder / "out-01.png"), "first label");
    EXPECT_EQ(PngText(folder / "out-03.png"), "third");
    EXPECT_EQ(PngText(folder / "out-06.png"), "sixth");
    EXPECT_EQ(FolderNames(folder.path),
              (std::vector<std::string>{"in.txt", "out-01.png", "out-03.png", "out-04.png", "out-06.png"}));
    // Only a failed build: exit 1.
    std::ofstream(folder / "one.txt") << "ok\n" << std::string(4000, 'A') << "\n";
    EXPECT_EQ(RunTool("--batch " + (folder / "one.txt") + " -o '" + (folder / "one-{n}.svg") + "'").status, 1);
}

TEST(CliBatch, EveryRecordOnceWhateverTheJobs) {
    // Records go to the workers in chunks: the chunks' edges and the last,
    // partial chunk lose nothing, and one job does the work on its own.
    TempFolder folder;
    {
        std::ofstream in(folder / "in.txt");
        for (int i = 1; i <= 150; ++i) in << "label " << i << "\n";
    }
    for (const int jobs : {1, 3}) {
        SCOPED_TRACE(std::to_string(jobs) + " jobs");
        const std::string prefix = "j" + std::to_string(jobs) + "-";
        const ToolRun run = RunTool("--batch " + (folder / "in.txt") + " --jobs " + std::to_string(jobs) + " -o '" +
                                    (folder / (prefix + "{n}.png")) + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        int written = 0;
        for (const std::string& name : FolderNames(folder.path)) written += name.rfind(prefix, 0) == 0;
        EXPECT_EQ(written, 150);
        for (const int n : {1, 64, 65, 128, 129, 150}) {
            EXPECT_EQ(PngText(folder / (prefix + std::to_string(n) + ".png")), "label " + std::to_string(n));
        }
    }
}

TEST(CliBatch, NulSeparatedBinaryRecords) {
    TempFolder folder;
    // Any byte but NUL, which ends a record: line ends, high and control bytes.
    const std::string records[] = {"\xFF\x01 binary\r\n", "text", std::string(1, '\n'), "\x80\x81\x82"};
    std::string input;
    for (const std::string& record : records) input += record + '\0';
    const ToolRun run = RunTool("--batch - --batch-format nul -o '" + (folder / "r{n}.png") + "'", input);
    ASSERT_EQ(run.status, 0) << run.err;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PngText(folder / ("r" + std::to_string(i + 1) + ".png")), records[i]) << i;
}

// Every name that the help offers for a JSON line is one that a JSON line
// takes, with a value of some kind: a string, a number or true.
TEST(CliBatch, EveryJsonNameInTheHelpIsAccepted) {
    const std::string help = RunTool("--help").out;
    const std::size_t listed = help.find("and optionally");
    ASSERT_NE(listed, std::string::npos) << help;
    std::vector<std::string> keys;
    for (std::size_t at = help.find('"', listed); at < help.find("\n  --", listed); at = help.find('"', at + 1)) {
        const std::size_t end = help.find('"', at + 1);
        keys.push_back(help.substr(at + 1, end - at - 1));
        at = end;
    }
    EXPECT_GE(keys.size(), 8u) << help;
    TempFolder folder;
    std::ofstream lines(folder / "in.jsonl");
    for (const std::string& key : keys) {
        for (const char* value : {"\"a\"", "1", "true"}) lines << "{\"data\": \"x\", \"" << key << "\": " << value << "}\n";
    }
    lines.close();
    const ToolRun run =
        RunTool("--batch " + (folder / "in.jsonl") + " --batch-format jsonl -o '" + (folder / "{n}.txt") + "'");
    for (std::size_t k = 0; k < keys.size(); ++k) {
        int refused = 0;
        for (std::size_t line = 3 * k + 1; line <= 3 * k + 3; ++line) {
            refused += run.err.find("line " + std::to_string(line) + ": unknown name") != std::string::npos;
        }
        EXPECT_LT(refused, 3) << keys[k] << "\n" << run.err;
    }
}

TEST(CliBatch, JsonLinesWithOptionsAndNames) {
    TempFolder folder;
    std::ofstream(folder / "in.jsonl")
        << R"({"data": "Gr\u00fc\u00dfe \ud83d\ude00", "name": "greeting", "eci": 26, "level": 4})" << "\n"
        << R"({"hex": "00ff41", "name": "binary", "columns": 3, "compact": true})" << "\n"
        << "\n"
        << R"({"data": "no name"})" << "\n"
        << R"({"data": "x", "name": "../escape"})" << "\n"
        << R"({"data": "x", "name": "bad", "level": 12})" << "\n"
        << R"(not json)" << "\n";
    const ToolRun run =
        RunTool("--batch " + (folder / "in.jsonl") + " --batch-format jsonl -o '" + (folder / "{name}.json") + "'");
    EXPECT_EQ(run.status, 2) << run.err;
    for (const char* expected : {"line 4: \"name\" must be a plain file name", "line 5: \"name\" must be",
                                 "line 6: \"level\" takes a whole number -1 to 8", "line 7: a JSON line must be an object"}) {
        EXPECT_NE(run.err.find(expected), std::string::npos) << expected << "\n" << run.err;
    }
    EXPECT_EQ(FolderNames(folder.path), (std::vector<std::string>{"binary.json", "greeting.json", "in.jsonl"}));
    const std::string greeting = ReadText(folder / "greeting.json");
    EXPECT_NE(greeting.find("\"securityLevel\": 4"), std::string::npos);
    EXPECT_NE(greeting.find("\"dataCodewords\": ["), std::string::npos);
    EXPECT_NE(greeting.find("927, 26"), std::string::npos) << "ECI 26 first in the data";
    const std::string binary = ReadText(folder / "binary.json");
    EXPECT_NE(binary.find("\"columns\": 3"), std::string::npos);
    EXPECT_NE(binary.find("\"symbolWidth\": 86"), std::string::npos) << "3 columns, truncated: 17 * 3 + 35";
}

TEST(CliBatch, ProgressOnATerminalOnly) {
    TempFolder folder;
    std::ofstream(folder / "in.txt") << "A\nB\n";
    // Each write slowed to a byte a millisecond, so that the batch takes
    // longer than the second before the progress line shows.
    const std::string command = "LD_PRELOAD=" + std::string(PDF417_FAULT_SHIM) +
                                " PDF417_SLOW_WRITE_MS=1 ASAN_OPTIONS=verify_asan_link_order=0 " + PDF417_CLI +
                                " --batch " + (folder / "in.txt") + " --jobs 1 --format rows -o " +
                                (folder / "{n}.txt");
    const std::string captured = folder / "tty.out";
    ASSERT_EQ(std::system(("script -qec \"" + command + "\" /dev/null > " + captured).c_str()), 0);
    const std::string onTerminal = ReadText(captured);
    EXPECT_NE(onTerminal.find("symbols"), std::string::npos) << onTerminal;
    EXPECT_NE(onTerminal.find("% "), std::string::npos) << onTerminal;
    EXPECT_NE(onTerminal.find("left"), std::string::npos) << onTerminal;
    // Not a terminal: quiet.
    const ToolRun quiet = RunTool("--batch " + (folder / "in.txt") + " --format rows -o " + (folder / "q{n}.txt"));
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

TEST(CliBatch, UsageAndBoundedReading) {
    TempFolder folder;
    std::ofstream(folder / "in.txt") << "x\n";
    const struct {
        const char* purpose;
        std::string arguments;
        std::string errorStart;
    } cases[] = {
        {"no pattern", "-o " + (folder / "fixed.png"), "pdf417: the -o pattern of a batch needs {n} or {name}"},
        {"no output", "", "pdf417: --batch needs -o"},
        {"{name} without JSON lines", "-o '" + (folder / "{name}.png") + "'", "pdf417: {name} needs --batch-format jsonl"},
        {"terminal", "--format terminal -o '" + (folder / "{n}") + "'", "pdf417: a batch writes files"},
        {"text besides", "-o '" + (folder / "{n}.png") + "' ABC", "pdf417: --batch reads its data from the batch file only"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool("--batch " + (folder / "in.txt") + " " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.purpose;
        EXPECT_EQ(run.err.rfind(c.errorStart, 0), 0u) << c.purpose << ": " << run.err;
    }
    // One line of 30 MB is refused without being held whole.
    {
        std::ofstream big(folder / "big.txt", std::ios::binary);
        const std::string chunk(1 << 20, 'a');
        for (int i = 0; i < 30; ++i) big << chunk;
        big << "\nshort\n";
    }
    const ToolRun huge = RunTool("--batch " + (folder / "big.txt") + " -o '" + (folder / "h{n}.png") + "'");
    EXPECT_EQ(huge.status, 2);
    EXPECT_NE(huge.err.find("line 1: more than 6999 bytes"), std::string::npos) << huge.err;
    EXPECT_EQ(PngText(folder / "h2.png"), "short");
}

}  // namespace
}  // namespace pdf417::test
