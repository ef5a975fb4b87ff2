// Runs a whole encode: segmentation, compaction, size, padding, length
// descriptor, error correction and rows.
#ifndef PDF417_SYMBOL_BUILD_SYMBOL_H
#define PDF417_SYMBOL_BUILD_SYMBOL_H

#include <pdf417/pdf417.h>

namespace pdf417 {

inline constexpr int kBuildOk = 0;
inline constexpr int kBuildInputTooLong = 2;
inline constexpr int kBuildTooManyRows = 4;

inline constexpr int kMaxCodewords = 928;
inline constexpr int kMinRows = 3;
inline constexpr int kMaxRows = kPdf417MaxRows;
inline constexpr int kMaxColumns = 30;

// The automatic error correction level for D data codewords.
int ChooseLevel(int dataCodewords);

// The automatic column count: sqrt((D + k) / 3) rounded to the nearest integer.
int ChooseColumns(int dataCodewords, int errorCorrectionCodewords);

// Builds the symbol of `text` (the record's own text) into the record.
// On entry securityLevel is -1 or 0 to 8 and columns 0 to 30. Writes back the
// level and columns it chooses, also when the build fails. Returns 0 when
// built, 2 when the input needs more than 928 codewords, 4 when the symbol
// would need more than 90 rows; on failure rows, symbolWidth and symbolRows
// are untouched.
int BuildSymbol(tagPDF417CONTEXT& record, const char* text);

}  // namespace pdf417

#endif
