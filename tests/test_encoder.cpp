// The C++ interface's encode: the same symbols as the record interface for
// the same options, any bytes, and typed errors.
#include "support/record.h"
#include "support/zxing_decode.h"

#include <pdf417/encoder.hpp>
#include <pdf417/pdf417_c.h>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace pdf417::test {
namespace {

std::vector<std::string> SymbolRows(const Symbol& symbol) {
    std::vector<std::string> rows;
    for (int row = 0; row < symbol.rows(); ++row) rows.emplace_back(symbol.row(row));
    return rows;
}

TEST(Encoder, ClassicGivesTheRecordInterfacesSymbols) {
    std::mt19937 random(11);
    const std::string alphabet = "ABCabc0123456789 ,.:/-\n\x80\xE9\xFF";
    for (int trial = 0; trial < 300; ++trial) {
        std::string text;
        const int length = static_cast<int>(random() % (trial % 10 == 0 ? 900 : 60));
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const bool compact = random() % 2;
        const int level = static_cast<int>(random() % 10) - 1;
        const int columns = static_cast<int>(random() % 8 == 0 ? random() % 31 : 0);
        const auto record = Encode(text, {compact ? 56 : 55, level, columns});
        Options options;
        options.level = level;
        options.columns = columns;
        options.compact = compact;
        options.classic = true;
        const Result result = pdf417::Encode(text, options);
        // The record interface makes a symbol of nothing; the C++ interface
        // refuses empty data, which no reader could tell from no symbol.
        if (text.empty()) {
            EXPECT_EQ(result.status, Status::EmptyData) << "trial " << trial;
            continue;
        }
        if (record->message[0] != '\0') {
            EXPECT_FALSE(result) << "trial " << trial;
            continue;
        }
        ASSERT_TRUE(result) << "trial " << trial << ": " << Describe(result.status);
        EXPECT_EQ(SymbolRows(result.symbol), Rows(*record)) << "trial " << trial;
        EXPECT_EQ(result.symbol.level(), record->securityLevel);
        EXPECT_EQ(result.symbol.columns(), record->columns);
        EXPECT_EQ(result.symbol.width(), record->symbolWidth);
    }
}

TEST(Encoder, NulBytesAreData) {
    const struct {
        const char* purpose;
        std::string data;
    } cases[] = {
        {"a single NUL", std::string(1, '\0')},
        {"NUL between letters", std::string("AB\0CD", 5)},
        {"six NULs: one byte group", std::string(6, '\0')},
        {"NUL after digits", std::string("12345678901234\0", 15)},
        {"every byte value", [] {
             std::string all;
             for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
             return all;
         }()},
    };
    for (const auto& c : cases) {
        const Result result = pdf417::Encode(c.data);
        ASSERT_TRUE(result) << c.purpose;
        EXPECT_EQ(DecodeWithZxing(result.symbol), c.data) << c.purpose;
    }
}

TEST(Encoder, CodewordsOfAbc) {
    // 'ABC' at level 2 in 2 columns and 6 rows: the length descriptor 4, the
    // text codewords, one pad, then eight error correction codewords.
    Options classic;
    classic.classic = true;
    const Result result = pdf417::Encode("ABC", classic);
    ASSERT_TRUE(result);
    const auto codewords = result.symbol.codewords();
    ASSERT_EQ(codewords.size(), 12u);
    EXPECT_EQ(std::vector<int>(codewords.begin(), codewords.begin() + 4), (std::vector<int>{4, 1, 89, 900}));
    EXPECT_EQ(result.symbol.dataCodewords(), 3);
    EXPECT_EQ(std::vector<int>(codewords.begin() + 4, codewords.end()),
              (std::vector<int>{290, 716, 433, 926, 523, 325, 394, 612}));
}

// Every status has its own name and a description, in C++ and C alike; a
// value that is no status says so.
TEST(Encoder, EveryStatusIsNamedAndDescribedOnce) {
    std::set<std::string> names;
    std::set<std::string> descriptions;
    for (int code = 0; code < kStatusCount; ++code) {
        const auto status = static_cast<Status>(code);
        names.insert(StatusName(status));
        descriptions.insert(Describe(status));
        EXPECT_STREQ(pdf417_status_name(code), StatusName(status));
        EXPECT_STREQ(pdf417_status_text(code), Describe(status));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kStatusCount));
    EXPECT_EQ(descriptions.size(), static_cast<std::size_t>(kStatusCount));
    EXPECT_FALSE(names.contains("UNKNOWN"));
    EXPECT_STREQ(StatusName(Status::InputTooLong), "INPUT_TOO_LONG");
    for (const int code : {-1, kStatusCount, 1000}) {
        EXPECT_STREQ(pdf417_status_name(code), "UNKNOWN");
        EXPECT_STREQ(pdf417_status_text(code), "unknown status");
    }
}

TEST(Encoder, Errors) {
    const struct {
        const char* purpose;
        std::string data;
        Options options;
        Status status;
    } cases[] = {
        {"level 9", "ABC", {.level = 9}, Status::InvalidLevel},
        {"level -2", "ABC", {.level = -2}, Status::InvalidLevel},
        {"31 columns", "ABC", {.columns = 31}, Status::InvalidColumns},
        {"negative columns", "ABC", {.columns = -1}, Status::InvalidColumns},
        {"more digits than any symbol holds", std::string(kMaxDataBytes + 1, '7'), {.level = 0},
         Status::InputTooLong},
        {"a megabyte, refused from its length", std::string(1 << 20, 'x'), {}, Status::InputTooLong},
        {"too long at its level", std::string(1200, '\x80'), {}, Status::InputTooLong},
        {"too many rows in one column (classic)", std::string(358, 'A'), [] {
             Options o;
             o.level = 0;
             o.columns = 1;
             o.classic = true;
             return o;
         }(), Status::TooManyRows},
    };
    for (const auto& c : cases) {
        const Result result = pdf417::Encode(c.data, c.options);
        EXPECT_EQ(result.status, c.status) << c.purpose;
        EXPECT_FALSE(result) << c.purpose;
        EXPECT_EQ(result.symbol.rows(), 0) << c.purpose;
        EXPECT_STRNE(Describe(result.status), "") << c.purpose;
    }
}

TEST(Encoder, TheLongestDigitsFit) {
    // 2710 digits are 925 data codewords: with the length descriptor and two
    // error correction codewords, all 928 of a symbol of 29 columns and 32 rows.
    const Result result = pdf417::Encode(std::string(kMaxDataBytes, '9'), {.level = 0, .columns = 29});
    ASSERT_TRUE(result) << Describe(result.status);
    EXPECT_EQ(result.symbol.codewords().size(), 928u);
    EXPECT_EQ(result.symbol.dataCodewords(), 926);
    EXPECT_EQ(DecodeWithZxing(result.symbol), std::string(kMaxDataBytes, '9'));
}

}  // namespace
}  // namespace pdf417::test
