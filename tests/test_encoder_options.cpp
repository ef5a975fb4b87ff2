// The C++ interface's choices beyond the record interface: the fewest
// codewords, the recommended level, every shape, rows and aspect, ECI and
// reader initialisation, each read back by zxing-cpp.
#include "support/zxing_decode.h"
#include "symbol/layout.h"

#include <pdf417/encoder.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace pdf417::test {
namespace {

Options Classic() {
    Options options;
    options.classic = true;
    return options;
}

TEST(EncoderOptions, NeverMoreDataCodewordsThanClassic) {
    std::mt19937 random(29);
    const std::string pieces[] = {"{\"id\": ", "12345678", "ABC", "abc", "://", ", ", "\x80\x81", "\xE9", "#", "\n"};
    for (int trial = 0; trial < 300; ++trial) {
        std::string data;
        while (data.size() < static_cast<std::size_t>(20 + trial % 400)) data += pieces[random() % std::size(pieces)];
        const Result fewest = pdf417::Encode(data);
        const Result classic = pdf417::Encode(data, Classic());
        ASSERT_TRUE(fewest) << Describe(fewest.status);
        if (classic) {
            EXPECT_LE(fewest.symbol.dataCodewords(), classic.symbol.dataCodewords()) << "trial " << trial;
        }
        if (trial % 10 == 0) {
            EXPECT_EQ(DecodeWithZxing(fewest.symbol), data) << "trial " << trial;
        }
    }
}

TEST(EncoderOptions, RecommendedLevelByDataCodewords) {
    const int cases[][2] = {{1, 2}, {40, 2}, {41, 3}, {160, 3}, {161, 4}, {320, 4}, {321, 5}, {863, 5}};
    for (const auto& c : cases) EXPECT_EQ(RecommendedLevel(c[0]), c[1]) << c[0];
    const ShapeRequest free = {-1, 0, 0, 0, 3, 55};
    // 863 data codewords and 64 at level 5: all 928 of a symbol.
    EXPECT_EQ(ChooseShape(863 + 1, free).level, 5);
    // Beyond: the highest level that fits.
    EXPECT_EQ(ChooseShape(864 + 1, free).level, 4);
    EXPECT_EQ(ChooseShape(925 + 1, free).level, 0);
    EXPECT_EQ(ChooseShape(926 + 1, free).status, Status::InputTooLong);
}

TEST(EncoderOptions, EveryShapeIsConsidered) {
    // 925 data codewords at level 0: only 29 x 32 (and 32 x 29, too many
    // columns) hold all 928; the classic rule stops at 17 columns.
    const Result result = pdf417::Encode(std::string(1850, 'A'), {.level = 0});
    ASSERT_TRUE(result) << Describe(result.status);
    EXPECT_EQ(result.symbol.columns() * result.symbol.rows(), 928);
    Options classic = Classic();
    classic.level = 0;
    EXPECT_EQ(pdf417::Encode(std::string(1850, 'A'), classic).status, Status::InputTooLong);
    EXPECT_EQ(DecodeWithZxing(result.symbol), std::string(1850, 'A'));
}

TEST(EncoderOptions, ShapeOptions) {
    const std::string label = "SHIP TO: Olga Novak, 8282 Sunset Blvd, Apt 12B, Columbus, OH 43215-9228";
    const struct {
        const char* purpose;
        Options options;
        int columns, rows;  // 0: not checked
        unsigned warnings;
        Status status;
    } cases[] = {
        {"columns given", {.columns = 3}, 3, 0, kWarningNone, Status::Ok},
        {"rows given", {.rows = 5}, 0, 5, kWarningNone, Status::Ok},
        {"both given, with padding", {.columns = 10, .rows = 10}, 10, 10, kWarningNone, Status::Ok},
        {"one column cannot hold it: more, with a warning", {.level = 5, .columns = 1}, 2, 0,
         kWarningColumnsChanged, Status::Ok},
        {"three rows cannot hold it: more, with a warning", {.level = 8, .rows = 3}, 0, 0, kWarningRowsChanged,
         Status::Ok},
        {"both too small: more rows, with a warning", {.columns = 2, .rows = 3}, 2, 0, kWarningRowsChanged,
         Status::Ok},
        {"one column, three rows: rows raised as far as needed", {.level = 2, .columns = 1, .rows = 3}, 1, 0,
         kWarningRowsChanged, Status::Ok},
        {"one column cannot hold it at 90 rows: columns raised too", {.level = 6, .columns = 1, .rows = 3}, 2, 0,
         kWarningRowsChanged | kWarningColumnsChanged, Status::Ok},
        {"rows alone: the fewest columns that fit", {.level = 2, .rows = 4}, 0, 4, kWarningNone, Status::Ok},
        {"rows out of range", {.rows = 2}, 0, 0, kWarningNone, Status::InvalidRows},
        {"negative aspect", {.aspect = -1}, 0, 0, kWarningNone, Status::InvalidAspect},
    };
    for (const auto& c : cases) {
        const Result result = pdf417::Encode(label, c.options);
        ASSERT_EQ(result.status, c.status) << c.purpose << ": " << Describe(result.status);
        if (!result) continue;
        if (c.columns != 0) {
            EXPECT_EQ(result.symbol.columns(), c.columns) << c.purpose;
        }
        if (c.rows != 0) {
            EXPECT_EQ(result.symbol.rows(), c.rows) << c.purpose;
        }
        EXPECT_EQ(result.warnings, c.warnings) << c.purpose;
        // Nothing is raised further than the data needs: one row (or one
        // column, where rows were given alone) fewer would not hold it.
        const int slots = result.symbol.columns() * result.symbol.rows();
        const int needed = result.symbol.dataCodewords() + (2 << result.symbol.level());
        if (c.options.rows != 0 && c.options.columns == 0) {
            EXPECT_LT((result.symbol.columns() - 1) * result.symbol.rows(), needed) << c.purpose;
        } else if (result.warnings & kWarningRowsChanged) {
            EXPECT_LT(slots - result.symbol.columns(), needed) << c.purpose;
        }
        EXPECT_EQ(DecodeWithZxing(result.symbol), label) << c.purpose;
    }
}

TEST(EncoderOptions, AspectAimsAtThePrintedShape) {
    const std::string data(400, 'x');
    for (const double aspect : {0.5, 1.0, 2.0, 4.0}) {
        const Result result = pdf417::Encode(data, {.aspect = aspect});
        ASSERT_TRUE(result);
        const double printed = result.symbol.width() / (3.0 * result.symbol.rows());
        // Within one column's step of the aim.
        EXPECT_LT(std::abs(std::log(printed / aspect)), 0.35) << "aspect " << aspect << ": " << printed;
        EXPECT_EQ(DecodeWithZxing(result.symbol), data) << aspect;
    }
}

TEST(EncoderOptions, FixedLevelThatDoesNotFit) {
    EXPECT_EQ(pdf417::Encode(std::string(1000, 'A'), {.level = 8}).status, Status::LevelTooHigh);
    EXPECT_EQ(pdf417::Encode(std::string(2000, 'A'), {.level = 0}).status, Status::InputTooLong);
}

TEST(EncoderOptions, EciAndReaderInitialisation) {
    const std::string utf8 = "Grüße, 東京";
    // The data's character set as an ECI in each of its three forms:
    // 927 and the number below 900; 926 and two codewords c1, c2 for
    // (c1 + 1) * 900 + c2 up to 810899; 925 and the number less 810900.
    const struct {
        int eci;
        std::vector<int> codewords;
    } forms[] = {
        {26, {927, 26}}, {899, {927, 899}}, {900, {926, 0, 0}}, {810899, {926, 899, 899}},
        {810900, {925, 0}}, {811799, {925, 899}},
    };
    for (const auto& form : forms) {
        const Result result = pdf417::Encode(utf8, {.eci = form.eci});
        ASSERT_TRUE(result) << form.eci;
        const auto codewords = result.symbol.codewords();
        EXPECT_EQ(std::vector<int>(codewords.begin() + 1, codewords.begin() + 1 + form.codewords.size()), form.codewords)
            << form.eci;
        const auto decoded = DecodeDetailsWithZxing(result.symbol);
        ASSERT_TRUE(decoded.has_value()) << form.eci;
        EXPECT_EQ(decoded->bytes, utf8) << form.eci;
        // zxing-cpp 1.4 reports character set ECIs, those below 900; it reads
        // past the others.
        if (form.eci < 900) {
            EXPECT_TRUE(decoded->hasEci) << form.eci;
            char marker[16];
            std::snprintf(marker, sizeof marker, "\\%06d", form.eci);
            // After the symbology identifier ("]L" and a digit).
            EXPECT_EQ(decoded->bytesEci.substr(3), std::string(marker) + utf8) << form.eci;
        }
    }
    // Segments in different character sets in one symbol.
    const std::string latin1 = "Gr\xFC\xDF" "e 123456789012";
    const std::string text = "ABC def";
    const Segment segments[] = {
        {std::span(reinterpret_cast<const std::uint8_t*>(latin1.data()), latin1.size()), 3},
        {std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()), 26},
        {std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 3},
    };
    const Result mixed = pdf417::Encode(std::span<const Segment>(segments));
    ASSERT_TRUE(mixed);
    const auto decoded = DecodeDetailsWithZxing(mixed.symbol);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bytesEci.substr(3), "\\000003" + latin1 + "\\000026" + utf8 + "\\000003" + text);
    // Reader initialisation.
    const Result init = pdf417::Encode("PROGRAM", {.readerInit = true});
    ASSERT_TRUE(init);
    EXPECT_EQ(init.symbol.codewords()[1], 921);
    const auto programmed = DecodeDetailsWithZxing(init.symbol);
    ASSERT_TRUE(programmed.has_value());
    EXPECT_TRUE(programmed->readerInit);
    EXPECT_EQ(programmed->bytes, "PROGRAM");
    EXPECT_EQ(pdf417::Encode("x", {.eci = 811800}).status, Status::InvalidEci);
    EXPECT_EQ(pdf417::Encode("x", {.eci = 3, .classic = true}).status, Status::InvalidArgument);
}

