// MicroPDF417: every size built and read back module by module against the
// data files read at run time, the size choice, and the options it refuses.
#include "support/pattern_reference.h"

#include <pdf417/encoder.hpp>
#include <pdf417/macro.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pdf417::test {
namespace {

constexpr int kField = 929;

// One line of data/micropdf417-sizes.txt.
struct SizeLine {
    int columns, rows, data, check, left, centre, right, cluster;
};

std::vector<std::vector<int>> ReadNumbers(const char* name) {
    std::ifstream file(std::string(PDF417_DATA_DIR "/") + name);
    std::vector<std::vector<int>> lines;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<int> numbers;
        for (int n; fields >> n;) numbers.push_back(n);
        lines.push_back(numbers);
    }
    return lines;
}

std::vector<SizeLine> SizeLines() {
    std::vector<SizeLine> sizes;
    for (const auto& n : ReadNumbers("micropdf417-sizes.txt")) {
        sizes.push_back({n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
    }
    return sizes;
}

// The modules of RAP `number`: its side pattern or its centre pattern.
std::string Rap(int number, bool centre) {
    std::ifstream file(PDF417_DATA_DIR "/micropdf417-row-address-patterns.txt");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int n = 0;
        std::string side, middle;
        fields >> n >> side >> middle;
        if (n != number) continue;
        std::string modules;
        const std::string& widths = centre ? middle : side;
        for (std::size_t w = 0; w < widths.size(); ++w) modules.append(widths[w] - '0', w % 2 == 0 ? '1' : '0');
        return modules;
    }
    return "";
}

int Power3(int exponent) {
    int value = 1;
    for (int i = 0; i < exponent; ++i) value = value * 3 % kField;
    return value;
}

Result EncodeMicro(const std::string& data, int columns = 0, int rows = 0) {
    Options options;
    options.layout = Layout::MicroPdf417;
    options.columns = columns;
    options.rows = rows;
    return Encode(data, options);
}

// Every size: each row is its left RAP, its codewords in the row's cluster
// with the centre RAP among them (3 and 4 columns), its right RAP and a
// closing bar; the RAP numbers count on from the top row's, wrapping after
// 52; the cluster follows from the left RAP number; the codewords are those
// of the symbol, and they are a Reed-Solomon code word of the size's check
// count.
TEST(MicroSymbol, EverySizeReadsBackRowByRow) {
    const std::vector<SizeLine> sizes = SizeLines();
    ASSERT_EQ(sizes.size(), 34u);
    ASSERT_EQ(MicroPdf417Sizes().size(), sizes.size());
    const PatternReference& patterns = PatternReference::Get();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const SizeLine& size = sizes[i];
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
        EXPECT_EQ(MicroPdf417Sizes()[i].columns, size.columns);
        EXPECT_EQ(MicroPdf417Sizes()[i].rows, size.rows);
        EXPECT_EQ(MicroPdf417Sizes()[i].dataCodewords, size.data);
        EXPECT_EQ(MicroPdf417Sizes()[i].checkCodewords, size.check);
        const Result result = EncodeMicro("1", size.columns, size.rows);
        ASSERT_TRUE(result);
        const Symbol& symbol = result.symbol;
        EXPECT_EQ(symbol.layout(), Layout::MicroPdf417);
        EXPECT_EQ(symbol.level(), -1);
        EXPECT_EQ(symbol.columns(), size.columns);
        EXPECT_EQ(symbol.rows(), size.rows);
        const int width = size.columns == 1 ? 38 : size.columns == 2 ? 55 : size.columns == 3 ? 82 : 99;
        ASSERT_EQ(symbol.width(), width);
        ASSERT_EQ(symbol.codewords().size(), static_cast<std::size_t>(size.columns * size.rows));
        std::vector<int> read;
        for (int r = 0; r < size.rows; ++r) {
            const std::string row(symbol.row(r));
            const auto rapOf = [&](int start) { return (start - 1 + r) % 52 + 1; };
            const int left = rapOf(size.left);
            const int cluster = (left - 1) % 3;
            EXPECT_EQ(cluster, (size.cluster / 3 + r) % 3);
            std::size_t at = 0;
            EXPECT_EQ(row.substr(at, 10), Rap(left, false)) << "row " << r;
            at += 10;
            for (int c = 0; c < size.columns; ++c) {
                if ((size.columns == 3 && c == 1) || (size.columns == 4 && c == 2)) {
                    EXPECT_EQ(row.substr(at, 10), Rap(rapOf(size.centre), true)) << "row " << r;
                    at += 10;
                }
                read.push_back(patterns.Codeword(cluster, row.substr(at, 17)));
                at += 17;
            }
            EXPECT_EQ(row.substr(at, 10), Rap(rapOf(size.right), false)) << "row " << r;
            EXPECT_EQ(row.substr(at + 10), "1") << "row " << r;
        }
        ASSERT_EQ(read, std::vector<int>(symbol.codewords().begin(), symbol.codewords().end()));
        // No length descriptor: the data open with a mode latch, padding follows.
        EXPECT_EQ(read[0], 900);
        EXPECT_EQ(symbol.dataCodewords(), 2);
        for (int j = 2; j < size.data; ++j) EXPECT_EQ(read[static_cast<std::size_t>(j)], 900);
        for (int root = 1; root <= size.check; ++root) {
            int value = 0;
            for (int codeword : read) value = (value * Power3(root) + codeword) % kField;
            EXPECT_EQ(value, 0) << "root 3^" << root;
        }
    }
}

