// The codewords of a whole symbol from its data codewords.
#ifndef PDF417_SYMBOL_SYMBOL_CODEWORDS_H
#define PDF417_SYMBOL_SYMBOL_CODEWORDS_H

#include "encode/codeword_stream.h"

namespace pdf417 {

// The stream holds `dataCount` data codewords from its start. Pads them with
// 900 to fill `columns` x `rows` less the error correction, puts the length
// descriptor (itself, the data and the padding) in front and appends the
// error correction codewords of `level`. Returns the symbol's codeword count,
// columns x rows, which must fit the stream.
int CompleteCodewords(CodewordStream& stream, int dataCount, int columns, int rows, int level);

}  // namespace pdf417

#endif
