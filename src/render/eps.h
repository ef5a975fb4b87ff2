// The EPS file of a symbol, for layout tools.
#ifndef PDF417_RENDER_EPS_H
#define PDF417_RENDER_EPS_H

#include "render/vector.h"

#include <string>

namespace pdf417 {

// An EPSF-3.0 file whose bounding box is the symbol and its quiet zone,
// `pointsPerUnit` points to a unit of `image`: the background where painted,
// then the bars as filled rectangles. No dates: the same image gives the
// same bytes.
std::string EncodeEps(const VectorImage& image, double pointsPerUnit, const VectorColours& colours);

}  // namespace pdf417

#endif
