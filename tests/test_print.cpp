// Print-ready output from the tool: symbols sized by the X-dimension at the
// printer's resolution, PDF and EPS for layout tools, CMYK, ink spread and
// rotation, each read back by other programs (qpdf, poppler, Ghostscript,
// librsvg) and decoded by zxing-cpp.
#include "support/bmp_reader.h"
#include "support/png_reader.h"
#include "support/tool_run.h"
#include "support/zxing_macro.h"

#include <pdf417/encoder.hpp>
#include <pdf417/macro.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace pdf417::test {
namespace {

constexpr double kPointsPerMm = 72 / 25.4;

// A shell command's exit status and standard output.
struct Shell {
    int status;
    std::string out;
};

Shell RunShell(const std::string& command) {
    Shell result{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool HaveTool(const char* name) { return RunShell(std::string("command -v ") + name).status == 0; }

// The texts every format is tried with: what the tool is given and the data
// it should hold.
struct Text {
    const char* purpose;
    std::string arguments;  // the input's options, quoted
    std::string data;
};

std::vector<Text> Texts(const TempFolder& folder) {
    std::vector<Text> texts;
    texts.push_back({"short", "'PO-80184/89'", "PO-80184/89"});
    const std::string label =
        "SHIP TO: ACME WIDGETS LTD\nUNIT 4, 12 HARBOUR ROAD\nPORTSMOUTH PO1 3AX\nGB\nPO 80184/89 WT 12.5KG\n";
    std::ofstream(folder / "label.txt", std::ios::binary) << label;
    texts.push_back({"multi-line label", "--input '" + (folder / "label.txt") + "'", label});
    std::mt19937 random(417);
    std::string bytes;
    std::string hex;
    for (int i = 0; i < 120; ++i) {
        const auto byte = static_cast<unsigned char>(random());
        bytes.push_back(static_cast<char>(byte));
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    texts.push_back({"random bytes", "--hex " + hex, bytes});
    std::string digits;
    for (int i = 0; i < 500; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
    texts.push_back({"500 digits", digits, digits});
    return texts;
}

// The symbol the tool makes of the data (the default options).
Symbol SymbolOf(const std::string& data) { return pdf417::Encode(data).symbol; }

// The printed size in points of the symbol and a quiet zone of 2 modules,
// rows 3 modules tall, at an X-dimension in mm.
std::pair<double, double> PrintedPoints(const Symbol& symbol, double xdim) {
    return {(symbol.width() + 4) * xdim * kPointsPerMm, (symbol.rows() * 3 + 4) * xdim * kPointsPerMm};
}

std::optional<std::string> DecodePng(const std::string& path) {
    const auto picture = ReadPngAsGrey(path);
    if (!picture) return std::nullopt;
    return DecodePictureWithZxing(*picture);
}

// The two numbers in the first place of `text` that reads `before`, a
// number, `between`, a number and `after`.
std::optional<std::pair<double, double>> NumbersBetween(const std::string& text, std::string_view before,
                                                        std::string_view between, std::string_view after) {
    for (std::size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
        const char* p = text.c_str() + at + before.size();
        char* end = nullptr;
        const double first = std::strtod(p, &end);
        if (end == p || std::string_view(end).substr(0, between.size()) != between) continue;
        p = end + between.size();
        const double second = std::strtod(p, &end);
        if (end == p || std::string_view(end).substr(0, after.size()) != after) continue;
        return std::pair{first, second};
    }
    return std::nullopt;
}

// pdfinfo's "Page size: W x H pts".
std::pair<double, double> PdfPageSize(const std::string& path) {
    const Shell info = RunShell("pdfinfo '" + path + "'");
    return NumbersBetween(info.out, "Page size:", " x ", " pts").value_or(std::pair{0.0, 0.0});
}

// An EPS file's "%%HiResBoundingBox: 0 0 W H" (and its whole-point box).
std::pair<double, double> EpsBox(const std::string& text, const char* comment) {
    return NumbersBetween(text, std::string(comment) + ": 0 0 ", " ", "").value_or(std::pair{0.0, 0.0});
}

// Whether a line of `content` is numbers and then "rg" or "g": an RGB or
// grey fill colour.
bool HasRgbOrGreyFill(const std::string& content) {
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t op = line.find_first_not_of("0123456789. ");
        if (op != std::string::npos && (line.compare(op, std::string::npos, "rg") == 0 ||
                                         line.compare(op, std::string::npos, "g") == 0)) {
            return true;
        }
    }
    return false;
}

// A PNG's pHYs chunk: its length, pixels per metre across and down, its unit
// (1: the metre) and whether it comes before the image data.
struct PngPhys {
    long length = 0;
    long perMetreX = 0;
    long perMetreY = 0;
    int unit = -1;
    bool beforeData = false;
};

std::optional<PngPhys> PngPhysOf(const std::string& png) {
    const std::size_t phys = png.find("pHYs");
    if (phys == std::string::npos || phys < 4 || phys + 13 > png.size()) return std::nullopt;
    auto big32 = [&](std::size_t at) {
        long value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    return PngPhys{big32(phys - 4), big32(phys + 4), big32(phys + 8), png[phys + 12], phys < png.find("IDAT")};
}

class Print : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"qpdf", "pdfinfo", "pdftoppm", "gs", "rsvg-convert"}) {
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps)";
        }
    }
    TempFolder folder;
};

