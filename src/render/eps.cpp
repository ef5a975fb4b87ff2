#include "render/eps.h"

#include <cmath>

namespace pdf417 {

namespace {

// "c m y k setcmykcolor", "g setgray" or "r g b setrgbcolor".
void AppendColour(std::string& out, const Paint& paint) {
    if (paint.cmyk) {
        for (const double ink : paint.ink) {
            AppendNumber(out, ink);
            out += ' ';
        }
        out += "setcmykcolor\n";
        return;
    }
    const double red = static_cast<double>(paint.rgb >> 16 & 0xFF) / 255;
    const double green = static_cast<double>(paint.rgb >> 8 & 0xFF) / 255;
    const double blue = static_cast<double>(paint.rgb & 0xFF) / 255;
    if (red == green && green == blue) {
        AppendNumber(out, red);
        out += " setgray\n";
        return;
    }
    for (const double channel : {red, green, blue}) {
        AppendNumber(out, channel);
        out += ' ';
    }
    out += "setrgbcolor\n";
}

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
    if (colours.paintSpace) {
        AppendColour(out, colours.space);
        out += "0 0 ";
        AppendNumber(out, static_cast<double>(image.TurnedWidth()));
        out += ' ';
        AppendNumber(out, static_cast<double>(image.TurnedHeight()));
        out += " R\n";
    }
    AppendColour(out, colours.bar);
    AppendBars(out, image, " R\n");
    out += "grestore\nshowpage\n%%Trailer\n%%EOF\n";
    return out;
}

}  // namespace pdf417
