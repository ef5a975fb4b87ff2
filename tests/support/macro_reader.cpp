#include "support/macro_reader.h"

#include "symbol/pattern_table.h"

#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace pdf417::test {

namespace {

using CharacterMap = std::unordered_map<std::string, int>;

// The 17 modules of each codeword in each cluster, from the pattern table.
const std::array<CharacterMap, 3>& CharacterMaps() {
    static const std::array<CharacterMap, 3> maps = [] {
        std::array<CharacterMap, 3> built;
        for (int cluster = 0; cluster < 3; ++cluster) {
            for (int codeword = 0; codeword < kCodewordValues; ++codeword) {
                std::string modules = "1";
                for (const char letter : std::string_view(PatternTable[cluster][codeword].data(), 3)) {
                    const int index = static_cast<int>(std::strchr(kPatternAlphabet, letter) - kPatternAlphabet);
                    modules += LetterTable[static_cast<std::size_t>(index)].data();
                }
                modules += "0";
                built[static_cast<std::size_t>(cluster)][modules] = codeword;
            }
        }
        return built;
    }();
    return maps;
}

constexpr int kModules = 17;
constexpr int kShiftOrLatchNone = -1;

// A number written as base-900 codewords, in decimal, without the leading 1
// that numeric compaction puts in front of each group.
std::optional<std::string> NumericField(const std::vector<int>& codewords) {
    if (codewords.empty()) return std::nullopt;
    std::vector<int> digits = {0};  // least significant first
    for (const int codeword : codewords) {
        if (codeword < 0 || codeword >= 900) return std::nullopt;
        int carry = codeword;
        for (int& digit : digits) {
            const int value = digit * 900 + carry;
            digit = value % 10;
            carry = value / 10;
        }
        while (carry > 0) {
            digits.push_back(carry % 10);
            carry /= 10;
        }
    }
    std::string text;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) text += static_cast<char>('0' + *it);
    if (text.empty() || text[0] != '1') return std::nullopt;
    return text.substr(1);
}

// Text compaction from the Alpha sub-mode: two values a codeword.
enum SubMode { kAlpha, kLower, kMixed, kPunct };
constexpr int kLatchLower = 27, kLatchMixed = 28, kShiftPunct = 29;

std::optional<std::string> TextField(const std::vector<int>& codewords) {
    static const char* const kMixedCharacters = "0123456789&\r\t,:#-.$/+%*=^";
    static const char* const kPunctuation = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
    std::vector<int> values;
    for (const int codeword : codewords) {
        if (codeword < 0 || codeword >= 900) return std::nullopt;
        values.push_back(codeword / 30);
        values.push_back(codeword % 30);
    }
    std::string text;
    SubMode mode = kAlpha;
    int shiftedFrom = kShiftOrLatchNone;  // the mode to return to after a one-character shift
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        const SubMode current = mode;
        if (shiftedFrom != kShiftOrLatchNone) {
            mode = static_cast<SubMode>(shiftedFrom);
            shiftedFrom = kShiftOrLatchNone;
        }
        switch (current) {
            case kAlpha:
            case kLower:
                if (v < 26) {
                    text += static_cast<char>((current == kAlpha ? 'A' : 'a') + v);
                } else if (v == 26) {
                    text += ' ';
                } else if (v == kLatchLower) {
                    if (current == kAlpha) {
                        mode = kLower;
                    } else {  // Alpha shift from Lower
                        shiftedFrom = kLower;
                        mode = kAlpha;
                    }
                } else if (v == kLatchMixed) {
                    mode = kMixed;
                } else if (i + 1 < values.size()) {  // a trailing Punctuation shift is padding
                    shiftedFrom = mode;
                    mode = kPunct;
                }
                break;
            case kMixed:
                if (v < 25) {
                    text += kMixedCharacters[v];
                } else if (v == 25) {
                    mode = kPunct;
                } else if (v == 26) {
                    text += ' ';
                } else if (v == 27) {
                    mode = kLower;
                } else if (v == 28) {
                    mode = kAlpha;
                } else if (i + 1 < values.size()) {
                    shiftedFrom = mode;
                    mode = kPunct;
                }
                break;
            case kPunct:
                if (v < 29) {
                    text += kPunctuation[v];
                } else {
                    mode = kAlpha;
                }
                break;
        }
    }
    return text;
}

bool IsFieldEnd(int codeword) { return codeword == 923 || codeword == 922; }

}  // namespace

std::vector<int> ReadCodewords(const Symbol& symbol) {
    const auto& maps = CharacterMaps();
    std::vector<int> codewords;
    for (int r = 0; r < symbol.rows(); ++r) {
        const std::string_view row = symbol.row(r);
        for (int c = 0; c < symbol.columns(); ++c) {
            const std::string modules(row.substr(static_cast<std::size_t>(2 * kModules + c * kModules), kModules));
            const CharacterMap& map = maps[static_cast<std::size_t>(r % 3)];
            const auto found = map.find(modules);
            codewords.push_back(found == map.end() ? -1 : found->second);
        }
    }
    return codewords;
}

std::optional<ParsedControlBlock> ParseControlBlock(const std::vector<int>& codewords) {
    if (codewords.empty()) return std::nullopt;
    const int end = codewords[0];  // the length descriptor: itself, data, padding, control block
    if (end < 1 || end > static_cast<int>(codewords.size())) return std::nullopt;
    int at = 1;
    while (at < end && codewords[static_cast<std::size_t>(at)] != 928) ++at;
    if (at == end) return std::nullopt;
    ParsedControlBlock block;
    block.dataEnd = at;
    for (int p = at - 1; p >= 1 && codewords[static_cast<std::size_t>(p)] == 900; --p) ++block.padsBefore;

    auto take = [&](int count) {
        std::vector<int> taken;
        for (int i = 0; i < count && at < end; ++i) taken.push_back(codewords[static_cast<std::size_t>(at++)]);
        return taken;
    };
    auto takeField = [&] {
        std::vector<int> taken;
        while (at < end && !IsFieldEnd(codewords[static_cast<std::size_t>(at)])) {
            taken.push_back(codewords[static_cast<std::size_t>(at++)]);
        }
        return taken;
    };
    ++at;  // 928
    const auto index = NumericField(take(2));
    if (!index || index->size() != 5) return block;
    block.segmentIndex = std::stoi(*index);
    block.fileId = takeField();
    while (at < end) {
        const int codeword = codewords[static_cast<std::size_t>(at++)];
        if (codeword == 922) {
            block.last = true;
            block.wellFormed = at == end;
            return block;
        }
        if (at >= end) return block;
        const int designator = codewords[static_cast<std::size_t>(at++)];
        const std::vector<int> field = takeField();
        switch (designator) {
            case 0: block.fileName = TextField(field); if (!block.fileName) return block; break;
            case 1: block.segmentCount = NumericField(field); if (!block.segmentCount) return block; break;
            case 2: block.timeStamp = NumericField(field); if (!block.timeStamp) return block; break;
            case 3: block.sender = TextField(field); if (!block.sender) return block; break;
            case 4: block.addressee = TextField(field); if (!block.addressee) return block; break;
            case 5: block.fileSize = NumericField(field); if (!block.fileSize) return block; break;
            case 6: block.checksum = NumericField(field); if (!block.checksum) return block; break;
            default: return block;
        }
    }
    block.wellFormed = true;
    return block;
}

}  // namespace pdf417::test
