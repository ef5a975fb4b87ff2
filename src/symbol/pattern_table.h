// The symbol characters of clusters 0, 3 and 6 as pattern letters, the
// letters' module strings, and each symbol character expanded to modules.
// Everything here is computed at compile time from data/pdf417-patterns.txt.
#ifndef PDF417_SYMBOL_PATTERN_TABLE_H
#define PDF417_SYMBOL_PATTERN_TABLE_H

#include "encode/data_reader.h"
#include "generated/pattern_data.h"
#include "symbol/append_string.h"

#include <array>

namespace pdf417 {

inline constexpr int kClusters = 3;  // clusters 0, 3 and 6, in that order
inline constexpr int kCodewordValues = 929;
inline constexpr int kModulesPerCharacter = 17;

// Letter p (0 to 31) stands for p written as five binary digits; '*' is the
// separator between symbol characters, '+' the start and '-' the stop.
inline constexpr char kPatternAlphabet[] = "ABCDEFabcdefghijklmnopqrstuvwxyz*+-";
inline constexpr int kPatternLetters = 35;
inline constexpr int kSeparatorLetter = 32;  // '*'
inline constexpr int kStartLetter = 33;      // '+'
inline constexpr int kStopLetter = 34;       // '-'

using LetterModules = std::array<char, 18>;  // the longest, '-', has 17 modules

constexpr std::array<LetterModules, kPatternLetters> ComputeLetterTable() {
    std::array<LetterModules, kPatternLetters> table{};
    for (int p = 0; p < 32; ++p) {
        for (int bit = 0; bit < 5; ++bit) table[p][bit] = ((p >> (4 - bit)) & 1) ? '1' : '0';
    }
    AppendString(table[kSeparatorLetter].data(), "01");
    AppendString(table[kStartLetter].data(), "1111111101010100");
    AppendString(table[kStopLetter].data(), "11111101000101001");
    return table;
}

// The module string of each letter of kPatternAlphabet, in the same order.
inline constexpr std::array<LetterModules, kPatternLetters> LetterTable = ComputeLetterTable();

// Appends to `out` the table entry of every alphabet position whose letter is
// `letter`; a letter outside the alphabet appends nothing.
constexpr void ExpandPattern(const char* alphabet, const LetterModules* table, char letter, char* out) {
    for (int p = 0; alphabet[p] != '\0'; ++p) {
        if (alphabet[p] == letter) AppendString(out, table[p].data());
    }
}

using PatternLetters = std::array<char, 4>;  // three letters and a NUL
using PatternClusters = std::array<std::array<PatternLetters, kCodewordValues>, kClusters>;

// A symbol character expanded to modules: its 15 inner modules followed by the
// "01" of the separator after it (its closing space and the next character's
// opening bar), and a NUL. Rows are assembled from these without re-spelling
// letters.
using CharacterModules = std::array<char, kModulesPerCharacter + 1>;
using CharacterClusters = std::array<std::array<CharacterModules, kCodewordValues>, kClusters>;

namespace detail {

struct ParsedPatterns {
    PatternClusters table{};
    CharacterClusters modules{};
    int entries = 0;
    bool valid = true;
};

// A symbol character is 17 modules from eight bar/space widths starting with
// a bar. Its first module (a bar) and last (a space) are dropped; the 15 in
// between become three letters of five modules each.
constexpr bool LettersFromWidths(std::string_view widths, PatternLetters& letters, CharacterModules& expanded) {
    if (widths.size() != 8) return false;
    char modules[kModulesPerCharacter] = {};
    int position = 0;
    for (int w = 0; w < 8; ++w) {
        const int width = widths[w] - '0';
        if (width < 1 || width > 6 || position + width > kModulesPerCharacter) return false;
        for (int m = 0; m < width; ++m) modules[position++] = (w % 2 == 0) ? 1 : 0;
    }
    if (position != kModulesPerCharacter) return false;
    for (int group = 0; group < 3; ++group) {
        int p = 0;
        for (int bit = 0; bit < 5; ++bit) p = p * 2 + modules[1 + 5 * group + bit];
        letters[group] = kPatternAlphabet[p];
    }
    letters[3] = '\0';
    // The same modules spelled out: the inner 15, then the separator's "01".
    for (int m = 0; m < 15; ++m) expanded[m] = modules[1 + m] ? '1' : '0';
    expanded[15] = '0';
    expanded[16] = '1';
    expanded[17] = '\0';
    return true;
}

constexpr ParsedPatterns ParsePatterns(std::string_view text) {
    ParsedPatterns parsed;
    for (DataReader reader(text); !reader.AtEnd(); reader.NextLine()) {
        const int cluster = reader.Number();
        const int codeword = reader.Number();
        const int index = parsed.entries;
        // Lines come ordered by cluster (0, 3, 6), then by codeword.
        if (cluster != 3 * (index / kCodewordValues) || codeword != index % kCodewordValues ||
            index >= kClusters * kCodewordValues ||
            !LettersFromWidths(reader.Field(), parsed.table[cluster / 3][codeword],
                               parsed.modules[cluster / 3][codeword])) {
            parsed.valid = false;
            return parsed;
        }
        ++parsed.entries;
    }
    return parsed;
}

inline constexpr ParsedPatterns kParsedPatterns = ParsePatterns(data::kPatternData);
static_assert(kParsedPatterns.valid, "data/pdf417-patterns.txt is malformed");
static_assert(kParsedPatterns.entries == kClusters * kCodewordValues, "data/pdf417-patterns.txt is incomplete");

}  // namespace detail

// PatternTable[cluster / 3][codeword]: the symbol character's three letters.
inline constexpr PatternClusters PatternTable = detail::kParsedPatterns.table;

// Each symbol character expanded to modules (CharacterModules), read from
// the same widths as its letters; the tests prove the two agree.
inline constexpr CharacterClusters kCharacterModules = detail::kParsedPatterns.modules;

}  // namespace pdf417

#endif
