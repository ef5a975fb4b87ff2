#include "symbol/finish_symbol.h"

#include "symbol/error_correction.h"

#include <algorithm>
#include <cstring>

namespace pdf417 {

int DescriptorCodewords(const SymbolShape&) { return 1; }

int SymbolWidth(const SymbolShape& shape) { return RowWidth(shape.symbolType, shape.columns); }

int CheckCodewords(const SymbolShape& shape) { return ErrorCorrectionCount(shape.level); }

int CodewordsBeforeCheck(const SymbolShape& shape) { return shape.columns * shape.rows - CheckCodewords(shape); }

int FinishSymbol(CodewordStream& stream, int dataCount, std::span<const Codeword> trailer, const SymbolShape& shape,
                 ModuleRows out) {
    const int beforeCheck = CodewordsBeforeCheck(shape);
    const int descriptor = DescriptorCodewords(shape);
    const int trailerStart = beforeCheck - descriptor - static_cast<int>(trailer.size());
    int count = dataCount;
    while (count < trailerStart) Append(stream, count, kPadCodeword);
    for (const Codeword codeword : trailer) Append(stream, count, codeword);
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
