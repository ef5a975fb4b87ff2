// The text compaction values of every character that a text block can hold,
// computed at compile time from data/text-compaction.txt.
#ifndef PDF417_ENCODE_TEXT_TABLE_H
#define PDF417_ENCODE_TEXT_TABLE_H

#include "encode/data_reader.h"
#include "generated/text_compaction_data.h"

#include <array>
#include <cstdint>

namespace pdf417 {

// Sub-mode sets are bit masks; where several sub-modes would do, the lowest
// bit is taken (Alpha before Lower before Mixed before Punctuation).
enum SubMode : std::uint8_t {
    kAlpha = 1,
    kLower = 2,
    kMixed = 4,
    kPunctuation = 8,
};

struct TextCharacter {
    std::uint8_t subModes;  // 0 for a character that text compaction cannot hold
    std::uint8_t value;     // 0 to 29, the same in every sub-mode of the set
};

using TextTable = std::array<TextCharacter, 128>;

namespace detail {

constexpr std::uint8_t SubModesFromLetters(std::string_view letters) {
    std::uint8_t mask = 0;
    for (char letter : letters) {
        switch (letter) {
            case 'A': mask |= kAlpha; break;
            case 'L': mask |= kLower; break;
            case 'M': mask |= kMixed; break;
            case 'P': mask |= kPunctuation; break;
            default: return 0;
        }
    }
    return mask;
}

struct ParsedTextTable {
    TextTable table{};
    int entries = 0;
    bool valid = true;
};

constexpr ParsedTextTable ParseTextTable(std::string_view text) {
    ParsedTextTable parsed;
    for (DataReader reader(text); !reader.AtEnd(); reader.NextLine()) {
        const int code = reader.Number();
        reader.Field();  // the character's printable name
        const std::uint8_t subModes = SubModesFromLetters(reader.Field());
        const int value = reader.Number();
        if (code < 0 || code > 127 || subModes == 0 || value < 0 || value > 29 ||
            parsed.table[code].subModes != 0) {
            parsed.valid = false;
            return parsed;
        }
        parsed.table[code] = {subModes, static_cast<std::uint8_t>(value)};
        ++parsed.entries;
    }
    return parsed;
}

inline constexpr ParsedTextTable kParsedTextTable = ParseTextTable(data::kTextCompactionData);
static_assert(kParsedTextTable.valid, "data/text-compaction.txt is malformed");
// TAB, LF, CR and the 95 characters 32 to 126.
static_assert(kParsedTextTable.entries == 98, "data/text-compaction.txt must list 98 characters");

}  // namespace detail

inline constexpr TextTable kTextTable = detail::kParsedTextTable.table;

}  // namespace pdf417

#endif
