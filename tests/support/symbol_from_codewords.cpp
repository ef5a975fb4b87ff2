#include "support/symbol_from_codewords.h"

#include "support/record.h"
#include "symbol/build_symbol.h"
#include "symbol/error_correction.h"
#include "symbol/row_encoding.h"

#include <algorithm>

namespace pdf417::test {

std::unique_ptr<tagPDF417CONTEXT> SymbolFromCodewords(std::span<const Codeword> data, int symbolType) {
    const int dataCount = static_cast<int>(data.size());
    const int level = ChooseLevel(dataCount);
    const int k = ErrorCorrectionCount(level);
    const int needed = dataCount + k + 1;  // with the length descriptor
    int columns = std::max(1, ChooseColumns(dataCount, k));
    while (columns < kMaxColumns && (needed + columns - 1) / columns > kMaxRows) ++columns;
    const int rows = std::max(kMinRows, (needed + columns - 1) / columns);
    const int total = rows * columns;
    if (rows > kMaxRows || total > kMaxCodewords) return nullptr;

    auto stream = std::make_unique<CodewordStream>();
    int count = 0;
    Append(*stream, count, total - k);
    for (Codeword codeword : data) Append(*stream, count, codeword);
    while (count < total - k) Append(*stream, count, kPadCodeword);
    AppendErrorCorrection(*stream, count, level);

    auto record = MakeRecord("", {symbolType, level, columns});
    EncodeRows(*record, *stream, count);
    return record;
}

}  // namespace pdf417::test
