// The record, its reset and the encode driver's checks and messages.
#include "record/encode_symbol.h"
#include "support/record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pdf417::test {
namespace {

TEST(InitWorkSpace, ResetsEveryByteToTheDefaults) {
    auto record = std::make_unique<tagPDF417CONTEXT>();
    std::memset(record.get(), 0xA5, sizeof *record);
    InitWorkSpace(record.get());
    EXPECT_EQ(record->symbolType, 55);
    EXPECT_EQ(record->securityLevel, -1);
    EXPECT_EQ(record->margin, 6);
    EXPECT_EQ(record->barColor, 0u);
    EXPECT_EQ(record->spaceColor, 0xFFFFFFu);
    // Every other byte is zero.
    tagPDF417CONTEXT expected;
    std::memset(&expected, 0, sizeof expected);
    expected.symbolType = 55;
    expected.securityLevel = -1;
    expected.margin = 6;
    expected.spaceColor = 0xFFFFFF;
    EXPECT_EQ(std::memcmp(record.get(), &expected, sizeof expected), 0);
}

TEST(EncodeSymbol, AbcWithDefaults) {
    const auto record = Encode("ABC");
    EXPECT_EQ(record->securityLevel, 2);
    EXPECT_EQ(record->columns, 2);
    EXPECT_EQ(record->symbolRows, 6);
    EXPECT_EQ(record->symbolWidth, 103);
    EXPECT_STREQ(record->message, "");
}

TEST(EncodeSymbol, ChoicesStayInTheRecordUntilReset) {
    auto record = Encode("ABC");
    std::strcpy(record->text, "A much longer text than before, to need more codewords");
    EncodeSymbol(*record, record->text);
    EXPECT_EQ(record->securityLevel, 2);
    EXPECT_EQ(record->columns, 2);
    EXPECT_EQ(record->symbolRows, 19);  // 29 data codewords
    record->securityLevel = -1;
    record->columns = 0;
    EncodeSymbol(*record, record->text);
    EXPECT_EQ(record->securityLevel, 2);
    EXPECT_EQ(record->columns, 3);
}

TEST(EncodeSymbol, OutOfRangeOptionsWarnAndChooseAutomatically) {
    const struct {
        const char* purpose;
        int level, columns;
        const char* message;
    } cases[] = {
        {"level 9", 9, 0, "warning: security value out of range"},
        {"level -2", -2, 0, "warning: security value out of range"},
        {"level INT_MIN", INT32_MIN, 0, "warning: security value out of range"},
        {"columns 31", -1, 31, "warning: number of columns out of range"},
        {"columns -1", -1, -1, "warning: number of columns out of range"},
        {"both: the columns warning is written last", 9, 31, "warning: number of columns out of range"},
    };
    for (const auto& c : cases) {
        const auto record = Encode("ABC", {55, c.level, c.columns});
        EXPECT_STREQ(record->message, c.message) << c.purpose;
        EXPECT_EQ(record->securityLevel, 2) << c.purpose;
        EXPECT_EQ(record->columns, 2) << c.purpose;
        EXPECT_EQ(record->symbolRows, 6) << c.purpose;
    }
}

TEST(EncodeSymbol, ErrorsKeepThePreviousSymbol) {
    auto record = Encode("ABC");
    const std::vector<std::string> before = Rows(*record);

    std::memset(record->text, 'A', 4000);
    EncodeSymbol(*record, record->text);
    EXPECT_STREQ(record->message, "error: input string too long (PDF error 2)");
    EXPECT_EQ(Rows(*record), before);

    // A successful encode leaves the old error text.
    std::memset(record->text, 0, sizeof record->text);
    std::strcpy(record->text, "XYZ");
    EncodeSymbol(*record, record->text);
    EXPECT_STREQ(record->message, "error: input string too long (PDF error 2)");
    EXPECT_NE(Rows(*record), before);

    // An error replaces a warning of the same call.
    std::memset(record->text, 'A', 358);
    record->securityLevel = 0;
    record->columns = 1;
    record->message[0] = '\0';
    EncodeSymbol(*record, record->text);
    EXPECT_STREQ(record->message, "error: data too long for specified number of columns (PDF error 4)");
    record->securityLevel = 12;
    record->columns = 0;
    std::memset(record->text, 'A', 4000);
    EncodeSymbol(*record, record->text);
    EXPECT_STREQ(record->message, "error: input string too long (PDF error 2)");
}

TEST(EncodeSymbol, TextWithoutTerminatorIsReadToTheFieldsEnd) {
    auto record = MakeRecord("");
    std::memset(record->text, 'A', sizeof record->text);
    EncodeSymbol(*record, record->text);
    EXPECT_STREQ(record->message, "error: input string too long (PDF error 2)");
}

}  // namespace
}  // namespace pdf417::test