TEST_F(Print, PdfIsValidSizedAndReadable) {
    for (const Text& text : Texts(folder)) {
        const std::string pdf = folder / "symbol.pdf";
        const ToolRun run = RunTool("--xdim 0.254mm -o '" + pdf + "' " + text.arguments);
        ASSERT_EQ(run.status, 0) << text.purpose << ": " << run.err;
        const Shell check = RunShell("qpdf --check '" + pdf + "'");
        EXPECT_EQ(check.status, 0) << text.purpose << ": " << check.out;
        const auto [width, height] = PdfPageSize(pdf);
        const auto [expectedWidth, expectedHeight] = PrintedPoints(SymbolOf(text.data), 0.254);
        EXPECT_NEAR(width, expectedWidth, 0.01) << text.purpose;
        EXPECT_NEAR(height, expectedHeight, 0.01) << text.purpose;
        ASSERT_EQ(RunShell("pdftoppm -r 600 -gray -png -singlefile '" + pdf + "' '" + (folder / "page") + "'").status,
                  0);
        EXPECT_EQ(DecodePng(folder / "page.png"), text.data) << text.purpose;
    }
    // To standard output, the same bytes as the file.
    const ToolRun out = RunTool("--xdim 0.254mm --format pdf -o - 'PO-80184/89'");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.out.rfind("%PDF-1.", 0), 0u);
}

TEST_F(Print, EpsHasItsBoundingBoxAndIsReadable) {
    for (const Text& text : Texts(folder)) {
        const std::string eps = folder / "symbol.eps";
        const ToolRun run = RunTool("--xdim 10mil -o '" + eps + "' " + text.arguments);
        ASSERT_EQ(run.status, 0) << text.purpose << ": " << run.err;
        const std::string content = ReadText(eps);
        EXPECT_EQ(content.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u) << text.purpose;
        const auto [expectedWidth, expectedHeight] = PrintedPoints(SymbolOf(text.data), 0.254);
        const auto [width, height] = EpsBox(content, "%%HiResBoundingBox");
        EXPECT_NEAR(width, expectedWidth, 0.001) << text.purpose;
        EXPECT_NEAR(height, expectedHeight, 0.001) << text.purpose;
        const auto [wholeWidth, wholeHeight] = EpsBox(content, "%%BoundingBox");
        EXPECT_EQ(wholeWidth, std::ceil(expectedWidth)) << text.purpose;
        EXPECT_EQ(wholeHeight, std::ceil(expectedHeight)) << text.purpose;
        const Shell gs = RunShell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pnggray -r600 -sOutputFile='" +
                                  (folder / "eps.png") + "' '" + eps + "'");
        ASSERT_EQ(gs.status, 0) << gs.out;
        EXPECT_EQ(DecodePng(folder / "eps.png"), text.data) << text.purpose;
    }
}

// The first run of dark pixels across the middle of the image: the start
// pattern's first bar, 8 modules wide.
int StartBarPixels(const GreyPicture& picture) {
    const unsigned char* line = picture.pixels.data() + static_cast<std::size_t>(picture.height / 2) * picture.width;
    int x = 0;
    while (x < picture.width && line[x] >= 128) ++x;
    int end = x;
    while (end < picture.width && line[end] < 128) ++end;
    return end - x;
}

TEST_F(Print, RastersDrawTheXDimensionInWholePixelsAndRecordTheDpi) {
    const struct {
        const char* xdim;
        int dpi;
        int pixels;  // a module at that resolution
    } cases[] = {{"0.254mm", 600, 6}, {"10mil", 300, 3}, {"0.01in", 1200, 12}, {"0.5mm", 203, 4}};
    for (const Text& text : Texts(folder)) {
        for (const auto& c : cases) {
            const std::string where = std::string(text.purpose) + " at " + c.xdim + " " + std::to_string(c.dpi);
            const std::string png = folder / "symbol.png";
            const std::string bmp = folder / "symbol.bmp";
            const std::string print = std::string("--xdim ") + c.xdim + " --dpi " + std::to_string(c.dpi);
            ASSERT_EQ(RunTool(print + " -o '" + png + "' " + text.arguments).status, 0) << where;
            ASSERT_EQ(RunTool(print + " -o '" + bmp + "' " + text.arguments).status, 0) << where;
            const auto picture = ReadPngAsGrey(png);
            ASSERT_TRUE(picture) << where;
            EXPECT_EQ(StartBarPixels(*picture), 8 * c.pixels) << where;
            const Symbol symbol = SymbolOf(text.data);
            EXPECT_EQ(picture->width, (symbol.width() + 4) * c.pixels) << where;
            EXPECT_EQ(picture->height, (symbol.rows() * 3 + 4) * c.pixels) << where;
            const auto perMetre = std::lround(c.dpi / 0.0254);
            // PNG's pHYs chunk: pixels per metre across and down, unit 1 (the metre).
            const auto phys = PngPhysOf(ReadText(png));
            ASSERT_TRUE(phys) << where;
            ASSERT_TRUE(phys->beforeData) << where;
            EXPECT_EQ(phys->length, 9) << where;
            EXPECT_EQ(phys->perMetreX, perMetre) << where;
            EXPECT_EQ(phys->perMetreY, perMetre) << where;
            EXPECT_EQ(phys->unit, 1) << where;
            const auto file = ParseBmp(*ReadFileBytes(bmp));
            ASSERT_TRUE(file) << where;
            EXPECT_EQ(file->xPelsPerMeter, perMetre) << where;
            EXPECT_EQ(file->yPelsPerMeter, perMetre) << where;
            // The BMP's module, on its first row's start pattern.
            int x = 0;
            const int y = file->height / 2;
            while (x < file->width && file->Pixel(x, y) != 0) ++x;
            int end = x;
            while (end < file->width && file->Pixel(end, y) == 0) ++end;
            EXPECT_EQ(end - x, 8 * c.pixels) << where;
        }
    }
}

