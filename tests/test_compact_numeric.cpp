// Numeric compaction of single blocks.
#include "support/record.h"

#include <gtest/gtest.h>

namespace pdf417::test {
namespace {

using Codewords = std::vector<int>;

const Codewords k44Nines = {874, 223, 532, 264, 888, 236, 358, 185, 93, 795, 72, 289, 146, 822, 199};

Codewords Numeric(std::initializer_list<Codewords> parts) {
    Codewords all = {902};
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(CompactNumeric, WorkedExamples) {
    const struct {
        const char* purpose;
        std::string block;
        Codewords expected;
    } cases[] = {
        {"one digit 0", "0", {902, 10}},
        {"one digit 7", "7", {902, 17}},
        {"one digit 9", "9", {902, 19}},
        {"leading zeros count", "00", {902, 100}},
        {"three digits", "123", {902, 1, 223}},
        {"group number a multiple of 900", "80000", {902, 200, 0}},
        {"group number a multiple of 900^3: three zero digits together", "458000000", {902, 2, 0, 0, 0}},
        {"fifteen digits with leading zeros", "000213298174000", {902, 1, 624, 434, 632, 282, 200}},
        {"44 nines: one full group", std::string(44, '9'), Numeric({k44Nines})},
        {"44 zeros", std::string(44, '0'),
         {902, 437, 111, 716, 132, 444, 118, 179, 92, 496, 847, 486, 144, 523, 411, 100}},
        {"45 nines: a full group and one digit", std::string(45, '9'), Numeric({k44Nines, {19}})},
        {"88 nines: 902 once, two groups", std::string(88, '9'), Numeric({k44Nines, k44Nines})},
    };
    for (const auto& c : cases) EXPECT_EQ(Compact(CompactNumeric, c.block), c.expected) << c.purpose;
}

TEST(CompactNumeric, CodewordCountsAndFirstGroupCodeword) {
    for (int length = 1; length <= 200; ++length) {
        const Codewords codewords = Compact(CompactNumeric, std::string(length, '5'));
        const int rest = length % 44;
        const int expected = 1 + 15 * (length / 44) + (rest == 0 ? 0 : rest / 3 + 1);
        EXPECT_EQ(static_cast<int>(codewords.size()), expected) << length << " digits";
        if (length >= 44) {
            EXPECT_GE(codewords[1], 437);
            EXPECT_LE(codewords[1], 874);
        }
    }
}

}  // namespace
}  // namespace pdf417::test
