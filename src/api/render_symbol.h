// Encoding a record and drawing its symbol: the body of the bitmap export.
#ifndef PDF417_API_RENDER_SYMBOL_H
#define PDF417_API_RENDER_SYMBOL_H

#include <pdf417/pdf417.h>

namespace pdf417 {

// Encodes the record's text, then draws the record's symbol as it now stands
// into a new kept bitmap (whatever the encode's outcome) and returns it.
HBITMAP RenderSymbol(tagPDF417CONTEXT& record);

}  // namespace pdf417

#endif