// The root's width and height in mm and its viewBox's size.
struct SvgSize {
    double widthMm = 0;
    double heightMm = 0;
    double viewWidth = 0;
    double viewHeight = 0;
};

SvgSize SvgSizeOf(const std::string& svg) {
    SvgSize size;
    if (const auto mm = NumbersBetween(svg, "width=\"", "mm\" height=\"", "mm\"")) {
        std::tie(size.widthMm, size.heightMm) = *mm;
    }
    if (const auto box = NumbersBetween(svg, "viewBox=\"0 0 ", " ", "\"")) {
        std::tie(size.viewWidth, size.viewHeight) = *box;
    }
    return size;
}

TEST_F(Print, SvgPrintsAtTheXDimension) {
    for (const Text& text : Texts(folder)) {
        const std::string svg = folder / "symbol.svg";
        ASSERT_EQ(RunTool("--xdim 0.33mm -o '" + svg + "' " + text.arguments).status, 0) << text.purpose;
        const Symbol symbol = SymbolOf(text.data);
        const SvgSize size = SvgSizeOf(ReadText(svg));
        EXPECT_NEAR(size.widthMm, (symbol.width() + 4) * 0.33, 0.0001) << text.purpose;
        EXPECT_NEAR(size.heightMm, (symbol.rows() * 3 + 4) * 0.33, 0.0001) << text.purpose;
        // The viewBox counts modules.
        EXPECT_EQ(size.viewWidth, symbol.width() + 4) << text.purpose;
        EXPECT_EQ(size.viewHeight, symbol.rows() * 3 + 4) << text.purpose;
        // librsvg draws it at its printed size: at 600 dpi a module of
        // 0.33 mm is 7.8 pixels.
        const Shell render =
            RunShell("rsvg-convert -d 600 -p 600 -b white -o '" + (folder / "svg.png") + "' '" + svg + "'");
        ASSERT_EQ(render.status, 0) << render.out;
        const auto picture = ReadPngAsGrey(folder / "svg.png");
        ASSERT_TRUE(picture);
        EXPECT_NEAR(picture->width, (symbol.width() + 4) * 0.33 / 25.4 * 600, 1.0) << text.purpose;
        EXPECT_EQ(DecodePictureWithZxing(*picture), text.data) << text.purpose;
    }
    // Turned a quarter, the sizes swap.
    const std::string svg = folder / "turned.svg";
    ASSERT_EQ(RunTool("--xdim 0.33mm --rotate 270 -o '" + svg + "' SIDEWAYS").status, 0);
    const Symbol symbol = SymbolOf("SIDEWAYS");
    const SvgSize size = SvgSizeOf(ReadText(svg));
    EXPECT_NEAR(size.widthMm, (symbol.rows() * 3 + 4) * 0.33, 0.0001);
    EXPECT_NEAR(size.heightMm, (symbol.width() + 4) * 0.33, 0.0001);
}

TEST_F(Print, AnXDimensionRoundedFarOffIsReported) {
    // 0.3 mm at 100 dpi is 1.18 pixels: 1 pixel prints 0.254 mm, 15 % narrower.
    const ToolRun far = RunTool("--xdim 0.3mm --dpi 100 -o '" + (folder / "a.png") + "' ABC");
    EXPECT_EQ(far.status, 0);
    EXPECT_NE(far.err.find("0.254 mm"), std::string::npos) << far.err;
    // 0.33 mm at 300 dpi is 3.9 pixels: 4 pixels print 0.339 mm, 3 % wider.
    const ToolRun near = RunTool("--xdim 0.33mm --dpi 300 -o '" + (folder / "b.png") + "' ABC");
    EXPECT_EQ(near.status, 0);
    EXPECT_EQ(near.err, "");
    // A Macro series is warned of as a single symbol is.
    const ToolRun series = RunTool("--macro --segments 2 --xdim 0.3mm --dpi 100 -o '" + (folder / "c.bmp") + "' ABCD");
    EXPECT_EQ(series.status, 0);
    EXPECT_NE(series.err.find("0.254 mm"), std::string::npos) << series.err;
}