// The largest data of one kind that fits at each level, automatic shape:
// one byte more does not fit, and the largest decodes.
TEST(EncoderOptions, LargestInputsAtEachLevel) {
    std::mt19937 random(5);
    // Each source is longer than any symbol holds.
    std::string randomBytes(kMaxDataBytes + 10, '\0');
    for (char& c : randomBytes) c = static_cast<char>(random());
    const struct {
        const char* kind;
        std::string source;
        int atLevel0;  // the largest at level 0
    } kinds[] = {
        {"digits", std::string(kMaxDataBytes + 10, '7'), 2710},
        {"capital letters", std::string(kMaxDataBytes + 10, 'Q'), 1850},
        {"random bytes", randomBytes, 1108},
    };
    for (const auto& k : kinds) {
        int previous = kMaxDataBytes + 1;
        for (int level = 0; level <= 8; ++level) {
            int low = 0;
            int high = static_cast<int>(k.source.size());
            while (low < high) {  // the largest length that fits
                const int middle = (low + high + 1) / 2;
                if (pdf417::Encode(k.source.substr(0, middle), {.level = level})) {
                    low = middle;
                } else {
                    high = middle - 1;
                }
            }
            if (level == 0) {
                EXPECT_EQ(low, k.atLevel0) << k.kind;
            }
            std::printf("largest %s at level %d: %d\n", k.kind, level, low);
            EXPECT_LT(low, previous) << k.kind << " at level " << level;
            previous = low;
            const Result largest = pdf417::Encode(k.source.substr(0, low), {.level = level});
            ASSERT_TRUE(largest) << k.kind << " at level " << level;
            EXPECT_FALSE(pdf417::Encode(k.source.substr(0, low + 1), {.level = level})) << k.kind << " " << level;
            if (level % 4 == 0) {
                EXPECT_EQ(DecodeWithZxing(largest.symbol), k.source.substr(0, low)) << k.kind << " at level " << level;
            }
        }
    }
}

}  // namespace
}  // namespace pdf417::test
