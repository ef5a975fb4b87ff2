// The symbol characters of clusters 0, 3 and 6 as pattern letters and as
// modules, parsed at compile time from data/pdf417-patterns.txt: for the
// tests, which prove the library's generated table (character_modules.inc)
// and the row writers against the data file. The library does not include
// it: the parse is costly to compile.
#ifndef PDF417_SYMBOL_PATTERN_TABLE_H
#define PDF417_SYMBOL_PATTERN_TABLE_H

#include "encode/data_reader.h"
#include "generated/pattern_data.h"
#include "symbol/append_string.h"
#include "symbol/character_modules.h"

#include <array>

namespace pdf417 {

// Appends to `out` the table entry of every alphabet position whose letter is
// `letter`; a letter outside the alphabet appends nothing.
constexpr void ExpandPattern(const char* alphabet, const LetterModules* table, char letter, char* out) {
    for (int p = 0; alphabet[p] != '\0'; ++p) {
        if (alphabet[p] == letter) AppendString(out, table[p].data());
    }
}

using PatternLetters = std::array<char, 4>;  // three letters and a NUL
using PatternClusters = std::array<std::array<PatternLetters, kCodewordValues>, kClusters>;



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


}  // namespace pdf417

#endif
