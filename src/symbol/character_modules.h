// What the row writers need of the symbol character patterns: the letters'
// module strings (start, separator, stop) and every symbol character
// expanded to modules, defined once in character_modules.cpp from the table
// generated from the data file.
#ifndef PDF417_SYMBOL_CHARACTER_MODULES_H
#define PDF417_SYMBOL_CHARACTER_MODULES_H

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

// A symbol character expanded to modules: its 15 inner modules followed by the
// "01" of the separator after it (its closing space and the next character's
// opening bar), and a NUL. Rows are assembled from these without re-spelling
// letters.
using CharacterModules = std::array<char, kModulesPerCharacter + 1>;
using CharacterClusters = std::array<std::array<CharacterModules, kCodewordValues>, kClusters>;

// kCharacterModules[cluster / 3][codeword].
extern const CharacterClusters kCharacterModules;

}  // namespace pdf417

#endif
