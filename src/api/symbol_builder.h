// What encoders beside Encode share with it: the options' checks and a
// Symbol value from its complete codewords.
#ifndef PDF417_API_SYMBOL_BUILDER_H
#define PDF417_API_SYMBOL_BUILDER_H

#include <pdf417/encoder.hpp>

#include "encode/codeword_stream.h"

namespace pdf417 {

// The stream holds all `total` codewords (columns x rows: length descriptor,
// data, error correction); `dataCount` of them after the descriptor are data.
Symbol SymbolFromCodewords(const CodewordStream& stream, int total, int dataCount, int rows, int columns,
                          int level, bool compact);

// The options' own checks, as Encode makes them: Ok or the first error.
Status CheckEncodeOptions(const Options& options);

}  // namespace pdf417

#endif
