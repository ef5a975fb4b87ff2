// Lays data codewords out as a symbol, for round trips of compactions that
// the symbol builder does not call.
#ifndef PDF417_TESTS_SYMBOL_FROM_CODEWORDS_H
#define PDF417_TESTS_SYMBOL_FROM_CODEWORDS_H

#include "encode/codeword_stream.h"

#include <pdf417/pdf417.h>

#include <memory>
#include <span>

namespace pdf417::test {

// A record holding the symbol of these data codewords: padded with 900, the
// length descriptor in front, error correction behind, at the automatic level
// and about a square of columns, or the nearest level and columns below and
// around them that fit. Nothing when no symbol holds them.
std::unique_ptr<tagPDF417CONTEXT> SymbolFromCodewords(std::span<const Codeword> data, int symbolType = 55);

}  // namespace pdf417::test

#endif
