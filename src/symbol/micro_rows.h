// Lays a finished MicroPDF417 codeword stream out in rows of module strings.
#ifndef PDF417_SYMBOL_MICRO_ROWS_H
#define PDF417_SYMBOL_MICRO_ROWS_H

#include "encode/codeword_stream.h"
#include "symbol/row_encoding.h"

namespace pdf417 {

// Writes the rows of size `sizeIndex` (kMicroSizes) from its columns x rows
// codewords in order: each row its left RAP, its codewords (with the centre
// RAP after the first of 3 or second of 4), its right RAP and a closing bar,
// MicroRowWidth(columns) modules.
void EncodeMicroRows(const Codeword* codewords, int sizeIndex, ModuleRows out);

}  // namespace pdf417

#endif
