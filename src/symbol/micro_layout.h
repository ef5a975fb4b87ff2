// The size of a MicroPDF417 symbol among its 34 fixed sizes.
#ifndef PDF417_SYMBOL_MICRO_LAYOUT_H
#define PDF417_SYMBOL_MICRO_LAYOUT_H

#include <pdf417/status.hpp>

namespace pdf417 {

// Whether the columns (0 free, or 1 to 4) and rows (0 free) given can name a
// size at all: Ok, or InvalidMicroSize when no size has them.
Status CheckMicroSize(int columns, int rows);

struct MicroShape {
    Status status;
    int sizeIndex;  // into kMicroSizes when status is Ok
};

// The size for `dataCodewords` data codewords: of those that hold them and
// have the columns and rows given (0: any), the one with the fewest codewords,
// then the fewest modules. None holds them: ShapeTooSmall when a size with
// other columns or rows would, else MicroInputTooLong.
MicroShape ChooseMicroSize(int dataCodewords, int columns, int rows);

}  // namespace pdf417

#endif
