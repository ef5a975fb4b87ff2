// Row indicators, widths and module strings of the rows.
#include "record/encode_symbol.h"
#include "support/pattern_reference.h"
#include "support/record.h"
#include "symbol/pattern_table.h"
#include "symbol/row_encoding.h"

#include <gtest/gtest.h>

#include <random>

namespace pdf417::test {
namespace {

TEST(RowEncoding, RowWidthsBySymbolTypeAndColumns) {
    const struct {
        int symbolType;
        int columns;
        int width;
    } cases[] = {
        {55, 1, 86}, {56, 1, 52}, {55, 30, 579}, {56, 30, 545}, {55, 10, 239}, {57, 5, 18}, {0, 3, 18},
    };
    for (const auto& c : cases) {
        const auto record = Encode("ABC", {c.symbolType, 2, c.columns});
        ASSERT_STREQ(record->message, "");
        EXPECT_EQ(record->symbolWidth, c.width) << c.symbolType << "/" << c.columns;
        for (const std::string& row : Rows(*record)) {
            EXPECT_EQ(row.find_first_not_of("01"), std::string::npos);
            EXPECT_EQ(row.compare(0, 17, "11111111010101000"), 0) << "start pattern";
        }
        if (c.symbolType != 55 && c.symbolType != 56) {
            for (const std::string& row : Rows(*record)) EXPECT_EQ(row, "111111110101010001");
        }
    }
}

TEST(RowEncoding, RowIndicatorsOfThreeRows) {
    // R = 3, c = 2, L = 0: a = 0, b = 0.
    const auto record = Encode("ABC", {55, 0, 2});
    ASSERT_EQ(record->symbolRows, 3);
    const int expected[3][2] = {{0, 1}, {2, 0}, {1, 2}};
    for (int row = 0; row < 3; ++row) {
        const std::vector<int> codewords = ReadRow(Rows(*record)[row], row, true);
        ASSERT_EQ(codewords.size(), 4u) << row;
        EXPECT_EQ(codewords.front(), expected[row][0]) << "left, row " << row;
        EXPECT_EQ(codewords.back(), expected[row][1]) << "right, row " << row;
    }
}

TEST(RowEncoding, IndicatorsRepeatEveryThreeRowsWithThirtyAdded) {
    for (int row = 0; row < 3; ++row) {
        const RowIndicators first = ComputeRowIndicators(row, 6, 2, 0);
        const RowIndicators second = ComputeRowIndicators(row + 3, 6, 2, 0);
        EXPECT_EQ(second.left, first.left + 30);
        EXPECT_EQ(second.right, first.right + 30);
    }
}

TEST(RowEncoding, LastRowOfNinetyRowsAtLevelEight) {
    // 760 capitals give 380 data codewords: 380 + 512 + 1 = 893 fill 90 rows of 10.
    const auto record = Encode(std::string(760, 'Q'), {55, 8, 10});
    ASSERT_STREQ(record->message, "");
    ASSERT_EQ(record->symbolRows, 90);
    const std::vector<int> codewords = ReadRow(Rows(*record)[89], 89, true);
    ASSERT_EQ(codewords.size(), 12u);
    EXPECT_EQ(codewords.front(), 879);
    EXPECT_EQ(codewords.back(), 896);
}

TEST(RowEncoding, TruncatedRowsEndWithOneBar) {
    const auto record = Encode("Hello, World!", {56, -1, 3});
    const auto full = Encode("Hello, World!", {55, -1, 3});
    ASSERT_EQ(record->symbolRows, full->symbolRows);
    for (int row = 0; row < record->symbolRows; ++row) {
        const std::string truncated = Rows(*record)[row];
        EXPECT_EQ(truncated.substr(truncated.size() - 2), "01");
        const std::vector<int> codewords = ReadRow(truncated, row, false);
        const std::vector<int> fullCodewords = ReadRow(Rows(*full)[row], row, true);
        ASSERT_EQ(codewords.size(), 4u);
        // The same left indicator and data; only the right indicator is gone.
        EXPECT_EQ(codewords, std::vector<int>(fullCodewords.begin(), fullCodewords.end() - 1));
    }
}

TEST(RowEncoding, NarrowerSymbolLeavesOlderModulesBehind) {
    auto record = MakeRecord(std::string(100, 'A'), {55, 2, 10});
    EncodeSymbol(*record, record->text);
    ASSERT_EQ(record->symbolWidth, 239);
    const std::string wideRow(record->rows[0], 239);
    record->columns = 5;
    EncodeSymbol(*record, record->text);
    ASSERT_EQ(record->symbolWidth, 154);
    EXPECT_EQ(std::string(record->rows[0] + 154, 239 - 154), wideRow.substr(154));
    EXPECT_EQ(record->rows[0][239], '\0');
}

// The rows as the letter route spells them: "+*", three pattern letters and
// '*' per symbol character, '-' on a full row, each letter expanded.
std::string LetterRoute(const std::vector<int>& stream, int row, int columns, int rowCount, int level, bool full) {
    std::string letters = "+*";
    const RowIndicators indicators = ComputeRowIndicators(row, rowCount, columns, level);
    std::vector<int> characters = {indicators.left};
    characters.insert(characters.end(), stream.begin() + row * columns, stream.begin() + (row + 1) * columns);
    if (full) characters.push_back(indicators.right);
    for (int c : characters) letters += std::string(PatternTable[row % 3][c].data()) + "*";
    if (full) letters += "-";
    char modules[1024] = "";
    for (char letter : letters) ExpandPattern(kPatternAlphabet, LetterTable.data(), letter, modules);
    return modules;
}

TEST(RowEncoding, SameRowsAsTheLetterRoute) {
    std::mt19937 random(3);
    for (int trial = 0; trial < 60; ++trial) {
        const int columns = 1 + static_cast<int>(random() % 30);
        const int rowCount = 3 + static_cast<int>(random() % (928 / columns - 2 < 88 ? 928 / columns - 2 : 88));
        const int level = static_cast<int>(random() % 9);
        const bool full = trial % 2 == 0;
        CodewordStream stream;
        std::vector<int> codewords;
        for (int i = 0; i < rowCount * columns; ++i) {
            codewords.push_back(static_cast<int>(random() % 929));
            stream.codewords[i] = codewords.back();
        }
        auto record = MakeRecord("");
        EncodeRows(stream.codewords, rowCount, columns, level, full ? 55 : 56, {record->rows[0], sizeof record->rows[0]});
        const int width = RowWidth(full ? 55 : 56, columns);
        for (int row = 0; row < rowCount; ++row) {
            ASSERT_EQ(std::string(record->rows[row], width),
                      LetterRoute(codewords, row, columns, rowCount, level, full))
                << "columns " << columns << " rows " << rowCount << " row " << row;
        }
    }
}

}  // namespace
}  // namespace pdf417::test
