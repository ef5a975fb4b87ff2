#include "support/symbol_from_codewords.h"

#include "support/record.h"
#include "symbol/layout.h"
#include "symbol/error_correction.h"
#include "symbol/row_encoding.h"

#include <algorithm>
#include <optional>

namespace pdf417::test {

namespace {

struct Shape {
    int level;
    int columns;
    int rows;
};

// The automatic level, or the highest below it that still fits, at the
// column count nearest the automatic one that fits; nothing when none does.
std::optional<Shape> ChooseShape(int dataCount) {
    for (int level = ChooseLevel(dataCount); level >= 0; --level) {
        const int needed = dataCount + ErrorCorrectionCount(level) + 1;  // with the length descriptor
        const int preferred = std::max(1, ChooseColumns(dataCount, ErrorCorrectionCount(level)));
        for (int distance = 0; distance < kMaxColumns; ++distance) {
            for (const int columns : {preferred + distance, preferred - distance}) {
                if (columns < 1 || columns > kMaxColumns) continue;
                const int rows = std::max(kMinRows, (needed + columns - 1) / columns);
                if (rows <= kMaxRows && rows * columns <= kMaxCodewords) return Shape{level, columns, rows};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<tagPDF417CONTEXT> SymbolFromCodewords(std::span<const Codeword> data, int symbolType) {
    const int dataCount = static_cast<int>(data.size());
    const auto shape = ChooseShape(dataCount);
    if (!shape) return nullptr;
    const int level = shape->level;
    const int columns = shape->columns;
    const int k = ErrorCorrectionCount(level);
    const int total = shape->rows * columns;

    auto stream = std::make_unique<CodewordStream>();
    int count = 0;
    Append(*stream, count, total - k);
    for (Codeword codeword : data) Append(*stream, count, codeword);
    while (count < total - k) Append(*stream, count, kPadCodeword);
    AppendErrorCorrection(*stream, count, level);

    auto record = MakeRecord("", {symbolType, level, columns});
    EncodeRows(stream->codewords, shape->rows, columns, level, symbolType, {record->rows[0], sizeof record->rows[0]});
    record->symbolRows = shape->rows;
    record->symbolWidth = RowWidth(symbolType, columns);
    return record;
}

}  // namespace pdf417::test
