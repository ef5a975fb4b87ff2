// The longest texts through the whole build: nothing is written outside the
// work areas (the sanitizer build checks every access) and each fails cleanly.
#include "record/encode_symbol.h"
#include "support/record.h"
#include "support/zxing_decode.h"

#include <gtest/gtest.h>

#include <random>

namespace pdf417::test {
namespace {

std::string Cycle(const std::string& pieces, int length) {
    std::string text;
    while (static_cast<int>(text.size()) < length) text += pieces[text.size() % pieces.size()];
    return text;
}

TEST(LongestTexts, EveryClassAndAlternationFailsAsTooLong) {
    std::mt19937 random(6999);
    std::string randomBytes;
    for (int i = 0; i < 6999; ++i) randomBytes += static_cast<char>(1 + random() % 255);
    const struct {
        const char* purpose;
        std::string text;
    } cases[] = {
        {"capitals", std::string(6999, 'A')},
        {"punctuation through Mixed", Cycle("!1", 6999)},
        {"the worst text sub-mode changes", Cycle("a!B;1", 6999)},
        {"digits", std::string(6999, '9')},
        {"bytes", std::string(6999, '\xE9')},
        {"alternating letters and digits", Cycle("A1", 6999)},
        {"alternating letters and bytes", Cycle("A\x80", 6999)},
        {"alternating digits and bytes", Cycle("1\x80", 6999)},
        {"class change at every byte", Cycle("A1\x80", 6999)},
        {"digit pairs between bytes", Cycle("12\x80", 6999)},
        {"random bytes", randomBytes},
    };
    for (const auto& c : cases) {
        for (int columns : {0, 1, 30}) {
            const auto record = Encode(c.text, {55, -1, columns});
            EXPECT_EQ(std::string(record->message).rfind("error: ", 0), 0u) << c.purpose;
            EXPECT_EQ(record->symbolRows, 0) << c.purpose;
        }
    }
}

TEST(LongestTexts, LargestSymbolsThatFit) {
    const struct {
        const char* purpose;
        std::string text;
        EncodeOptions options;
    } cases[] = {
        {"digits at level 0", std::string(2600, '1'), {55, 0, 30}},
        {"bytes at level 0", std::string(1074, '\xE9'), {55, 0, 30}},
        {"capitals at level 0", std::string(1790, 'Z'), {56, 0, 30}},
        {"level 8 in 90 rows", std::string(760, 'Q'), {55, 8, 10}},
        {"one column, 90 rows", std::string(170, 'x'), {55, 0, 1}},
        {"mixed classes at the automatic choice", Cycle("Label 0123456789 \xE9\xFF!", 700), {55, -1, 0}},
    };
    for (const auto& c : cases) {
        const auto record = Encode(c.text, c.options);
        EXPECT_STREQ(record->message, "") << c.purpose;
        EXPECT_GT(record->symbolRows, 0) << c.purpose;
        EXPECT_EQ(DecodeWithZxing(*record), c.text) << c.purpose;
    }
}

}  // namespace
}  // namespace pdf417::test
