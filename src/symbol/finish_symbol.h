// The one path that finishes a symbol: from its data codewords and its shape
// to every codeword and every row of modules. Each face (the C++ encode,
// Macro segments, the record interface) chooses a shape its own way and then
// calls FinishSymbol; none assembles the steps itself.
#ifndef PDF417_SYMBOL_FINISH_SYMBOL_H
#define PDF417_SYMBOL_FINISH_SYMBOL_H

#include <pdf417/encoder.hpp>

#include "encode/codeword_stream.h"
#include "symbol/row_encoding.h"

#include <span>

namespace pdf417 {

// A symbol's layout (pdf417::Layout) and its size; a MicroPDF417 shape is
// one of kMicroSizes. Each layout has its own
// descriptor, check codeword count and rows; FinishSymbol dispatches on it.
struct SymbolShape {
    Layout layout = Layout::Pdf417;
    int columns = 0;
    int rows = 0;
    int level = 0;  // error correction level 0 to 8; MicroPDF417: -1, its size fixes the count
    // PDF417's row patterns: kSymbolTypeFull or kSymbolTypeTruncated (the
    // record interface passes its own value through unchecked).
    int symbolType = kSymbolTypeFull;
};

// Modules per row of a shape.
int SymbolWidth(const SymbolShape& shape);

// Length descriptor codewords of a shape: 1 in PDF417, 0 in MicroPDF417.
int DescriptorCodewords(const SymbolShape& shape);

// Error correction codewords of a shape.
int CheckCodewords(const SymbolShape& shape);

// Codewords before the error correction: the length descriptor (where the
// layout has one), data, padding and trailer.
int CodewordsBeforeCheck(const SymbolShape& shape);

// Finishes a symbol whose `dataCount` data codewords stand at the start of
// `stream`: pads them with 900 to the shape, puts `trailer` (a Macro control
// block, or nothing) after the padding, the length descriptor in front and
// the error correction after, then writes the rows to `out`. The shape must
// hold the data and trailer (its chooser checks that). Returns the symbol's
// codeword count, columns x rows; the stream holds them all from its start.
int FinishSymbol(CodewordStream& stream, int dataCount, std::span<const Codeword> trailer, const SymbolShape& shape,
                 ModuleRows out);

}  // namespace pdf417

#endif
