// The shape of a symbol: error correction level, columns and rows.
#ifndef PDF417_SYMBOL_LAYOUT_H
#define PDF417_SYMBOL_LAYOUT_H

#include <pdf417/status.hpp>

namespace pdf417 {

inline constexpr int kMaxCodewords = 928;
inline constexpr int kMinRows = 3;
inline constexpr int kMaxRows = 90;
inline constexpr int kMaxColumns = 30;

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

}  // namespace pdf417

#endif
