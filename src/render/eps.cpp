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

// "x y w h R" of a box, y turned upwards from the bottom.
void AppendRectangle(std::string& out, const Box& box, double height, double scale) {
    AppendNumber(out, box.x * scale);
    out += ' ';
    AppendNumber(out, (height - box.y - box.height) * scale);
    out += ' ';
    AppendNumber(out, box.width * scale);
    out += ' ';
    AppendNumber(out, box.height * scale);
    out += " R\n";
}

}  // namespace

std::string EncodeEps(const VectorImage& image, double scale, const VectorColours& colours) {
    const double width = image.width * scale;
    const double height = image.height * scale;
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
    out.reserve(out.size() + 64 + image.bars.size() * 32);
    if (colours.paintSpace) {
        AppendColour(out, colours.space);
        AppendRectangle(out, {0, 0, image.width, image.height}, image.height, scale);
    }
    if (!image.bars.empty()) {
        AppendColour(out, colours.bar);
        for (const Box& bar : image.bars) AppendRectangle(out, bar, image.height, scale);
    }
    out += "grestore\nshowpage\n%%Trailer\n%%EOF\n";
    return out;
}

}  // namespace pdf417
