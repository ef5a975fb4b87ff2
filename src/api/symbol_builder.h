// What the C++ faces share: the options' checks, and a Symbol value made on
// the one path that finishes a symbol.
#ifndef PDF417_API_SYMBOL_BUILDER_H
#define PDF417_API_SYMBOL_BUILDER_H

#include <pdf417/encoder.hpp>

#include "encode/codeword_stream.h"
#include "symbol/finish_symbol.h"

#include <span>

namespace pdf417 {

// The Symbol of the `dataCount` data codewords at the start of `stream`,
// finished to `shape` with `trailer` after the padding (FinishSymbol). Its
// dataCodewords() counts the descriptor and the data, or, with a trailer,
// everything before the error correction.
Symbol FinishedSymbol(CodewordStream& stream, int dataCount, std::span<const Codeword> trailer,
                      const SymbolShape& shape);

// The options' own checks, as Encode makes them: Ok or the first error.
Status CheckEncodeOptions(const Options& options);

}  // namespace pdf417

#endif
