// Where the data is cut: symbols filled exactly, a last segment of one byte,
// cuts inside a byte group and a run of digits, the segment limit and the
// errors of the options.
#include "support/macro_reader.h"
#include "support/zxing_macro.h"

#include <pdf417/macro.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pdf417::test {
namespace {

std::span<const std::uint8_t> Span(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Bytes 128 to 255: only byte compaction can hold them.
std::string HighBytes(std::size_t size) {
    std::mt19937 random(3);
    std::string data(size, '\0');
    for (char& byte : data) byte = static_cast<char>(128 + random() % 128);
    return data;
}

// Byte compaction's cost of n bytes: the latch, five codewords a group of
// six, one a byte left over.
int ByteCost(int n) { return 1 + 5 * (n / 6) + n % 6; }

int MostBytes(int codewords) {
    int n = 0;
    while (ByteCost(n + 1) <= codewords) ++n;
    return n;
}

// 5 columns x 10 rows at level 2: 50 - 8 error correction - 1 length
// descriptor = 41 data codewords. The control block: 928, two for the index,
// the three file ID codewords, 923 1 and two for the count = 10; the last
// segment's 922 makes 11.
const Options kShape = {.level = 2, .columns = 5, .rows = 10};
constexpr int kDataRoom = 41;

MacroOptions FixedId(bool segmentCount = true) {
    MacroOptions macro;
    macro.fileId = {1, 2, 3};
    macro.segmentCount = segmentCount;
    return macro;
}

std::vector<std::size_t> DecodedSizes(const MacroResult& result, const std::string& data) {
    std::vector<std::size_t> sizes;
    std::string joined;
    for (const Symbol& symbol : result.symbols) {
        const auto decoded = DecodeSegmentWithZxing(symbol);
        if (!decoded) {
            ADD_FAILURE() << "a segment did not decode";
            return {};
        }
        sizes.push_back(decoded->bytes.size());
        joined += decoded->bytes;
    }
    EXPECT_EQ(joined, data);
    return sizes;
}

TEST(MacroSplit, DataThatExactlyFillsNSymbolsHasNoPadding) {
    const int middle = MostBytes(kDataRoom - 10);  // 36
    const int last = MostBytes(kDataRoom - 11);    // 34
    for (const int n : {1, 2, 5}) {
        const std::string data = HighBytes(static_cast<std::size_t>((n - 1) * middle + last));
        const MacroResult result = EncodeMacro(Span(data), kShape, FixedId());
        ASSERT_TRUE(result) << Describe(result.status);
        ASSERT_EQ(result.symbols.size(), static_cast<std::size_t>(n));
        for (const Symbol& symbol : result.symbols) {
            EXPECT_EQ(symbol.columns() * symbol.rows(), 50);
            const auto block = ParseControlBlock(ReadCodewords(symbol));
            ASSERT_TRUE(block && block->wellFormed);
            EXPECT_EQ(block->padsBefore, 0) << "padding found";
        }
        std::vector<std::size_t> expected(static_cast<std::size_t>(n - 1), static_cast<std::size_t>(middle));
        expected.push_back(static_cast<std::size_t>(last));
        EXPECT_EQ(DecodedSizes(result, data), expected);
    }
}

TEST(MacroSplit, OneByteMoreEndsInALastSegmentOfOneByte) {
    const int middle = MostBytes(kDataRoom - 10);
    const std::string data = HighBytes(static_cast<std::size_t>(3 * middle + 1));
    const MacroResult result = EncodeMacro(Span(data), kShape, FixedId());
    ASSERT_TRUE(result) << Describe(result.status);
    const std::size_t m = static_cast<std::size_t>(middle);
    EXPECT_EQ(DecodedSizes(result, data), (std::vector<std::size_t>{m, m, m, 1}));
}

TEST(MacroSplit, CutsInsideASixByteGroup) {
    // Without the count field the middle block is 6: 35 codewords hold 40
    // bytes, six groups and four single bytes, so every cut is inside a group.
    const int middle = MostBytes(kDataRoom - 6);
    ASSERT_EQ(middle % 6, 4);
    const std::string data = HighBytes(200);
    const MacroResult result = EncodeMacro(Span(data), kShape, FixedId(false));
    ASSERT_TRUE(result) << Describe(result.status);
    const std::vector<std::size_t> sizes = DecodedSizes(result, data);
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], static_cast<std::size_t>(middle));
}

TEST(MacroSplit, CutsInsideARunOfDigits) {
    // Text, then 400 digits, then text: the digits span several symbols.
    std::string data = "INVOICE ";
    std::mt19937 random(11);
    for (int i = 0; i < 400; ++i) data += static_cast<char>('0' + random() % 10);
    data += " END";
    const MacroResult result = EncodeMacro(Span(data), {.level = 2, .columns = 4, .rows = 12}, FixedId());
    ASSERT_TRUE(result) << Describe(result.status);
    EXPECT_GE(result.symbols.size(), 3u);
    const std::vector<std::size_t> sizes = DecodedSizes(result, data);
    ASSERT_FALSE(sizes.empty());
    EXPECT_GT(sizes[0], 8u);  // the first cut is inside the digits
}

TEST(MacroSplit, TheSegmentLimit) {
    const std::string data(99999, 'A');
    MacroOptions one;
    one.segmentSize = 1;
    const MacroResult most = EncodeMacro(Span(data), {}, one);
    ASSERT_TRUE(most) << Describe(most.status);
    EXPECT_EQ(most.symbols.size(), 99999u);
    EXPECT_EQ(EncodeMacro(Span(data + "A"), {}, one).status, Status::TooManySegments);

    MacroOptions count;
    count.segments = 100000;
    EXPECT_EQ(EncodeMacro(Span(data + "A"), {}, count).status, Status::TooManySegments);
}

TEST(MacroSplit, OptionErrors) {
    const std::string data(500, 'x');
    struct Case {
        const char* purpose;
        Options options;
        MacroOptions macro;
        Status status;
    };
    MacroOptions both;
    both.segments = 2;
    both.segmentSize = 100;
    MacroOptions tooManyForTheData;
    tooManyForTheData.segments = 501;
    MacroOptions tooFew;
    tooFew.segments = 1;
    MacroOptions negative;
    negative.segments = -1;
    const Case cases[] = {
        {"a count and a size", {}, both, Status::InvalidArgument},
        {"more segments than bytes", {}, tooManyForTheData, Status::InvalidArgument},
        {"a count whose segments do not fit", {.level = 2, .columns = 2, .rows = 5}, tooFew, Status::InputTooLong},
        {"a negative count", {}, negative, Status::InvalidArgument},
        {"an ECI", {.eci = 26}, {}, Status::InvalidArgument},
        {"reader initialisation", {.readerInit = true}, {}, Status::InvalidArgument},
        {"the classic encoding", {.classic = true}, {}, Status::InvalidArgument},
        {"a level out of range", {.level = 9}, {}, Status::InvalidLevel},
        {"no room for the control block", {.level = 8, .columns = 1, .rows = 90}, {}, Status::ShapeTooSmall},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeMacro(Span(data), c.options, c.macro).status, c.status) << c.purpose;
}

}  // namespace
}  // namespace pdf417::test
