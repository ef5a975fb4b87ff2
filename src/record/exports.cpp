// The functions a host program links to. They raise no exceptions; results
// come back through the record, the bitmap handle and the file result.
//
// Encoding touches only the caller's record, so separate records encode in
// parallel; the kept bitmap is drawn, written and released under one lock.
#include "record/bmp_file.h"
#include "record/draw_symbol.h"
#include "record/encode_symbol.h"
#include "record/kept_lock.h"

#include <pdf417/pdf417.h>

HBITMAP PDF417Encode2Bitmap(tagPDF417CONTEXT* context) {
    pdf417::EncodeSymbol(*context, context->text);
    const pdf417::KeptBitmapLock lock;
    return pdf417::DrawSymbol(*context);
}

int PDF417Encode2File(tagPDF417CONTEXT* context, const char* path) {
    pdf417::EncodeSymbol(*context, context->text);
    const pdf417::KeptBitmapLock lock;
    return pdf417::SaveBitmapFile(pdf417::DrawSymbol(*context), path);
}

int FreeWorkSpace() {
    const pdf417::KeptBitmapLock lock;
    return pdf417::ReleaseBitmap();
}
