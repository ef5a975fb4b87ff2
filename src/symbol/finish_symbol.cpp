#include "symbol/finish_symbol.h"

#include "symbol/error_correction.h"
#include "symbol/micro_rows.h"
#include "symbol/micro_tables.h"

#include <algorithm>
#include <cstring>

namespace pdf417 {

namespace {

bool IsMicro(const SymbolShape& shape) { return shape.layout == Layout::MicroPdf417; }

const MicroPdf417Size& MicroSizeOf(const SymbolShape& shape) {
    return kMicroSizes[static_cast<std::size_t>(FindMicroSize(shape.columns, shape.rows))];
}

}  // namespace

int DescriptorCodewords(const SymbolShape& shape) { return IsMicro(shape) ? 0 : 1; }

int SymbolWidth(const SymbolShape& shape) {
    return IsMicro(shape) ? MicroRowWidth(shape.columns) : RowWidth(shape.symbolType, shape.columns);
}

int CheckCodewords(const SymbolShape& shape) {
    return IsMicro(shape) ? MicroSizeOf(shape).checkCodewords : ErrorCorrectionCount(shape.level);
}

int CodewordsBeforeCheck(const SymbolShape& shape) { return shape.columns * shape.rows - CheckCodewords(shape); }

int FinishSymbol(CodewordStream& stream, int dataCount, std::span<const Codeword> trailer, const SymbolShape& shape,
                 ModuleRows out) {
    const int check = CheckCodewords(shape);
    const int beforeCheck = shape.columns * shape.rows - check;
    const int descriptor = DescriptorCodewords(shape);
    const int trailerStart = beforeCheck - descriptor - static_cast<int>(trailer.size());
    int count = dataCount;
    while (count < trailerStart) Append(stream, count, kPadCodeword);
    for (const Codeword codeword : trailer) Append(stream, count, codeword);
    if (IsMicro(shape)) {
        // No length descriptor; a check count of the size's own.
        AppendCheckCodewords(stream, count, check);
        EncodeMicroRows(stream.codewords, FindMicroSize(shape.columns, shape.rows), out);
        return count;
    }
    // The length descriptor (it counts itself, the data, the padding and the
    // trailer) goes in front of what the compaction wrote.
    const int kept = std::min(count, kStreamCapacity - descriptor);
    std::memmove(stream.codewords + descriptor, stream.codewords, sizeof(Codeword) * static_cast<std::size_t>(kept));
    stream.codewords[0] = beforeCheck;
    count += descriptor;
    AppendErrorCorrection(stream, count, shape.level);
    EncodeRows(stream.codewords, shape.rows, shape.columns, shape.level, shape.symbolType, out);
    return count;
}

}  // namespace pdf417
