// Every segment decoded by zxing-cpp: its index, the count and the file ID,
// and the segments' data put together equal to the input.
#include "support/zxing_macro.h"

#include <pdf417/macro.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pdf417::test {
namespace {

enum class Kind { Random, Text, Digits, Mixed };

std::string MakeData(Kind kind, std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    static const std::string kText = "The quick brown fox, 42 jumps over: the lazy dog! ";
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        switch (kind) {
            case Kind::Random: data[i] = static_cast<char>(random() & 0xFF); break;
            case Kind::Text: data[i] = kText[(i + random() % 3) % kText.size()]; break;
            case Kind::Digits: data[i] = static_cast<char>('0' + random() % 10); break;
            case Kind::Mixed: {
                // Runs of each kind, so that segments begin and end inside runs.
                const std::size_t run = (i / 97) % 3;
                data[i] = run == 0 ? static_cast<char>('0' + random() % 10)
                          : run == 1 ? kText[i % kText.size()]
                                     : static_cast<char>(random() & 0xFF);
                break;
            }
        }
    }
    return data;
}

// Decodes every symbol and checks the sequence; returns the data put together.
std::string DecodeAll(const MacroResult& result, bool countWritten) {
    const int count = static_cast<int>(result.symbols.size());
    std::string joined;
    std::string fileId;
    for (int i = 0; i < count; ++i) {
        const auto decoded = DecodeSegmentWithZxing(result.symbols[static_cast<std::size_t>(i)]);
        if (!decoded) {
            ADD_FAILURE() << "segment " << i << " of " << count << " not decoded";
            return {};
        }
        EXPECT_EQ(decoded->index, i);
        if (countWritten) {
            EXPECT_EQ(decoded->count, count);
        } else {
            // Without the field the count is unknown (0) until the terminator.
            EXPECT_EQ(decoded->count, i + 1 == count ? count : 0);
        }
        if (i == 0) fileId = decoded->fileId;
        EXPECT_FALSE(decoded->fileId.empty());
        EXPECT_EQ(decoded->fileId, fileId);
        joined += decoded->bytes;
    }
    return joined;
}

std::span<const std::uint8_t> Span(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct RoundTripCase {
    const char* purpose;
    Kind kind;
    std::size_t size;
    Options options;
    bool segmentCount = true;
};

class MacroRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(MacroRoundTrip, EverySegmentDecodesAndTheDataComesBack) {
    const RoundTripCase& c = GetParam();
    const std::string data = MakeData(c.kind, c.size, static_cast<unsigned>(c.size));
    MacroOptions macro;
    macro.segmentCount = c.segmentCount;
    macro.fileName = "file.bin";
    macro.checksum = true;
    const MacroResult result = EncodeMacro(Span(data), c.options, macro);
    ASSERT_TRUE(result) << Describe(result.status);
    EXPECT_EQ(DecodeAll(result, c.segmentCount), data);
}

INSTANTIATE_TEST_SUITE_P(
    Macro, MacroRoundTrip,
    ::testing::Values(RoundTripCase{"one byte", Kind::Random, 1, {}},
                      RoundTripCase{"random, automatic", Kind::Random, 5000, {}},
                      RoundTripCase{"random, level 0, wide", Kind::Random, 4000, {.level = 0, .aspect = 4}},
                      RoundTripCase{"random, level 8", Kind::Random, 3000, {.level = 8}},
                      RoundTripCase{"random, 3 columns", Kind::Random, 2000, {.level = 2, .columns = 3}},
                      RoundTripCase{"random, 10 rows", Kind::Random, 2000, {.rows = 10}},
                      RoundTripCase{"random, truncated", Kind::Random, 3000, {.level = 4, .compact = true}},
                      RoundTripCase{"text, automatic", Kind::Text, 9000, {}},
                      RoundTripCase{"text, level 6, tall", Kind::Text, 6000, {.level = 6, .aspect = 0.3}},
                      RoundTripCase{"digits, automatic", Kind::Digits, 12000, {}},
                      RoundTripCase{"digits, level 1, 5 columns", Kind::Digits, 5000, {.level = 1, .columns = 5}},
                      RoundTripCase{"mixed runs", Kind::Mixed, 8000, {.level = 3}},
                      RoundTripCase{"mixed runs, no segment count", Kind::Mixed, 4000, {}, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A few megabytes once: about a thousand symbols of random bytes, and more
// digits.
TEST(MacroRoundTripLarge, MegabytesOfRandomBytesAndDigits) {
    for (const auto& [kind, size] : {std::pair{Kind::Random, std::size_t{1} << 20}, std::pair{Kind::Digits, std::size_t{2} << 20}}) {
        const std::string data = MakeData(kind, size, 99);
        const MacroResult result = EncodeMacro(Span(data), {.level = 2});
        ASSERT_TRUE(result) << Describe(result.status);
        EXPECT_EQ(DecodeAll(result, true), data);
    }
}

// zxing-cpp reports the file ID as each codeword in three digits.
TEST(MacroFileId, ReadAsThreeDigitsACodeword) {
    MacroOptions macro;
    macro.fileId = {899, 0, 45, 7};
    const MacroResult result = EncodeMacro(std::string(3000, 'z'), {}, macro);
    ASSERT_TRUE(result) << Describe(result.status);
    for (const Symbol& symbol : result.symbols) {
        const auto decoded = DecodeSegmentWithZxing(symbol);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->fileId, "899000045007");
    }
}

TEST(MacroSegments, FixedCountAndLargestSize) {
    const std::string data = MakeData(Kind::Mixed, 3000, 5);
    MacroOptions seven;
    seven.segments = 7;
    const MacroResult fixed = EncodeMacro(Span(data), {}, seven);
    ASSERT_TRUE(fixed) << Describe(fixed.status);
    EXPECT_EQ(fixed.symbols.size(), 7u);
    EXPECT_EQ(DecodeAll(fixed, true), data);

    MacroOptions small;
    small.segmentSize = 250;
    const MacroResult sized = EncodeMacro(Span(data), {}, small);
    ASSERT_TRUE(sized) << Describe(sized.status);
    EXPECT_EQ(sized.symbols.size(), 12u);
    const int count = static_cast<int>(sized.symbols.size());
    for (int i = 0; i < count; ++i) {
        const auto decoded = DecodeSegmentWithZxing(sized.symbols[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->bytes.size(), i + 1 < count ? 250u : data.size() - 250u * 11);
    }
}

}  // namespace
}  // namespace pdf417::test
