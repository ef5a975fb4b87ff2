// The built-in symbol character tables against the data file of the standard.
#include "support/pattern_reference.h"
#include "symbol/pattern_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pdf417::test {
namespace {

std::string Expand(const char* letters) {
    char out[1200] = "";
    for (const char* l = letters; *l; ++l) ExpandPattern(kPatternAlphabet, LetterTable.data(), *l, out);
    return out;
}

TEST(LetterTable, ModuleStrings) {
    const struct {
        char letter;
        const char* modules;
    } cases[] = {
        {'A', "00000"}, {'B', "00001"}, {'F', "00101"}, {'a', "00110"}, {'u', "11010"}, {'z', "11111"},
        {'*', "01"}, {'+', "1111111101010100"}, {'-', "11111101000101001"},
    };
    for (const auto& c : cases) EXPECT_EQ(Expand(std::string(1, c.letter).c_str()), c.modules) << c.letter;
}

TEST(ExpandPattern, AppendsOnlyLettersOfTheAlphabet) {
    char out[64] = "01";
    ExpandPattern(kPatternAlphabet, LetterTable.data(), 'G', out);  // not a pattern letter
    ExpandPattern("", LetterTable.data(), 'A', out);                // empty alphabet
    EXPECT_STREQ(out, "01");
    ExpandPattern(kPatternAlphabet, LetterTable.data(), 'B', out);
    EXPECT_STREQ(out, "0100001");
}

TEST(AppendString, AppendsWithTerminator) {
    char buffer[16] = "ab";
    AppendString(buffer, "cde");
    EXPECT_STREQ(buffer, "abcde");
    AppendString(buffer, "");
    EXPECT_STREQ(buffer, "abcde");
}

TEST(PatternTable, FirstEntryOfClusterZero) { EXPECT_STREQ(PatternTable[0][0].data(), "urA"); }

// Every entry, framed by its leading bar and trailing space, gives back the
// bar/space widths that the data file lists for it.
TEST(PatternTable, EveryEntryMatchesTheDataFile) {
    const PatternReference& reference = PatternReference::Get();
    for (int cluster = 0; cluster < kClusters; ++cluster) {
        for (int codeword = 0; codeword < kCodewordValues; ++codeword) {
            std::string modules = "1";
            modules += Expand(PatternTable[cluster][codeword].data());
            modules += '0';
            ASSERT_EQ(modules, reference.Modules(cluster, codeword)) << "cluster " << 3 * cluster << " codeword " << codeword;
            const std::string withSeparator(kCharacterModules[cluster][codeword].data());
            ASSERT_EQ(withSeparator, modules.substr(1) + "1");
        }
    }
}

}  // namespace
}  // namespace pdf417::test
