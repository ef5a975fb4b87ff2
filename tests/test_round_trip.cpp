// Symbols of random texts, read back by an independent decoder.
#include "support/record.h"
#include "support/zxing_decode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace pdf417::test {
namespace {

std::string HexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

// A text of pieces that exercise every compaction mode and the changes
// between them: digit runs around the smoothing thresholds and the 44-digit
// group size, high and control bytes alone and in runs, punctuation, letters
// of both cases, white space.
std::string RandomText(std::mt19937& random) {
    static const int kDigitRuns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 44, 45, 88};
    static const char kPunctuation[] = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ \t\r\n";
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    std::string text;
    const int pieces = 1 + pick(8);
    for (int p = 0; p < pieces; ++p) {
        switch (pick(7)) {
            case 0:
                for (int i = kDigitRuns[pick(std::size(kDigitRuns))]; i > 0; --i) text += char('0' + pick(10));
                break;
            case 1:
                for (int i = 1 + pick(pick(2) ? 1 : 13); i > 0; --i) text += char(128 + pick(128));
                break;
            case 2:
                for (int i = 1 + pick(3); i > 0; --i) {
                    const char controls[] = {0x01, 0x07, 0x0B, 0x0C, 0x1B, 0x1F, 0x7F};
                    text += controls[pick(std::size(controls))];
                }
                break;
            case 3:
                for (int i = 1 + pick(6); i > 0; --i) text += kPunctuation[pick(std::size(kPunctuation) - 1)];
                break;
            case 4:
                for (int i = 1 + pick(12); i > 0; --i) text += char('A' + pick(26));
                break;
            case 5:
                for (int i = 1 + pick(12); i > 0; --i) text += char('a' + pick(26));
                break;
            default:
                for (int i = 1 + pick(16); i > 0; --i) {
                    const int kind = pick(4);
                    text += kind == 0 ? char('A' + pick(26)) : kind == 1 ? char('a' + pick(26))
                          : kind == 2 ? char('0' + pick(10)) : ' ';
                }
                break;
        }
    }
    return text.substr(0, 200);
}

TEST(RoundTrip, RandomTextsDecodeToTheirBytes) {
    std::mt19937 random(417);
    int decoded = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string text = RandomText(random);
        EncodeOptions options;
        options.symbolType = i % 2 == 0 ? 55 : 56;
        options.securityLevel = random() % 3 == 0 ? -1 : static_cast<int>(random() % 6);
        options.columns = random() % 3 == 0 ? 0 : 5 + static_cast<int>(random() % 26);
        const auto record = Encode(text, options);
        SCOPED_TRACE("case " + std::to_string(i) + ", text " + HexOf(text) + ", type " +
                     std::to_string(options.symbolType) + ", level " + std::to_string(options.securityLevel) +
                     ", columns " + std::to_string(options.columns));
        ASSERT_STREQ(record->message, "");
        const auto bytes = DecodeWithZxing(*record);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(HexOf(*bytes), HexOf(text));
        decoded += bytes == text;
    }
    EXPECT_EQ(decoded, 400);
}

// Found by the round-trip fuzz target: zxing-cpp 1.4 finds no symbol in
// these truncated symbols at 2 x 4 pixels a module, yet reads the very same
// rows at another scale, and the full symbol (the same codewords) at 2 x 4.
TEST(RoundTrip, TruncatedSymbolsTheDecoderReadsAtAnotherScale) {
    const struct {
        const char* seed;
        int level, columns;  // as the seed's two option bytes give them
        int readableScale;
    } cases[] = {
        {"truncated-nine-columns-at-two-pixels", -1, 8, 3},
        {"truncated-sixteen-columns-at-one-pixel", 6, 0, 1},
    };
    for (const auto& c : cases) {
        std::ifstream file(std::string(PDF417_FUZZ_CORPUS) + "/round_trip/" + c.seed, std::ios::binary);
        const std::string input(std::istreambuf_iterator<char>(file), {});
        ASSERT_GT(input.size(), 2u) << c.seed;
        const std::string text = input.substr(2, input.find('\0', 2) - 2);
        const auto truncated = Encode(text, {56, c.level, c.columns});
        ASSERT_STREQ(truncated->message, "") << c.seed;
        EXPECT_EQ(DecodeWithZxing(*truncated, c.readableScale), text) << c.seed;
        const auto full = Encode(text, {55, c.level, c.columns});
        EXPECT_EQ(DecodeWithZxing(*full, 2), text) << c.seed;
    }
}

}  // namespace
}  // namespace pdf417::test
