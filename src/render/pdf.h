// The PDF file of a symbol: one page of exactly the symbol and its quiet zone.
#ifndef PDF417_RENDER_PDF_H
#define PDF417_RENDER_PDF_H

#include "render/vector.h"

#include <string>

namespace pdf417 {

// A PDF 1.4 file of one page, `pointsPerUnit` points to a unit of `image`:
// the background where painted, then the bars as one path of rectangles in
// an uncompressed content stream. No dates or identifiers: the same image
// gives the same bytes.
std::string EncodePdf(const VectorImage& image, double pointsPerUnit, const VectorColours& colours);

}  // namespace pdf417

#endif
