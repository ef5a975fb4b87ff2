// The functions a host program links to. They raise no exceptions; results
// come back through the record, the bitmap handle and the file result.
#include "api/render_symbol.h"
#include "raster/bmp_file.h"
#include "raster/draw_symbol.h"

#include <pdf417/pdf417.h>

HBITMAP PDF417Encode2Bitmap(tagPDF417CONTEXT* context) { return pdf417::RenderSymbol(*context); }

int PDF417Encode2File(tagPDF417CONTEXT* context, const char* path) {
    return pdf417::SaveBitmapFile(pdf417::RenderSymbol(*context), path);
}

int FreeWorkSpace() { return pdf417::ReleaseBitmap(); }
