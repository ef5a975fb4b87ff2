// The symbol builder: level, columns, rows, limits, padding, descriptor.
#include "encode/block_list.h"
#include "support/pattern_reference.h"
#include "support/record.h"
#include "support/zxing_decode.h"
#include "record/encode_symbol.h"
#include "symbol/layout.h"

#include <gtest/gtest.h>

namespace pdf417::test {
namespace {

using Codewords = std::vector<int>;

Codewords Prefix(const Codewords& stream, std::size_t n) {
    return {stream.begin(), stream.begin() + std::min(n, stream.size())};
}

TEST(ChooseLevel, StepsAtTheThresholds) {
    const int cases[][2] = {{1, 2},    {40, 2},   {41, 3},   {160, 3},  {161, 4},  {320, 4},
                            {321, 5},  {640, 5},  {641, 6},  {1280, 6}, {1281, 7}, {2700, 7}};
    for (const auto& c : cases) EXPECT_EQ(ChooseLevel(c[0]), c[1]) << "D = " << c[0];
}

TEST(ChooseColumns, SquareRootOfAThirdRounded) {
    const struct {
        int fromDk, toDk, columns;
    } ranges[] = {{3, 8, 1}, {9, 20, 2}, {21, 38, 3}, {39, 62, 4}, {63, 92, 5}};
    for (const auto& r : ranges) {
        for (int dk = r.fromDk; dk <= r.toDk; ++dk) EXPECT_EQ(ChooseColumns(dk - 2, 2), r.columns) << "D + k = " << dk;
    }
}

TEST(BuildSymbol, WorkedExamples) {
    const struct {
        const char* purpose;
        std::string text;
        EncodeOptions options;
        int level, columns, rows;
        Codewords streamStart;
    } cases[] = {
        {"'ABC' with automatic options", "ABC", {}, 2, 2, 6,
         {4, 1, 89, 900, 290, 716, 433, 926, 523, 325, 394, 612}},
        {"the empty text", "", {}, 2, 2, 5, {2, 924, 598, 821, 68, 40, 637, 530, 507, 324}},
        {"30 columns: three rows, 79 pads", "ABC", {55, 2, 30}, 2, 30, 3, {82, 1, 89, 900, 900}},
        {"1 column, level 0, 88 data codewords: raised to 2 columns", std::string(176, 'A'), {55, 0, 1}, 0, 2, 46, {90}},
        {"level 0, 925 data codewords in 29 columns fill 928", std::string(1850, 'A'), {55, 0, 29}, 0, 29, 32, {926}},
    };
    for (const auto& c : cases) {
        const auto record = Encode(c.text, c.options);
        ASSERT_STREQ(record->message, "") << c.purpose;
        EXPECT_EQ(record->securityLevel, c.level) << c.purpose;
        EXPECT_EQ(record->columns, c.columns) << c.purpose;
        EXPECT_EQ(record->symbolRows, c.rows) << c.purpose;
        const Codewords stream = ReadStream(*record);
        EXPECT_EQ(static_cast<int>(stream.size()), c.columns * c.rows) << c.purpose;
        EXPECT_EQ(Prefix(stream, c.streamStart.size()), c.streamStart) << c.purpose;
    }
}

TEST(BuildSymbol, PadsFillTheLastRowBeforeTheErrorCorrection) {
    const auto record = Encode("ABC", {55, 2, 30});
    const Codewords stream = ReadStream(*record);
    ASSERT_EQ(stream.size(), 90u);
    EXPECT_EQ(Codewords(stream.begin() + 3, stream.begin() + 82), Codewords(79, 900));
}

TEST(BuildSymbol, Failures) {
    const struct {
        const char* purpose;
        std::string text;
        EncodeOptions options;
        int result;
        int levelAfter, columnsAfter;
    } cases[] = {
        {"1 column, level 0, 179 data codewords need 91 rows at 2 columns", std::string(358, 'A'), {55, 0, 1},
         kBuildTooManyRows, 0, 2},
        {"level 0, 925 data codewords in 28 columns need 952", std::string(1850, 'A'), {55, 0, 28},
         kBuildInputTooLong, 0, 28},
        {"automatic level above 1280 data codewords", std::string(2600, 'A'), {}, kBuildInputTooLong, 7, -1},
        {"30 columns and more than 2700 codewords: the stream overflows", std::string(6000, 'A'), {55, 2, 30},
         kBuildInputTooLong, 2, 31},
        {"the longest text of digits", std::string(6999, '7'), {}, kBuildInputTooLong, 7, -1},
    };
    for (const auto& c : cases) {
        auto record = MakeRecord(c.text, c.options);
        EXPECT_EQ(BuildSymbol(*record, record->text), c.result) << c.purpose;
        EXPECT_EQ(record->securityLevel, c.levelAfter) << c.purpose;
        if (c.columnsAfter >= 0) {
            EXPECT_EQ(record->columns, c.columnsAfter) << c.purpose;
        }
        EXPECT_EQ(record->symbolRows, 0) << c.purpose;
        EXPECT_EQ(record->symbolWidth, 0) << c.purpose;
    }
}

TEST(BuildSymbol, MoreThanAThousandRunsStillFit) {
    // 1002 runs; smoothing leaves 'A' and one byte block of 1001 bytes.
    const std::string text = Repeat("A\x80", 501);
    const auto record = Encode(text, {55, 0, 0});
    ASSERT_STREQ(record->message, "");
    const Codewords stream = ReadStream(*record);
    // 837 data codewords at level 0 in 17 columns and 50 rows: 10 pads.
    EXPECT_EQ(record->columns, 17);
    EXPECT_EQ(stream[0], 848);
    EXPECT_EQ(DecodeWithZxing(*record), text);
}

// A single byte is written with the byte shift where the decoder is in text
// compaction, and with the byte latch after digits, where it is not.
TEST(BuildSymbol, SingleByteAfterEachKindOfBlock) {
    const struct {
        const char* purpose;
        std::string text;
        Codewords data;
    } cases[] = {
        {"first block", "\x80", {913, 128}},
        {"after text", "AB\x80", {1, 913, 128}},
        {"after digits", "12\x80", {902, 112, 901, 128}},
        {"after digits, then text", "12\x80" "AB", {902, 112, 901, 128, 900, 1}},
        {"after a full group of digits", std::string(44, '0') + "\xFF",
         {902, 437, 111, 716, 132, 444, 118, 179, 92, 496, 847, 486, 144, 523, 411, 100, 901, 255}},
    };
    for (const auto& c : cases) {
        for (int symbolType : {55, 56}) {
            const auto record = Encode(c.text, {symbolType, -1, 0});
            ASSERT_STREQ(record->message, "") << c.purpose;
            if (symbolType == 55) {
                const Codewords stream = ReadStream(*record);
                EXPECT_EQ(Codewords(stream.begin() + 1, stream.begin() + 1 + c.data.size()), c.data) << c.purpose;
            }
            EXPECT_EQ(DecodeWithZxing(*record), c.text) << c.purpose << ", type " << symbolType;
        }
    }
}

}  // namespace
}  // namespace pdf417::test
