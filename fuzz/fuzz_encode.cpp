// The encoder under any options and text: after every encode the record must
// describe a well-formed symbol or report an error, and nothing the encode
// may not write has changed. A record reused across inputs must give the same
// symbol as a fresh one.
#include "record/encode_symbol.h"
#include "fuzz_input.h"

#include <pdf417/pdf417.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using pdf417::fuzz::FuzzInput;


int ExpectedWidth(int symbolType, int columns) {
    if (symbolType == 55) return 17 * columns + 69;
    if (symbolType == 56) return 17 * columns + 35;
    return 18;
}

// Every byte outside the fields an encode may write is unchanged, and the
// symbol fields too when the encode failed.
void CheckUntouched(const tagPDF417CONTEXT& before, const tagPDF417CONTEXT& after, bool built) {
    CHECK(after.symbolType == before.symbolType);
    CHECK(after.reserved == before.reserved);
    CHECK(after.margin == before.margin);
    CHECK(after.barColor == before.barColor);
    CHECK(after.spaceColor == before.spaceColor);
    CHECK(std::memcmp(after.text, before.text, sizeof before.text) == 0);
    if (!built) {
        CHECK(after.symbolWidth == before.symbolWidth);
        CHECK(after.symbolRows == before.symbolRows);
        CHECK(std::memcmp(after.rows, before.rows, sizeof before.rows) == 0);
        return;
    }
    for (int row = 0; row < kPdf417MaxRows; ++row) {
        const int from = row < after.symbolRows ? after.symbolWidth : 0;
        CHECK(std::memcmp(after.rows[row] + from, before.rows[row] + from, sizeof before.rows[row] - from) == 0);
    }
}

void CheckSymbol(const tagPDF417CONTEXT& record) {
    CHECK(record.symbolWidth == ExpectedWidth(record.symbolType, record.columns));
    CHECK(record.symbolRows >= 3 && record.symbolRows <= 90);
    CHECK(record.columns >= 1 && record.columns <= 30);
    CHECK(record.securityLevel >= 0 && record.securityLevel <= 8);
    CHECK(record.symbolRows * record.columns <= 928);
    for (int row = 0; row < record.symbolRows; ++row) {
        for (int module = 0; module < record.symbolWidth; ++module) {
            CHECK(record.rows[row][module] == '0' || record.rows[row][module] == '1');
        }
    }
}

tagPDF417CONTEXT& ReusedRecord() {
    static tagPDF417CONTEXT* record = [] {
        auto* fresh = new tagPDF417CONTEXT;
        InitWorkSpace(fresh);
        return fresh;
    }();
    return *record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    auto record = std::make_unique<tagPDF417CONTEXT>();
    InitWorkSpace(record.get());
    const std::uint8_t typeChoice = input.Byte();
    const std::int32_t types[] = {55, 56, INT_MIN, 0, 54, 57, INT_MAX};
    record->symbolType = typeChoice < 200 ? (typeChoice % 2 == 0 ? 55 : 56) : types[typeChoice % 7];
    record->securityLevel = input.Option(-1, 8);
    record->columns = input.Option(0, 30);
    // Some inputs fill the whole text field, leaving no terminating NUL.
    const bool fillField = input.Byte() == 0xFF;
    input.Bytes(record->text, fillField ? sizeof record->text : sizeof record->text - 1);

    const std::int32_t levelIn = record->securityLevel;
    const std::int32_t columnsIn = record->columns;
    const auto before = std::make_unique<tagPDF417CONTEXT>(*record);
    pdf417::EncodeSymbol(*record, record->text);

    const bool failed = std::strcmp(record->message, pdf417::kErrorInputTooLong) == 0 ||
                        std::strcmp(record->message, pdf417::kErrorTooManyRows) == 0;
    if (failed) {
        // The build said why; nothing else to check of the message.
    } else if (columnsIn < 0 || columnsIn > 30) {
        CHECK(std::strcmp(record->message, pdf417::kWarningColumns) == 0);
    } else if (levelIn < -1 || levelIn > 8) {
        CHECK(std::strcmp(record->message, pdf417::kWarningSecurityLevel) == 0);
    } else {
        CHECK(record->message[0] == '\0');
    }
    CheckUntouched(*before, *record, !failed);
    if (failed) return 0;
    CheckSymbol(*record);
    if (levelIn >= 0 && levelIn <= 8) CHECK(record->securityLevel == levelIn);

    // The same text and options in a record that has held other symbols.
    tagPDF417CONTEXT& reused = ReusedRecord();
    reused.symbolType = before->symbolType;
    reused.securityLevel = before->securityLevel;
    reused.columns = before->columns;
    std::memcpy(reused.text, before->text, sizeof reused.text);
    pdf417::EncodeSymbol(reused, reused.text);
    CHECK(reused.symbolWidth == record->symbolWidth);
    CHECK(reused.symbolRows == record->symbolRows);
    CHECK(reused.columns == record->columns);
    CHECK(reused.securityLevel == record->securityLevel);
    for (int row = 0; row < record->symbolRows; ++row) {
        CHECK(std::memcmp(reused.rows[row], record->rows[row], record->symbolWidth) == 0);
    }
    return 0;
}
