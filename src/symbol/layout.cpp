#include "symbol/layout.h"

#include "symbol/error_correction.h"

#include "symbol/row_encoding.h"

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

int RecommendedLevel(int dataCodewords) {
    if (dataCodewords <= 40) return 2;
    if (dataCodewords <= 160) return 3;
    if (dataCodewords <= 320) return 4;
    return 5;
}

namespace {

// The shape with `rows` rows and the fewest columns that hold `needed`
// codewords, or rows 0 when no column count does.
Shape FewestColumnsAt(int needed, int level, int rows) {
    const int columns = std::max(kMinColumns, CeilDiv(needed, rows));
    if (columns > kMaxColumns || columns * rows > kMaxCodewords) return {Status::Ok, kWarningNone, level, 0, 0};
    return {Status::Ok, kWarningNone, level, columns, rows};
}

// The best shape at one level, or rows 0 when none holds `needed` codewords.
// Columns and rows of the request that are not 0 are kept; rows given alone
// take the fewest columns that fit, otherwise the printed aspect decides.
Shape BestShapeAt(int needed, int level, int columns, int rows, const ShapeRequest& request) {
    if (rows != 0 && columns == 0) return FewestColumnsAt(needed, level, rows);
    const double aim = request.aspect > 0 ? request.aspect : 1.0;
    const double rowHeight = request.rowHeight > 0 ? request.rowHeight : 3.0;
    Shape best{Status::Ok, kWarningNone, level, 0, 0};
    double bestDistance = 0;
    int bestTotal = 0;
    for (int c = columns != 0 ? columns : 1; c <= (columns != 0 ? columns : kMaxColumns); ++c) {
        const int r = rows != 0 ? rows : std::max(kMinRows, CeilDiv(needed, c));
        if (r > kMaxRows || c * r > kMaxCodewords || c * r < needed) continue;
        const double width = RowWidth(request.symbolType, c);
        // How far the printed aspect is from the aim, as a factor of at least
        // 1 either way: the order of |log(aspect / aim)| without a logarithm.
        const double ratio = width / (r * rowHeight) / aim;
        const double distance = ratio >= 1 ? ratio : 1 / ratio;
        const int total = c * r;
        if (best.rows == 0 || distance < bestDistance * (1 - 1e-9) ||
            (distance < bestDistance * (1 + 1e-9) && total < bestTotal)) {
            best.columns = c;
            best.rows = r;
            bestDistance = distance;
            bestTotal = total;
        }
    }
    return best;
}

// The shape at one level with the request's columns and rows, changed with
// a warning where they cannot hold the data.
Shape ShapeAt(int dataCodewords, int level, const ShapeRequest& request) {
    const int needed = dataCodewords + ErrorCorrectionCount(level);
    Shape shape = BestShapeAt(needed, level, request.columns, request.rows, request);
    if (shape.rows != 0 || (request.columns == 0 && request.rows == 0)) return shape;
    if (request.columns != 0 && request.rows != 0) {
        // Both too small: more rows, and where 90 rows are not enough, more
        // columns too, each raised only as far as the data needs.
        for (int c = request.columns; c <= kMaxColumns; ++c) {
            const int r = std::max(request.rows, CeilDiv(needed, c));
            if (r > kMaxRows || c * r > kMaxCodewords) continue;
            return {Status::Ok, (r != request.rows ? kWarningRowsChanged : kWarningNone) |
                                    (c != request.columns ? kWarningColumnsChanged : kWarningNone),
                    level, c, r};
        }
        return shape;
    }
    // The nearest larger count that holds the data: more columns where the
    // columns given need more than 90 rows, more rows where the rows given
    // need more than 30 columns.
    if (request.columns != 0) {
        for (int c = request.columns + 1; c <= kMaxColumns && shape.rows == 0; ++c) {
            shape = BestShapeAt(needed, level, c, 0, request);
        }
        shape.warnings = kWarningColumnsChanged;
    } else {
        for (int r = request.rows + 1; r <= kMaxRows && shape.rows == 0; ++r) {
            shape = BestShapeAt(needed, level, 0, r, request);
        }
        shape.warnings = kWarningRowsChanged;
    }
    return shape;
}

}  // namespace

Shape ChooseShape(int dataCodewords, const ShapeRequest& request) {
    const Status none = Status::InputTooLong;
    if (request.level >= 0) {
        const Shape shape = ShapeAt(dataCodewords, request.level, request);
        if (shape.rows != 0 || shape.status != Status::Ok) return shape;
        for (int lower = request.level - 1; lower >= 0; --lower) {
            if (ShapeAt(dataCodewords, lower, request).rows != 0) return {Status::LevelTooHigh, kWarningNone, 0, 0, 0};
        }
        return {none, kWarningNone, 0, 0, 0};
    }
    // Down from the recommended level until a shape holds the data.
    for (int level = std::min(RecommendedLevel(dataCodewords), kMaxLevel); level >= 0; --level) {
        const Shape shape = ShapeAt(dataCodewords, level, request);
        if (shape.rows != 0) return shape;
    }
    return {none, kWarningNone, 0, 0, 0};
}

}  // namespace pdf417
