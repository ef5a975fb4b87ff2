// Lays a finished codeword stream out in rows of module strings.
#ifndef PDF417_SYMBOL_ROW_ENCODING_H
#define PDF417_SYMBOL_ROW_ENCODING_H

#include "encode/codeword_stream.h"

#include <cstddef>

namespace pdf417 {

inline constexpr int kSymbolTypeFull = 55;
inline constexpr int kSymbolTypeTruncated = 56;

// Modules per row for a symbol type and column count.
constexpr int RowWidth(int symbolType, int columns) {
    if (symbolType == kSymbolTypeFull) return 17 * columns + 69;
    if (symbolType == kSymbolTypeTruncated) return 17 * columns + 35;
    return 18;
}

struct RowIndicators {
    int left;
    int right;
};

// The row indicator values of row `row` of a symbol of `rowCount` rows,
// `columns` columns and error correction level `level`.
constexpr RowIndicators ComputeRowIndicators(int row, int rowCount, int columns, int level) {
    const int x = 30 * (row / 3);
    const int a = (rowCount - 1) / 3;
    const int b = 3 * level + (rowCount - 1) % 3;
    switch (row % 3) {
        case 0: return {x + a, x + columns - 1};
        case 1: return {x + b, x + a};
        default: return {x + columns - 1, x + b};
    }
}

// Where rows of modules go: row r starts at data + r * stride and takes
// RowWidth(symbolType, columns) characters, '1' a bar and '0' a space, with
// no terminator.
struct ModuleRows {
    char* data;
    std::size_t stride;
};

// Writes `rows` rows of `columns` codewords each, taken in order from
// `codewords`, with the row indicators of `level` and the patterns of
// `symbolType`.
void EncodeRows(const Codeword* codewords, int rows, int columns, int level, int symbolType, ModuleRows out);

}  // namespace pdf417

#endif
