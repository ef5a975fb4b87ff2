#include "symbol/layout.h"

#include "symbol/error_correction.h"

#include <algorithm>

namespace pdf417 {

namespace {

int CeilDiv(int numerator, int denominator) { return (numerator + denominator - 1) / denominator; }

}  // namespace

int ChooseLevel(int dataCodewords) {
    if (dataCodewords <= 40) return 2;
    if (dataCodewords <= 160) return 3;
    if (dataCodewords <= 320) return 4;
    if (dataCodewords <= 640) return 5;
    if (dataCodewords <= 1280) return 6;
    return 7;
}

int ChooseColumns(int dataCodewords, int errorCorrectionCodewords) {
    const int q = (dataCodewords + errorCorrectionCodewords) / 3;
    int m = 0;
    while ((m + 1) * (m + 1) <= q) ++m;
    // sqrt(q) rounds up to m + 1 exactly when q > m^2 + m; it never ties.
    return q > m * m + m ? m + 1 : m;
}

Status ClassicLayout(int dataCodewords, int& level, int& columns, int& rows) {
    if (level < 0) level = ChooseLevel(dataCodewords);
    const int k = ErrorCorrectionCount(level);
    if (columns == 0) columns = ChooseColumns(dataCodewords, k);
    // Data, error correction and the length descriptor.
    const int needed = dataCodewords + k + 1;
    int rowCount = CeilDiv(needed, columns);
    if (rowCount > kMaxRows) {
        ++columns;
        rowCount = CeilDiv(needed, columns);
    }
    if (columns * std::max(rowCount, kMinRows) > kMaxCodewords) return Status::InputTooLong;
    if (rowCount > kMaxRows) return Status::TooManyRows;
    rows = std::max(rowCount, kMinRows);
    return Status::Ok;
}

}  // namespace pdf417
