#include "api/render_symbol.h"

#include "api/encode_symbol.h"
#include "raster/draw_symbol.h"

namespace pdf417 {

HBITMAP RenderSymbol(tagPDF417CONTEXT& record) {
    EncodeSymbol(record, record.text);
    return DrawSymbol(record);
}

}  // namespace pdf417
