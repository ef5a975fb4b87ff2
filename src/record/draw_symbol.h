// Drawing a record's symbol into the bitmap that the library keeps.
#ifndef PDF417_RECORD_DRAW_SYMBOL_H
#define PDF417_RECORD_DRAW_SYMBOL_H

#include <pdf417/pdf417.h>

namespace pdf417 {

// Releases the kept bitmap, then draws the record's rows as they stand into a
// new one of 2 * (margin + symbolWidth) by 2 * (margin + 2 * symbolRows)
// pixels: 2 x 4 pixels a module, bars in barColor, every other module in
// spaceColor, the quiet zone white. Keeps the bitmap and returns it; null
// when it cannot be created.
HBITMAP DrawSymbol(const tagPDF417CONTEXT& record);

// Releases the kept bitmap and its drawing context, if any. Returns 1.
int ReleaseBitmap();

// The bitmap kept now, or null. Callers hold the KeptBitmapLock around all
// of these.
HBITMAP KeptBitmap();

}  // namespace pdf417

#endif
