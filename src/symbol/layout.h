// The shape of a symbol: error correction level, columns and rows.
#ifndef PDF417_SYMBOL_LAYOUT_H
#define PDF417_SYMBOL_LAYOUT_H

#include <pdf417/limits.hpp>
#include <pdf417/status.hpp>

namespace pdf417 {

// The automatic error correction level for D data codewords.
int ChooseLevel(int dataCodewords);

// The automatic column count: sqrt((D + k) / 3) rounded to the nearest integer.
int ChooseColumns(int dataCodewords, int errorCorrectionCodewords);

// The classic shape rule for `dataCodewords` data codewords. `level` is -1
// (automatic) or 0 to 8 and `columns` 0 (automatic) or 1 to 30 on entry; both
// come back as chosen, also when the symbol cannot be built (old hosts read
// them back). A shape that needs more than 90 rows is tried once with one
// column more. Sets `rows` and returns Ok, or returns InputTooLong (more than
// 928 codewords) or TooManyRows.
Status ClassicLayout(int dataCodewords, int& level, int& columns, int& rows);

// The recommended least error correction level for D data codewords (the
// length descriptor included): 2 up to 40, 3 up to 160, 4 up to 320, 5 above.
int RecommendedLevel(int dataCodewords);

// What the shape search is asked for. Zero columns or rows are free; the
// aspect is the printed width over height aimed at, with rows `rowHeight`
// modules tall (0: about square).
struct ShapeRequest {
    int level;      // -1: the recommended level, or the highest that fits
    int columns;    // 0 to 30
    int rows;       // 0, or 3 to 90
    double aspect;  // 0: 1.0
    double rowHeight;
    int symbolType;
};

struct Shape {
    Status status;
    unsigned warnings;
    int level;
    int columns;
    int rows;
};

// The shape of a symbol for D data codewords (the length descriptor
// included) among every columns x rows of 1 to 30 columns, 3 to 90 rows and
// at most 928 codewords: the one whose printed aspect is nearest the aim,
// then the one with the fewest codewords; rows given alone take the fewest
// columns that hold the data. Columns or rows given are kept when they can
// hold the data, otherwise changed with a warning (both given and too small:
// the rows raised first, then the columns). A level given that no shape holds
// is LevelTooHigh when a lower one fits, else InputTooLong.
Shape ChooseShape(int dataCodewords, const ShapeRequest& request);

}  // namespace pdf417

#endif