TEST_F(Print, BadPrintValuesAreUsageErrors) {
    const struct {
        std::string arguments;
        const char* option;
    } cases[] = {
        {"--xdim 0mm", "--xdim"},          {"--xdim -1mm", "--xdim"},
        {"--xdim abc", "--xdim"},          {"--xdim 0.33", "--xdim"},
        {"--xdim 0.33cm", "--xdim"},       {"--xdim 11mm", "--xdim"},
        {"--xdim 1in", "--xdim"},          {"--dpi 0", "--dpi"},
        {"--dpi -300", "--dpi"},           {"--dpi 10001", "--dpi"},
        {"--dpi 3OO", "--dpi"},            {"--bar-cmyk 0,0,0,101", "--bar-cmyk"},
        {"--bar-cmyk 0,0,0", "--bar-cmyk"}, {"--space-cmyk -1,0,0,0", "--space-cmyk"},
        {"--rotate 45", "--rotate"},       {"--ink-spread 1cm", "--ink-spread"},
        {"--bar-cmyk 0,0,0,100 --bar-color 000000", "--bar-c"},
        {"--ink-spread 2", "--ink-spread"},  // as wide as a 2-pixel module
        {"--xdim 0.254mm --format pdf --ink-spread 0.3mm", "--ink-spread"},
    };
    for (const auto& c : cases) {
        const std::string png = folder / "bad.png";
        const ToolRun run = RunTool(c.arguments + " -o '" + png + "' ABC");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.option), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_TRUE(folder.Names().empty()) << c.arguments;
    }
    // A resolution whose image would be too large fails cleanly.
    const ToolRun huge = RunTool("--xdim 10mm --dpi 10000 -o '" + (folder / "huge.png") + "' ABC");
    EXPECT_EQ(huge.status, 2);
    EXPECT_NE(huge.err.find("pixels"), std::string::npos) << huge.err;
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(Print, CmykIsWrittenAsDeviceCmyk) {
    const std::string pdf = folder / "cmyk.pdf";
    const std::string eps = folder / "cmyk.eps";
    const std::string colours = "--bar-cmyk 0,0,0,100 --space-cmyk 0,0,10,0 --xdim 0.33mm ";
    ASSERT_EQ(RunTool(colours + "-o '" + pdf + "' 'PO-80184/89'").status, 0);
    ASSERT_EQ(RunTool(colours + "-o '" + eps + "' 'PO-80184/89'").status, 0);
    ASSERT_EQ(RunShell("qpdf --qdf --object-streams=disable '" + pdf + "' '" + (folder / "qdf.pdf") + "'").status, 0);
    const std::string content = ReadText(folder / "qdf.pdf");
    EXPECT_NE(content.find("0 0 0 1 k"), std::string::npos);
    EXPECT_NE(content.find("0 0 0.1 0 k"), std::string::npos);
    EXPECT_FALSE(HasRgbOrGreyFill(content)) << content;
    const std::string program = ReadText(eps);
    EXPECT_NE(program.find("0 0 0 1 setcmykcolor"), std::string::npos);
    EXPECT_NE(program.find("0 0 0.1 0 setcmykcolor"), std::string::npos);
    EXPECT_EQ(program.find("setgray"), std::string::npos);
    EXPECT_EQ(program.find("setrgbcolor"), std::string::npos);
    // Without a space colour the background stays unpainted: one fill, the bars.
    ASSERT_EQ(RunTool("--bar-cmyk 0,0,0,100 -o '" + pdf + "' ABC").status, 0);
    const std::string bars = ReadText(pdf);
    EXPECT_EQ(std::count(bars.begin(), bars.end(), 'k'), 1) << bars;
    // PNG shows CMYK as R = 255 (1 - C)(1 - K): 50 % black is 0x808080.
    const std::string png = folder / "cmyk.png";
    ASSERT_EQ(RunTool("--bar-cmyk 0,0,0,50 -o '" + png + "' ABC").status, 0);
    int width = 0;
    int height = 0;
    const auto pixels = ReadPngBytesAsRgb(ReadText(png), width, height);
    ASSERT_TRUE(pixels);
    EXPECT_NE(std::find(pixels->begin(), pixels->end(), 0x808080u), pixels->end());
    EXPECT_EQ(std::find(pixels->begin(), pixels->end(), 0x000000u), pixels->end());
}

TEST_F(Print, RotationTurnsEveryOutput) {
    const std::string data = "PO-80184/89 ROTATED";
    const Symbol symbol = SymbolOf(data);
    for (const int degrees : {0, 90, 180, 270}) {
        const bool quarter = degrees % 180 != 0;
        const std::string turn = "--rotate " + std::to_string(degrees) + " --xdim 0.254mm --dpi 600 ";
        const std::string png = folder / "turned.png";
        ASSERT_EQ(RunTool(turn + "-o '" + png + "' '" + data + "'").status, 0) << degrees;
        const auto picture = ReadPngAsGrey(png);
        ASSERT_TRUE(picture);
        const int across = (symbol.width() + 4) * 6;
        const int down = (symbol.rows() * 3 + 4) * 6;
        EXPECT_EQ(picture->width, quarter ? down : across) << degrees;
        EXPECT_EQ(picture->height, quarter ? across : down) << degrees;
        EXPECT_EQ(DecodePictureWithZxing(*picture), data) << degrees;

        const std::string pdf = folder / "turned.pdf";
        ASSERT_EQ(RunTool(turn + "-o '" + pdf + "' '" + data + "'").status, 0) << degrees;
        const auto [width, height] = PdfPageSize(pdf);
        const auto [pointsAcross, pointsDown] = PrintedPoints(symbol, 0.254);
        EXPECT_NEAR(width, quarter ? pointsDown : pointsAcross, 0.01) << degrees;
        EXPECT_NEAR(height, quarter ? pointsAcross : pointsDown, 0.01) << degrees;
        ASSERT_EQ(RunShell("pdftoppm -r 600 -gray -png -singlefile '" + pdf + "' '" + (folder / "page") + "'").status,
                  0);
        EXPECT_EQ(DecodePng(folder / "page.png"), data) << degrees;

        const std::string eps = folder / "turned.eps";
        ASSERT_EQ(RunTool(turn + "-o '" + eps + "' '" + data + "'").status, 0) << degrees;
        ASSERT_EQ(RunShell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pnggray -r600 -sOutputFile='" +
                           (folder / "eps.png") + "' '" + eps + "'")
                      .status,
                  0);
        EXPECT_EQ(DecodePng(folder / "eps.png"), data) << degrees;

        const std::string bmp = folder / "turned.bmp";
        ASSERT_EQ(RunTool(turn + "-o '" + bmp + "' '" + data + "'").status, 0) << degrees;
        const auto file = ParseBmp(*ReadFileBytes(bmp));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->width > file->height, !quarter) << degrees;
    }
}

