#include "render/eps.h"

#include <cmath>

namespace pdf417 {

namespace {

// Colours, and the prolog's R, which fills each rectangle itself.
constexpr VectorOperators kPostScriptOperators = {"setcmykcolor", "setgray", "setrgbcolor", " R\n", ""};

}  // namespace

std::string EncodeEps(const VectorImage& image, double scale, const VectorColours& colours) {
    const double width = static_cast<double>(image.TurnedWidth()) * scale;
    const double height = static_cast<double>(image.TurnedHeight()) * scale;
    std::string out = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: pdf417\n%%BoundingBox: 0 0 ";
    AppendNumber(out, std::ceil(width - 1e-6));
    out += ' ';
    AppendNumber(out, std::ceil(height - 1e-6));
    out += "\n%%HiResBoundingBox: 0 0 ";
    AppendNumber(out, width);
    out += ' ';
    AppendNumber(out, height);
    out += "\n%%LanguageLevel: 2\n%%Pages: 1\n%%EndComments\n%%BeginProlog\n/R { rectfill } bind def\n"
           "%%EndProlog\n%%Page: 1 1\ngsave\n";
    // The rectangles in the image's units, scaled to points once.
    AppendScale(out, scale);
    out += ' ';
    AppendScale(out, scale);
    out += " scale\n";
    AppendDrawing(out, image, colours, kPostScriptOperators);
    out += "grestore\nshowpage\n%%Trailer\n%%EOF\n";
    return out;
}

}  // namespace pdf417
