// MicroPDF417's built-in tables: its 34 sizes with the row address patterns
// (RAPs) and cluster of each size's top row, and the module strings of the
// 52 RAPs. Computed once, at compile time, in micro_tables.cpp from
// data/micropdf417-sizes.txt and data/micropdf417-row-address-patterns.txt.
#ifndef PDF417_SYMBOL_MICRO_TABLES_H
#define PDF417_SYMBOL_MICRO_TABLES_H

#include <pdf417/encoder.hpp>

#include <array>

namespace pdf417 {

inline constexpr int kMicroSizeCount = 34;
inline constexpr int kRapCount = 52;    // RAP numbers 1 to 52; 52 is followed by 1
inline constexpr int kRapModules = 10;  // 3 bars and 3 spaces, starting with a bar
inline constexpr int kMicroClosingBar = 1;

// The top row of a size: its left, centre (0: none, 1 and 2 columns) and
// right RAP numbers, and its cluster as 0, 1 or 2 (clusters 0, 3 and 6).
// Each row below moves every RAP number and the cluster on by one.
struct MicroTopRow {
    int leftRap;
    int centreRap;
    int rightRap;
    int cluster;
};

using RapModules = std::array<char, kRapModules>;  // '1' bar, '0' space

extern const std::array<MicroPdf417Size, kMicroSizeCount> kMicroSizes;
extern const std::array<MicroTopRow, kMicroSizeCount> kMicroTopRows;
// Entry n - 1 is RAP number n: drawn at the left and right of a row, and in
// its centre (3 and 4 columns).
extern const std::array<RapModules, kRapCount> kSideRaps;
extern const std::array<RapModules, kRapCount> kCentreRaps;

// The index in kMicroSizes of the size of `columns` x `rows`, or -1.
int FindMicroSize(int columns, int rows);

// Modules per row: the left RAP, the codewords, the centre RAP from 3
// columns on, the right RAP and the closing bar (38, 55, 82 or 99).
constexpr int MicroRowWidth(int columns) {
    return kRapModules + 17 * columns + (columns >= 3 ? kRapModules : 0) + kRapModules + kMicroClosingBar;
}

}  // namespace pdf417

#endif
