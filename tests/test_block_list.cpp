// Character classes and the segmentation of a text into blocks.
#include "encode/block_list.h"
#include "encode/char_class.h"
#include "support/record.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace pdf417::test {
namespace {

using Blocks = std::vector<std::pair<int, int>>;  // (length, mode)

Blocks Segment(const std::string& text) {
    static BlockStorage<kMaxBlocks> storage;
    BlockTable list(storage);
    const int count = SegmentText(list, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    Blocks blocks;
    for (int i = 0; i < count; ++i) blocks.emplace_back(list.lengths[i], list.modes[i]);
    return blocks;
}

TEST(ClassifyChar, ClassesByByteValue) {
    const struct {
        int byte;
        Codeword mode;
    } cases[] = {
        {'0', kModeNumeric}, {'9', kModeNumeric},
        {'\t', kModeText}, {'\n', kModeText}, {'\r', kModeText},
        {' ', kModeText}, {'A', kModeText}, {'z', kModeText}, {'~', kModeText}, {'/', kModeText}, {':', kModeText},
        {0, kModeByte}, {8, kModeByte}, {11, kModeByte}, {12, kModeByte}, {14, kModeByte}, {31, kModeByte},
        {127, kModeByte}, {128, kModeByte}, {0xE9, kModeByte}, {255, kModeByte},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyChar(static_cast<unsigned char>(c.byte)), c.mode) << c.byte;
}

TEST(SegmentText, SmoothingRules) {
    const struct {
        const char* purpose;
        std::string text;
        Blocks expected;
    } cases[] = {
        {"empty text: one byte block of length 0", "", {{0, 901}}},
        {"an only block is never re-labelled", "7", {{1, 902}}},
        {"middle digit between text becomes text", "A1B", {{3, 900}}},
        {"first digits up to 7 before text become text", "1234567A", {{8, 900}}},
        {"first 8 digits stay numeric", "12345678A", {{8, 902}, {1, 900}}},
        {"last digits up to 6 after text become text", "A123456", {{7, 900}}},
        {"last 7 digits stay numeric", "A1234567", {{1, 900}, {7, 902}}},
        {"middle digit between bytes becomes byte", "\x80" "1" "\x81", {{3, 901}}},
        {"first single digit before a byte becomes byte", "1\x80", {{2, 901}}},
        {"first two digits before a byte stay numeric", "12\x80", {{2, 902}, {1, 901}}},
        {"last single digit after a byte becomes byte", "\x80" "1", {{2, 901}}},
        {"middle digits: byte then text, up to 3 become text", "\x80" "123A", {{1, 901}, {4, 900}}},
        {"middle digits: text then byte, up to 4 become text", "A1234\x80", {{5, 900}, {1, 901}}},
        {"middle digits: text then byte, 5 stay numeric", "A12345\x80", {{1, 900}, {5, 902}, {1, 901}}},
        {"middle digits between text, up to 7 become text", "A1234567B", {{9, 900}}},
        {"middle digits between text, 8 stay numeric", "A12345678B", {{1, 900}, {8, 902}, {1, 900}}},
        {"text made by the numeric pass then becomes byte", "\x80" "A1B" "\x81", {{5, 901}}},
        {"five text characters between bytes stay text", "\x80" "ABCDE" "\x81", {{1, 901}, {5, 900}, {1, 901}}},
        {"four text characters between bytes become byte", "\x80" "ABCD" "\x81", {{6, 901}}},
        {"last single text character after a byte becomes byte", "\x80" "A", {{2, 901}}},
        {"last two text characters after a byte stay text", "\x80" "AB", {{1, 901}, {2, 900}}},
        {"text between byte and numeric, up to 2 become byte", "\x80" "AB12345678", {{3, 901}, {8, 902}}},
        {"text between numeric and byte, up to 2 become byte", "12345678AB\x80", {{8, 902}, {3, 901}}},
        {"a first text block is never re-labelled", "A\x80\x81", {{1, 900}, {2, 901}}},
        {"TAB, LF and CR are text", "A\tB\nC\rD", {{7, 900}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Segment(c.text), c.expected) << c.purpose;
}

TEST(MergeBlocks, JoinsNeighboursOfEqualMode) {
    BlockStorage<6> storage;
    BlockTable list(storage);
    const int lengths[] = {2, 3, 1, 4, 5, 6};
    const Codeword modes[] = {900, 900, 901, 901, 901, 900};
    for (int i = 0; i < 6; ++i) list.lengths[i] = lengths[i], list.modes[i] = modes[i];
    int count = 6;
    MergeBlocks(list, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(list.lengths[0], 5);
    EXPECT_EQ(list.lengths[1], 10);
    EXPECT_EQ(list.modes[1], 901);
    EXPECT_EQ(list.lengths[2], 6);
}

// The invariants the compaction relies on, over random texts of all classes.
TEST(SegmentText, BlocksCoverTheTextWithAlternatingModes) {
    std::mt19937 random(2);
    const std::string alphabet = std::string("0123456789AZaz !~\t\n\r") + "\x01\x7F\x80\xFF";
    for (int trial = 0; trial < 500; ++trial) {
        std::string text;
        for (int i = static_cast<int>(random() % 120); i > 0; --i) text += alphabet[random() % alphabet.size()];
        const Blocks blocks = Segment(text);
        int covered = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const auto [length, mode] = blocks[i];
            EXPECT_TRUE(mode == 900 || mode == 901 || mode == 902);
            if (!text.empty()) {
                EXPECT_GE(length, 1);
            }
            if (i > 0) {
                EXPECT_NE(mode, blocks[i - 1].second);
            }
            for (int j = covered; j < covered + length; ++j) {
                const Codeword cls = ClassifyChar(static_cast<unsigned char>(text[j]));
                if (mode == 900) {
                    EXPECT_NE(cls, kModeByte) << "byte character in a text block";
                }
                if (mode == 902) {
                    EXPECT_EQ(cls, kModeNumeric);
                }
            }
            covered += length;
        }
        EXPECT_EQ(covered, static_cast<int>(text.size()));
    }
}

TEST(SegmentText, ClassChangeAtEveryCharacterOfTheLongestText) {
    // 6999 runs before smoothing; alternating letters and digits end as one
    // text block, alternating letters and bytes as a text and a byte block.
    EXPECT_EQ(Segment(Repeat("A1", 3499) + "A"), (Blocks{{6999, 900}}));
    EXPECT_EQ(Segment(Repeat("A\x80", 3499) + "A"), (Blocks{{1, 900}, {6998, 901}}));
}

}  // namespace
}  // namespace pdf417::test
