#include "symbol/row_encoding.h"

#include "symbol/character_modules.h"

#include <algorithm>
#include <cstring>

namespace pdf417 {

namespace {

constexpr int kStartModules = 16;
constexpr int kSeparatorModules = 2;
constexpr int kStopModules = 17;

char* PutCharacter(char* out, int cluster, int codeword) {
    std::memcpy(out, kCharacterModules[cluster][codeword].data(), kModulesPerCharacter);
    return out + kModulesPerCharacter;
}

}  // namespace

void EncodeRows(const Codeword* codewords, int rowCount, int columns, int level, int symbolType, ModuleRows rows) {
    for (int row = 0; row < rowCount; ++row) {
        const int cluster = row % 3;
        char* out = rows.data + static_cast<std::size_t>(row) * rows.stride;
        out = std::copy_n(LetterTable[kStartLetter].data(), kStartModules, out);
        out = std::copy_n(LetterTable[kSeparatorLetter].data(), kSeparatorModules, out);
        if (symbolType == kSymbolTypeFull || symbolType == kSymbolTypeTruncated) {
            const RowIndicators indicators = ComputeRowIndicators(row, rowCount, columns, level);
            out = PutCharacter(out, cluster, indicators.left);
            const Codeword* data = codewords + row * columns;
            for (int column = 0; column < columns; ++column) out = PutCharacter(out, cluster, data[column]);
            if (symbolType == kSymbolTypeFull) {
                out = PutCharacter(out, cluster, indicators.right);
                out = std::copy_n(LetterTable[kStopLetter].data(), kStopModules, out);
            }
        }
    }
    static_assert(kStartModules + kSeparatorModules + kStopModules + 2 * kModulesPerCharacter ==
                  RowWidth(kSymbolTypeFull, 0));
}

}  // namespace pdf417
