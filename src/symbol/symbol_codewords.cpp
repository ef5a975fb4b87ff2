#include "symbol/symbol_codewords.h"

#include "symbol/error_correction.h"

#include <cstring>

namespace pdf417 {

int CompleteCodewords(CodewordStream& stream, int dataCount, int columns, int rows, int level) {
    const int total = columns * rows;
    const int k = ErrorCorrectionCount(level);
    int count = dataCount;
    while (count < total - k - 1) Append(stream, count, kPadCodeword);
    std::memmove(stream.codewords + 1, stream.codewords, sizeof(Codeword) * static_cast<std::size_t>(count));
    stream.codewords[0] = total - k;
    ++count;
    AppendErrorCorrection(stream, count, level);
    return count;
}

}  // namespace pdf417
