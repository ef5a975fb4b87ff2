// Text compaction: the character table and the sub-mode choices.
#include "encode/char_class.h"
#include "encode/text_table.h"
#include "support/record.h"

#include <gtest/gtest.h>

namespace pdf417::test {
namespace {

using Codewords = std::vector<int>;

TEST(TextTable, SubModeSets) {
    const struct {
        std::string characters;
        int subModes;
    } sets[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", kAlpha},
        {"abcdefghijklmnopqrstuvwxyz", kLower},
        {" ", kAlpha | kLower | kMixed},
        {"0123456789&#%+=^", kMixed},
        {"$*,-./:\t\r", kMixed | kPunctuation},
        {";<>[]_~!|()?{}@\\`\"'\n", kPunctuation},
    };
    int listed = 0;
    for (const auto& set : sets) {
        for (char c : set.characters) {
            EXPECT_EQ(kTextTable[static_cast<unsigned char>(c)].subModes, set.subModes) << "character " << int(c);
            ++listed;
        }
    }
    // Every character of the text and numeric classes is in exactly one set.
    int inTable = 0;
    for (int c = 0; c < 128; ++c) {
        const bool textual = ClassifyChar(static_cast<unsigned char>(c)) != kModeByte;
        EXPECT_EQ(kTextTable[c].subModes != 0, textual) << "character " << c;
        inTable += textual;
    }
    EXPECT_EQ(listed, inTable);
}

TEST(TextTable, Values) {
    const struct {
        char c;
        int value;
    } cases[] = {
        {'A', 0}, {'Z', 25}, {'a', 0}, {'z', 25}, {' ', 26}, {'0', 0}, {'9', 9},
        {'\t', 12}, {'\n', 15}, {'\r', 11}, {'&', 10}, {'$', 18}, {'!', 10}, {'~', 9}, {'}', 27},
    };
    for (const auto& c : cases) EXPECT_EQ(kTextTable[static_cast<unsigned char>(c.c)].value, c.value) << c.c;
}

TEST(CompactText, WorkedExamples) {
    const struct {
        const char* purpose;
        std::string text;
        Codewords expected;
    } cases[] = {
        {"digit needs a latch to Mixed, then a latch back to Alpha", "A1B", {28, 58, 59}},
        {"latch to Lower, pad value", "ab", {810, 59}},
        {"final capital uses the Alpha shift", "aB", {810, 811}},
        {"final punctuation uses the Punctuation shift", "a!", {810, 880}},
        {"latch to Punctuation goes through Mixed", "!!", {865, 310}},
        {"a lone TAB uses the Punctuation shift", "\t", {882}},
        {"mixed sentence", "Hello, World!", {237, 131, 344, 853, 808, 687, 437, 333, 880}},
        {"odd number of capitals ends with the pad", "ABC", {1, 89}},
        {"even number of capitals has no pad", "ABCD", {1, 63}},
        {"from Punctuation back to Lower", "!!ab", {865, 310, 897, 1}},
        {"from Lower to Mixed and on to Punctuation", "a1;;", {810, 841, 750, 29}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compact(CompactText, c.text), c.expected) << c.purpose;
        Codewords latched = c.expected;
        latched.insert(latched.begin(), 900);
        EXPECT_EQ(Compact(CompactText, c.text, kModeByte), latched) << c.purpose << ", as a later block";
    }
}

}  // namespace
}  // namespace pdf417::test
