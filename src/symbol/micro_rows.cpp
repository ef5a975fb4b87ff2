#include "symbol/micro_rows.h"

#include "symbol/micro_tables.h"
#include "symbol/character_modules.h"

#include <algorithm>

namespace pdf417 {

namespace {

// RAP number `start` moved on `row` rows: 52 is followed by 1.
int RapOfRow(int start, int row) { return (start - 1 + row) % kRapCount + 1; }

char* PutRap(char* out, const std::array<RapModules, kRapCount>& raps, int number) {
    return std::copy_n(raps[static_cast<std::size_t>(number - 1)].data(), kRapModules, out);
}

// The whole 17-module character: its opening bar, then the 15 inner modules
// and closing space kept in kCharacterModules.
char* PutCharacter(char* out, int cluster, Codeword codeword) {
    *out++ = '1';
    return std::copy_n(kCharacterModules[cluster][codeword].data(), kModulesPerCharacter - 1, out);
}

}  // namespace

void EncodeMicroRows(const Codeword* codewords, int sizeIndex, ModuleRows out) {
    const MicroPdf417Size& size = kMicroSizes[static_cast<std::size_t>(sizeIndex)];
    const MicroTopRow& top = kMicroTopRows[static_cast<std::size_t>(sizeIndex)];
    // The centre RAP follows this many codewords: 1 of 3, 2 of 4.
    const int beforeCentre = size.columns == 3 ? 1 : size.columns == 4 ? 2 : size.columns;
    for (int row = 0; row < size.rows; ++row) {
        const int cluster = (top.cluster + row) % kClusters;
        const Codeword* data = codewords + row * size.columns;
        char* at = out.data + static_cast<std::size_t>(row) * out.stride;
        at = PutRap(at, kSideRaps, RapOfRow(top.leftRap, row));
        for (int column = 0; column < size.columns; ++column) {
            if (column == beforeCentre) at = PutRap(at, kCentreRaps, RapOfRow(top.centreRap, row));
            at = PutCharacter(at, cluster, data[column]);
        }
        at = PutRap(at, kSideRaps, RapOfRow(top.rightRap, row));
        *at = '1';  // the closing bar
    }
}

}  // namespace pdf417
