// Byte compaction of single blocks.
#include "support/record.h"

#include <gtest/gtest.h>

namespace pdf417::test {
namespace {

using Codewords = std::vector<int>;

TEST(CompactBytes, WorkedExamples) {
    const struct {
        const char* purpose;
        std::string block;
        Codewords expected;
    } cases[] = {
        {"empty block: the latch alone", "", {924}},
        {"one byte: byte shift, value unsigned", "\xE9", {913, 233}},
        {"two bytes: one codeword each", "\x01\x02", {901, 1, 2}},
        {"five bytes", "\x01\x02\x03\x04\x05", {901, 1, 2, 3, 4, 5}},
        {"six bytes: one group", "\xC4\xD6\xDC\xE4\xF6\xFC", {924, 329, 782, 160, 487, 96}},
        {"six zero bytes", std::string(6, '\0'), {924, 0, 0, 0, 0, 0}},
        {"seven bytes: a group and a single", "\xC4\xD6\xDC\xE4\xF6\xFC\x01", {901, 329, 782, 160, 487, 96, 1}},
        {"eight bytes", "\x01\x02\x03\x04\x05\x06\x07\x08", {901, 1, 620, 89, 74, 846, 7, 8}},
        {"twelve bytes: two groups",
         "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C",
         {924, 1, 620, 89, 74, 846, 11, 705, 58, 895, 432}},
        {"thirteen bytes: two groups and a single",
         "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D",
         {901, 1, 620, 89, 74, 846, 11, 705, 58, 895, 432, 13}},
        {"group value 900: carry into the digit before", std::string("\0\0\0\0\x03\x84", 6), {924, 0, 0, 0, 1, 0}},
        {"group value 900^2: carry into the middle digit", std::string("\0\0\0\x0C\x5C\x10", 6),
         {924, 0, 0, 1, 0, 0}},
        {"group value 900^4 - 1: every digit but the first at 899", std::string("\0\x98\xC2\x9B\x80\xFF", 6),
         {924, 0, 899, 899, 899, 899}},
        {"group value 900^4: carry into the first digit", std::string("\0\x98\xC2\x9B\x81\0", 6),
         {924, 1, 0, 0, 0, 0}},
        {"largest group", "\xFF\xFF\xFF\xFF\xFF\xFF", {924, 429, 11, 71, 222, 855}},
    };
    for (const auto& c : cases) EXPECT_EQ(Compact(CompactBytes, c.block), c.expected) << c.purpose;
}

}  // namespace
}  // namespace pdf417::test