// The lengths of the dark runs across line y.
std::vector<int> DarkRuns(const GreyPicture& picture, int y) {
    std::vector<int> runs;
    const unsigned char* line = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
    for (int x = 0; x < picture.width;) {
        if (line[x] >= 128) {
            ++x;
            continue;
        }
        int end = x;
        while (end < picture.width && line[end] < 128) ++end;
        runs.push_back(end - x);
        x = end;
    }
    return runs;
}

TEST_F(Print, InkSpreadNarrowsEveryBar) {
    const std::string data = "INK SPREAD 0123456789";
    for (const int spread : {1, 2, 3}) {
        const std::string plain = folder / "plain.png";
        const std::string spread_png = folder / "spread.png";
        ASSERT_EQ(RunTool("--module-width 4 -o '" + plain + "' '" + data + "'").status, 0);
        ASSERT_EQ(RunTool("--module-width 4 --ink-spread " + std::to_string(spread) + " -o '" + spread_png + "' '" +
                          data + "'")
                      .status,
                  0);
        const auto before = ReadPngAsGrey(plain);
        const auto after = ReadPngAsGrey(spread_png);
        ASSERT_TRUE(before && after);
        ASSERT_EQ(before->width, after->width);
        ASSERT_EQ(before->height, after->height);
        for (int y = 0; y < before->height; ++y) {
            std::vector<int> expected = DarkRuns(*before, y);
            for (int& run : expected) run -= spread;
            ASSERT_EQ(DarkRuns(*after, y), expected) << "spread " << spread << " line " << y;
        }
        // A quarter of a module less still reads without any ink gain to
        // fill it back; more is for presses that spread that much.
        if (spread == 1) {
            EXPECT_EQ(DecodePictureWithZxing(*after), data);
        }
    }
    // In a PDF and an SVG every run of bars loses 0.05 mm, measured in renders
    // at 1200 dpi (0.05 mm is 2.4 pixels there) to within a pixel a run.
    for (const char* extension : {"pdf", "svg"}) {
        const std::string file = folder / (std::string("spread.") + extension);
        const std::string render = folder / "ink.png";
        auto darkPixels = [&](const std::string& options) {
            EXPECT_EQ(RunTool("--xdim 0.254mm " + options + " -o '" + file + "' '" + data + "'").status, 0);
            const std::string command =
                std::string(extension) == "pdf"
                    ? "pdftoppm -r 1200 -gray -png -singlefile '" + file + "' '" + (folder / "ink") + "'"
                    : "rsvg-convert -d 1200 -p 1200 -b white -o '" + render + "' '" + file + "'";
            EXPECT_EQ(RunShell(command).status, 0) << extension;
            const auto picture = ReadPngAsGrey(render);
            std::size_t dark = 0;
            std::size_t runs = 0;
            for (int y = 0; y < picture->height; ++y) {
                for (const int run : DarkRuns(*picture, y)) {
                    dark += static_cast<std::size_t>(run);
                    ++runs;
                }
            }
            return std::pair<double, std::size_t>(static_cast<double>(dark), runs);
        };
        const auto [plainInk, runs] = darkPixels("");
        const auto [spreadInk, spreadRuns] = darkPixels("--ink-spread 0.05mm");
        EXPECT_EQ(runs, spreadRuns) << extension;
        const double lostPerRun = (plainInk - spreadInk) / static_cast<double>(runs);
        EXPECT_NEAR(lostPerRun, 0.05 / 25.4 * 1200, 1.0) << extension;
    }
}

TEST_F(Print, BatchLinesTakeThePrintKeys) {
    std::ofstream(folder / "in.jsonl") << "{\"data\": \"SMALL\", \"xdim\": \"0.254mm\"}\n"
                                          "{\"data\": \"SMALL\", \"xdim\": \"20mil\", \"rotate\": 90}\n"
                                          "{\"data\": \"SMALL\", \"bar_cmyk\": \"0,0,0,101\"}\n";
    const ToolRun run = RunTool("--batch '" + (folder / "in.jsonl") + "' --batch-format jsonl -o '" +
                                (folder / "out-{n}.pdf") + "'");
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
    const auto [across, down] = PrintedPoints(SymbolOf("SMALL"), 0.254);
    const auto first = PdfPageSize(folder / "out-1.pdf");
    EXPECT_NEAR(first.first, across, 0.01);
    EXPECT_NEAR(first.second, down, 0.01);
    const auto second = PdfPageSize(folder / "out-2.pdf");
    EXPECT_NEAR(second.first, 2 * down, 0.01);
    EXPECT_NEAR(second.second, 2 * across, 0.01);
}