struct SizeCase {
    std::string data;
    int columns, rows;  // asked for
    Status status;
    int chosenColumns, chosenRows;
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// By default the fewest codewords, then the fewest modules; columns alone the
// fewest rows; both one size exactly; rows alone the fewest columns.
TEST(MicroSize, Choice) {
    const SizeCase cases[] = {
        {"", 0, 0, Status::EmptyData, 0, 0},
        {"A", 0, 0, Status::Ok, 1, 11},
        {"ABCDEF", 0, 0, Status::Ok, 1, 11},             // 900 and 3: 4 of 1x11's 4
        {"ABCDEFGH", 0, 0, Status::Ok, 1, 14},           // 5: 1x14 (14) before 2x8 and 4x4 (16)
        {Repeat('A', 14), 0, 0, Status::Ok, 4, 4},       // 8: 2x8 and 4x4 (16), 4x4 fewer modules
        {Repeat('A', 22), 0, 0, Status::Ok, 1, 20},      // 12 of 1x20's 12
        {"A", 4, 0, Status::Ok, 4, 4},
        {Repeat('A', 40), 3, 0, Status::Ok, 3, 15},      // 21 of 3x15's 24
        {"A", 2, 8, Status::Ok, 2, 8},
        {"A", 0, 44, Status::Ok, 3, 44},
        {"A", 3, 7, Status::InvalidMicroSize, 0, 0},
        {"A", 5, 0, Status::InvalidMicroSize, 0, 0},
        {"A", 0, 5, Status::InvalidMicroSize, 0, 0},
        {"A", 1, 6, Status::InvalidMicroSize, 0, 0},     // 6 rows: 3 and 4 columns only
        {"ABCDEFGH", 1, 11, Status::ShapeTooSmall, 0, 0},
        {Repeat('A', 100), 1, 0, Status::ShapeTooSmall, 0, 0},
        {Repeat('7', 366), 0, 0, Status::Ok, 4, 44},
        {Repeat('7', 367), 0, 0, Status::MicroInputTooLong, 0, 0},
        {Repeat('A', 250), 0, 0, Status::Ok, 4, 44},
        {Repeat('A', 251), 0, 0, Status::MicroInputTooLong, 0, 0},
        {Repeat('\xE9', 150), 0, 0, Status::Ok, 4, 44},
        {Repeat('\xE9', 151), 0, 0, Status::MicroInputTooLong, 0, 0},
        {Repeat('\xE9', 151), 4, 44, Status::MicroInputTooLong, 0, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.data.substr(0, 20) + " (" + std::to_string(c.data.size()) + ") " + std::to_string(c.columns) +
                     "x" + std::to_string(c.rows));
        const Result result = EncodeMicro(c.data, c.columns, c.rows);
        EXPECT_EQ(result.status, c.status) << Describe(result.status);
        if (!result || c.status != Status::Ok) continue;
        EXPECT_EQ(result.symbol.columns(), c.chosenColumns);
        EXPECT_EQ(result.symbol.rows(), c.chosenRows);
    }
}

// The size chosen holds the data, and no size with fewer codewords does.
TEST(MicroSize, NoSmallerSizeHoldsTheData) {
    for (std::size_t n = 1; n <= 250; n += 7) {
        const Result result = EncodeMicro(Repeat('a', n));
        ASSERT_TRUE(result) << n;
        const int slots = result.symbol.columns() * result.symbol.rows();
        for (const MicroPdf417Size& size : MicroPdf417Sizes()) {
            if (size.columns * size.rows < slots) {
                EXPECT_LT(size.dataCodewords, result.symbol.dataCodewords()) << n;
            }
        }
    }
}

// The data always open with a mode latch, after reader initialisation and an
// ECI; classic compaction too.
TEST(MicroSymbol, DataOpenWithAModeLatch) {
    struct Case {
        std::string data;
        int eci;
        bool readerInit, classic;
        std::vector<int> start;
    };
    const Case cases[] = {
        {"Hello", -1, false, false, {900}},
        {"12345678901234", -1, false, false, {902}},
        {"\xE9\xE9\xE9\xE9\xE9\xE9", -1, false, false, {924}},
        {"Hello", 26, false, false, {927, 26, 900}},
        {"Hello", -1, true, false, {921, 900}},
        {"Hello", -1, false, true, {900}},
        {"\xE9", -1, false, true, {900, 913}},  // the byte shift needs text compaction
    };
    for (const Case& c : cases) {
        Options options;
        options.layout = Layout::MicroPdf417;
        options.eci = c.eci;
        options.readerInit = c.readerInit;
        options.classic = c.classic;
        const Result result = Encode(c.data, options);
        ASSERT_TRUE(result) << c.data << " " << Describe(result.status);
        const std::vector<int> start(result.symbol.codewords().begin(),
                                     result.symbol.codewords().begin() + static_cast<std::ptrdiff_t>(c.start.size()));
        EXPECT_EQ(start, c.start) << c.data;
    }
}

// What shapes a PDF417 symbol only is refused, not ignored.
TEST(MicroSymbol, RefusesOptionsThatDoNotApply) {
    Options options;
    options.layout = Layout::MicroPdf417;
    Options level = options, compact = options, aspect = options;
    level.level = 2;
    compact.compact = true;
    aspect.aspect = 2;
    for (const Options& refused : {level, compact, aspect}) {
        EXPECT_EQ(Encode("A", refused).status, Status::InvalidArgument);
    }
    EXPECT_EQ(EncodeMacro(std::vector<std::uint8_t>{'A'}, options, {}).status, Status::InvalidArgument);
    Options unknown;
    unknown.layout = static_cast<Layout>(2);
    EXPECT_EQ(Encode("A", unknown).status, Status::InvalidArgument);
}

// Zint's symbol (barcode type 84) for the text, as columns x rows from its
// row dump (hexadecimal, whole bytes a row); {0, 0} when Zint is missing.
std::pair<int, int> ZintSize(const std::string& text) {
    const std::string path = ::testing::TempDir() + "pdf417_zint_" + std::to_string(getpid());
    std::ofstream(path, std::ios::binary) << text;
    FILE* pipe = popen(("zint -b 84 --dump --input='" + path + "' 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return {0, 0};
    int rows = 0, bytes = 0;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        ++rows;
        std::istringstream hex(line);
        bytes = 0;
        for (std::string byte; hex >> byte;) ++bytes;
    }
    pclose(pipe);
    std::remove(path.c_str());
    // 38, 55, 82 and 99 modules take 5, 7, 11 and 13 bytes.
    const int columns = bytes == 5 ? 1 : bytes == 7 ? 2 : bytes == 11 ? 3 : bytes == 13 ? 4 : 0;
    return {columns, columns == 0 ? 0 : rows};
}

// A second opinion on the size: never more codewords than Zint's symbol of
// the same text.
TEST(MicroSize, NeverLargerThanZints) {
    if (ZintSize("A").first == 0) GTEST_SKIP() << "zint is not installed";
    const std::string texts[] = {
        "A", "Hello", "hello world", "1234", "12345678901234567890", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "Mixed Case, with punctuation! (and 123 digits)", "https://example.com/item?id=42&x=y",
        "LOT:4711 EXP:2027-12 SN:00012345", std::string(44, '9') + "X" + std::string(13, '5'),
        "a1b2c3d4e5f6g7h8i9j0", "~`!@#$%^&*()_+-={}[]|\\:;'<>,.?/", std::string(120, 'z'),
        std::string(200, '8'), "Part 0815-A/B rev. 3", std::string(60, 'Q') + "qqq" + std::string(30, '1'),
    };
    for (const std::string& text : texts) {
        const Result ours = EncodeMicro(text);
        ASSERT_TRUE(ours) << text;
        const auto [columns, rows] = ZintSize(text);
        ASSERT_GT(columns, 0) << text;
        EXPECT_LE(ours.symbol.columns() * ours.symbol.rows(), columns * rows)
            << text << ": ours " << ours.symbol.columns() << "x" << ours.symbol.rows() << ", Zint's " << columns
            << "x" << rows;
    }
}

}  // namespace
}  // namespace pdf417::test