TEST_F(Print, SameInputSameBytes) {
    for (const char* extension : {"pdf", "eps", "svg", "png", "bmp"}) {
        const std::string first = folder / (std::string("first.") + extension);
        const std::string second = folder / (std::string("second.") + extension);
        const std::string options = "--xdim 0.3mm --bar-cmyk 10,20,30,90 --rotate 90 ";
        ASSERT_EQ(RunTool(options + "-o '" + first + "' 'SAME BYTES'").status, 0) << extension;
        ASSERT_EQ(RunTool(options + "-o '" + second + "' 'SAME BYTES'").status, 0) << extension;
        EXPECT_EQ(ReadText(first), ReadText(second)) << extension;
    }
}

// The output file as 8-bit grey pixels: a PNG or BMP as it is, a PDF, EPS
// or SVG drawn at 600 dpi by poppler, Ghostscript or librsvg.
std::optional<GreyPicture> PictureOf(const std::string& path, const std::string& extension, const TempFolder& folder) {
    if (extension == "png") return ReadPngAsGrey(path);
    if (extension == "bmp") {
        const auto file = ParseBmp(ReadFileBytes(path).value_or(std::vector<unsigned char>{}));
        if (!file) return std::nullopt;
        return GreyPicture{file->width, file->height, GreyPixels(*file)};
    }
    const std::string render = folder / "render.png";
    const std::string command =
        extension == "pdf"   ? "pdftoppm -r 600 -gray -png -singlefile '" + path + "' '" + (folder / "render") + "'"
        : extension == "eps" ? "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pnggray -r600 -sOutputFile='" +
                                   render + "' '" + path + "'"
                             : "rsvg-convert -d 600 -p 600 -b white -o '" + render + "' '" + path + "'";
    if (RunShell(command).status != 0) return std::nullopt;
    return ReadPngAsGrey(render);
}

// The printed size in mm of an output file: a raster's pixels at the
// resolution it records, an SVG's width and height, a PDF's page, an EPS
// file's bounding box.
std::pair<double, double> PrintedMm(const std::string& path, const std::string& extension) {
    if (extension == "png") {
        const auto picture = ReadPngAsGrey(path);
        const auto phys = PngPhysOf(ReadText(path));
        if (!picture || !phys) return {0, 0};
        return {picture->width * 1000.0 / phys->perMetreX, picture->height * 1000.0 / phys->perMetreY};
    }
    if (extension == "bmp") {
        const auto file = ParseBmp(ReadFileBytes(path).value_or(std::vector<unsigned char>{}));
        if (!file) return {0, 0};
        return {file->width * 1000.0 / file->xPelsPerMeter, file->height * 1000.0 / file->yPelsPerMeter};
    }
    if (extension == "svg") {
        const SvgSize size = SvgSizeOf(ReadText(path));
        return {size.widthMm, size.heightMm};
    }
    const auto [width, height] = extension == "pdf" ? PdfPageSize(path) : EpsBox(ReadText(path), "%%HiResBoundingBox");
    return {width / kPointsPerMm, height / kPointsPerMm};
}

// The picture as it was before a clockwise turn of `degrees`.
GreyPicture TurnedBack(GreyPicture picture, int degrees) {
    for (int quarter = 0; quarter < degrees / 90; ++quarter) {
        GreyPicture back{picture.height, picture.width, std::vector<unsigned char>(picture.pixels.size())};
        for (int y = 0; y < back.height; ++y) {
            for (int x = 0; x < back.width; ++x) {
                back.pixels[static_cast<std::size_t>(y) * back.width + x] =
                    picture.pixels[static_cast<std::size_t>(x) * picture.width + (picture.width - 1 - y)];
            }
        }
        picture = std::move(back);
    }
    return picture;
}

// The lines [top, bottom) of the picture.
GreyPicture Band(const GreyPicture& picture, int top, int bottom) {
    const auto at = [&](int y) { return picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width; };
    return {picture.width, bottom - top, std::vector<unsigned char>(at(top), at(bottom))};
}

// The smallest box around the dark pixels: [left, right) across, [top,
// bottom) down.
struct Box {
    int left, top, right, bottom;
};

Box DarkBox(const GreyPicture& picture) {
    Box box{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.pixels[static_cast<std::size_t>(y) * picture.width + x] >= 128) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

// The rows of an upright picture of a symbol `width` modules wide and `rows`
// rows tall: a grid fitted to its bars (every row starts and ends with one),
// each module '1' where its centre is dark.
std::vector<std::string> RowsOf(const GreyPicture& picture, int width, int rows) {
    const Box box = DarkBox(picture);
    const double across = static_cast<double>(box.right - box.left) / width;
    const double down = static_cast<double>(box.bottom - box.top) / rows;
    std::vector<std::string> read;
    for (int row = 0; row < rows; ++row) {
        const int y = box.top + static_cast<int>((row + 0.5) * down);
        std::string modules;
        for (int module = 0; module < width; ++module) {
            const int x = box.left + static_cast<int>((module + 0.5) * across);
            modules += picture.pixels[static_cast<std::size_t>(y) * picture.width + x] < 128 ? '1' : '0';
        }
        read.push_back(modules);
    }
    return read;
}

std::vector<std::string> RowsOf(const Symbol& symbol) {
    std::vector<std::string> rows;
    for (int row = 0; row < symbol.rows(); ++row) rows.emplace_back(symbol.row(row));
    return rows;
}

// Whether Node can run js/'s zxing-wasm (npm ci in js/), the zxing-cpp
// build that reads MicroPDF417.
bool HaveMicroReader() { return HaveTool("node") && std::filesystem::exists(PDF417_ZXING_WASM "/package.json"); }

// The bytes zxing-cpp decodes from the picture as MicroPDF417, or nothing.
std::optional<std::string> DecodeMicroPicture(const GreyPicture& picture, const TempFolder& folder) {
    const std::string pgm = folder / "micro.pgm";
    {
        std::ofstream file(pgm, std::ios::binary);
        file << "P5\n" << picture.width << ' ' << picture.height << "\n255\n";
        file.write(reinterpret_cast<const char*>(picture.pixels.data()),
                   static_cast<std::streamsize>(picture.pixels.size()));
    }
    const Shell read = RunShell("node '" PDF417_MICRO_READER "' '" + pgm + "'");
    if (read.status != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i + 1 < read.out.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(read.out.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// A text of a few hundred bytes, in a file of the folder: a series of three
// segments.
std::string SeriesText(const TempFolder& folder) {
    std::string text;
    for (int line = 1; line <= 12; ++line) text += "LINE " + std::to_string(line) + ": PO-80184/89 WT 12.5KG\n";
    std::ofstream(folder / "series.txt", std::ios::binary) << text;
    return text;
}

MacroResult ThreeSegments(const std::string& data) {
    MacroOptions macro;
    macro.segments = 3;
    return EncodeMacro(data, {}, macro);
}

// A Macro series takes the print options as a single symbol does: each
// numbered file at its printed size (turned where asked), its modules the
// X-dimension wide (whole pixels at the dpi in PNG and BMP), and decoded to
// its segment.
TEST_F(Print, MacroSeriesFilesTakeThePrintOptions) {
    const std::string data = SeriesText(folder);
    const MacroResult series = ThreeSegments(data);
    ASSERT_EQ(series.symbols.size(), 3u);
    const struct {
        const char* extension;
        const char* print;
        int rotation;
        double module;   // the module printed, in mm
        int rowModules;  // a row's height in modules
        int quietZone;   // in modules
    } cases[] = {
        {"pdf", "--xdim 0.254mm --rotate 90", 90, 0.254, 3, 2},
        {"png", "--xdim 0.33mm --dpi 600", 0, 8 * 25.4 / 600, 3, 2},  // 0.33 mm is 7.8 pixels: 8
        {"bmp", "--xdim 0.254mm --dpi 600 --rotate 180", 180, 0.254, 2, 3},  // 2 x 4 pixels a module, a margin of 6
        {"eps", "--xdim 10mil --rotate 270 --bar-cmyk 0,0,0,100", 270, 0.254, 3, 2},
        {"svg", "--xdim 0.33mm", 0, 0.33, 3, 2},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.extension) + " " + c.print;
        const std::string name = std::string("series.") + c.extension;
        const ToolRun run =
            RunTool(std::string("--macro --segments 3 ") + c.print + " -i '" + (folder / "series.txt") + "' -o '" +
                    (folder / name) + "'");
        ASSERT_EQ(run.status, 0) << where << ": " << run.err;
        std::string joined;
        for (int i = 0; i < 3; ++i) {
            const Symbol& symbol = series.symbols[static_cast<std::size_t>(i)];
            const std::string path = folder / ("series-" + std::to_string(i + 1) + "." + c.extension);
            const bool quarter = c.rotation % 180 != 0;
            const double across = (symbol.width() + 2 * c.quietZone) * c.module;
            const double down = (symbol.rows() * c.rowModules + 2 * c.quietZone) * c.module;
            const auto [width, height] = PrintedMm(path, c.extension);
            EXPECT_NEAR(width, quarter ? down : across, 0.01) << where << " " << i;
            EXPECT_NEAR(height, quarter ? across : down, 0.01) << where << " " << i;
            const auto picture = PictureOf(path, c.extension, folder);
            ASSERT_TRUE(picture) << where << " " << i;
            const Box box = DarkBox(TurnedBack(*picture, c.rotation));
            EXPECT_NEAR(box.right - box.left, symbol.width() * c.module / 25.4 * 600, 1.0) << where << " " << i;
            const auto decoded = DecodeGreySegmentWithZxing(picture->pixels.data(), picture->width, picture->height);
            ASSERT_TRUE(decoded) << where << " " << i;
            EXPECT_EQ(decoded->index, i) << where;
            EXPECT_EQ(decoded->count, 3) << where;
            joined += decoded->bytes;
        }
        EXPECT_EQ(joined, data) << where;
    }
    // The EPS files' bars in device CMYK.
    EXPECT_NE(ReadText(folder / "series-2.eps").find("0 0 0 1 setcmykcolor"), std::string::npos);
}

// A series in one SVG at an X-dimension: the outer size in mm that of the
// segments stacked (turned with them), its viewBox in modules, and every
// segment read back from a librsvg render.
TEST_F(Print, OneSvgOfASeriesPrintsAtTheXDimension) {
    const std::string data = SeriesText(folder);
    const MacroResult series = ThreeSegments(data);
    ASSERT_EQ(series.symbols.size(), 3u);
    for (const int rotation : {0, 90}) {
        const std::string svg = folder / "all.svg";
        const ToolRun run = RunTool("--macro --segments 3 --single-file --xdim 0.33mm --rotate " +
                                    std::to_string(rotation) + " -i '" + (folder / "series.txt") + "' -o '" + svg + "'");
        ASSERT_EQ(run.status, 0) << rotation << ": " << run.err;
        // Each segment's size in modules, one under the other.
        std::vector<int> tops;
        int width = 0;
        int height = 0;
        for (const Symbol& symbol : series.symbols) {
            const int across = symbol.width() + 4;
            const int down = symbol.rows() * 3 + 4;
            tops.push_back(height);
            width = std::max(width, rotation == 90 ? down : across);
            height += rotation == 90 ? across : down;
        }
        const SvgSize size = SvgSizeOf(ReadText(svg));
        EXPECT_NEAR(size.widthMm, width * 0.33, 0.0001) << rotation;
        EXPECT_NEAR(size.heightMm, height * 0.33, 0.0001) << rotation;
        EXPECT_EQ(size.viewWidth, width) << rotation;
        EXPECT_EQ(size.viewHeight, height) << rotation;
        const auto picture = PictureOf(svg, "svg", folder);
        ASSERT_TRUE(picture) << rotation;
        const double pixelsPerModule = 0.33 / 25.4 * 600;
        EXPECT_NEAR(picture->width, width * pixelsPerModule, 1.0) << rotation;
        EXPECT_NEAR(picture->height, height * pixelsPerModule, 1.0) << rotation;
        tops.push_back(height);
        std::string joined;
        for (int i = 0; i < 3; ++i) {
            const GreyPicture segment = Band(*picture, static_cast<int>(std::lround(tops[i] * pixelsPerModule)),
                                             static_cast<int>(std::lround(tops[i + 1] * pixelsPerModule)));
            const auto decoded = DecodeGreySegmentWithZxing(segment.pixels.data(), segment.width, segment.height);
            ASSERT_TRUE(decoded) << rotation << " " << i;
            EXPECT_EQ(decoded->index, i) << rotation;
            joined += decoded->bytes;
        }
        EXPECT_EQ(joined, data) << rotation;
    }
}

// MicroPDF417 through every print output at an X-dimension, some turned:
// the printed size, the module's width, every module where it belongs, and
// the data read back by zxing-cpp.
TEST_F(Print, MicroPdf417PrintsAtTheXDimension) {
    const std::string data = "LOT:4711 EXP:2027-12";
    pdf417::Options micro;
    micro.layout = Layout::MicroPdf417;
    micro.columns = 2;
    const Symbol symbol = pdf417::Encode(data, micro).symbol;
    ASSERT_GT(symbol.rows(), 0);
    const struct {
        const char* extension;
        const char* print;
        int rotation;
        double xdim;    // in mm, whole pixels at the dpi for PNG and BMP
        int quietZone;  // in modules
    } cases[] = {
        {"png", "--xdim 0.254mm --dpi 600", 0, 0.254, 2},
        {"png", "--xdim 0.254mm --dpi 600 --rotate 270", 270, 0.254, 2},
        {"bmp", "--xdim 0.254mm --dpi 600", 0, 0.254, 3},  // a margin of 6 pixels at 2 a module
        {"svg", "--xdim 0.33mm", 0, 0.33, 2},
        {"svg", "--xdim 0.33mm --rotate 180", 180, 0.33, 2},
        {"pdf", "--xdim 0.254mm", 0, 0.254, 2},
        {"pdf", "--xdim 0.33mm --rotate 90", 90, 0.33, 2},
        {"eps", "--xdim 10mil", 0, 0.254, 2},
    };
    const bool decodes = HaveMicroReader();
    for (const auto& c : cases) {
        const std::string where = std::string(c.extension) + " " + c.print;
        const std::string path = folder / (std::string("micro.") + c.extension);
        const ToolRun run =
            RunTool(std::string("--micro --columns 2 ") + c.print + " -o '" + path + "' '" + data + "'");
        ASSERT_EQ(run.status, 0) << where << ": " << run.err;
        // Rows 2 modules tall.
        const bool quarter = c.rotation % 180 != 0;
        const double across = (symbol.width() + 2 * c.quietZone) * c.xdim;
        const double down = (symbol.rows() * 2 + 2 * c.quietZone) * c.xdim;
        const auto [width, height] = PrintedMm(path, c.extension);
        EXPECT_NEAR(width, quarter ? down : across, 0.01) << where;
        EXPECT_NEAR(height, quarter ? across : down, 0.01) << where;
        const auto picture = PictureOf(path, c.extension, folder);
        ASSERT_TRUE(picture) << where;
        const GreyPicture upright = TurnedBack(*picture, c.rotation);
        const Box box = DarkBox(upright);
        EXPECT_NEAR(box.right - box.left, symbol.width() * c.xdim / 25.4 * 600, 1.0) << where;
        EXPECT_NEAR(box.bottom - box.top, symbol.rows() * 2 * c.xdim / 25.4 * 600, 1.0) << where;
        EXPECT_EQ(RowsOf(upright, symbol.width(), symbol.rows()), RowsOf(symbol)) << where;
        if (decodes) {
            EXPECT_EQ(DecodeMicroPicture(*picture, folder), data) << where;
        }
    }
    if (!decodes) GTEST_SKIP() << "node or js/'s zxing-wasm (npm ci in js/) is missing: read module by module only";
}

}  // namespace
}  // namespace pdf417::test
