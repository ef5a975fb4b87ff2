#include "render/pdf.h"

#include <cstdio>

namespace pdf417 {

namespace {

// "c m y k k", "g g", or "r g b rg" for the fill colour.
void AppendFill(std::string& out, const Paint& paint) {
    if (paint.cmyk) {
        for (const double ink : paint.ink) {
            AppendNumber(out, ink);
            out += ' ';
        }
        out += "k\n";
        return;
    }
    const double red = static_cast<double>(paint.rgb >> 16 & 0xFF) / 255;
    const double green = static_cast<double>(paint.rgb >> 8 & 0xFF) / 255;
    const double blue = static_cast<double>(paint.rgb & 0xFF) / 255;
    if (red == green && green == blue) {
        AppendNumber(out, red);
        out += " g\n";
        return;
    }
    for (const double channel : {red, green, blue}) {
        AppendNumber(out, channel);
        out += ' ';
    }
    out += "rg\n";
}

// "x y w h re" of a box, y turned upwards from the page's bottom.
void AppendRectangle(std::string& out, const Box& box, double pageHeight, double scale) {
    AppendNumber(out, box.x * scale);
    out += ' ';
    AppendNumber(out, (pageHeight - box.y - box.height) * scale);
    out += ' ';
    AppendNumber(out, box.width * scale);
    out += ' ';
    AppendNumber(out, box.height * scale);
    out += " re\n";
}

// Decimal text of a count; std::to_string would export a table of the
// standard library from the shared library.
std::string Whole(std::size_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
    return text;
}

std::string Offset(std::size_t offset) {
    char text[24];
    std::snprintf(text, sizeof text, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
    return text;
}

}  // namespace

std::string EncodePdf(const VectorImage& image, double scale, const VectorColours& colours) {
    std::string content;
    content.reserve(64 + image.bars.size() * 32);
    if (colours.paintSpace) {
        AppendFill(content, colours.space);
        AppendRectangle(content, {0, 0, image.width, image.height}, image.height, scale);
        content += "f\n";
    }
    if (!image.bars.empty()) {
        AppendFill(content, colours.bar);
        for (const Box& bar : image.bars) AppendRectangle(content, bar, image.height, scale);
        content += "f\n";
    }

    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::size_t offsets[5] = {};
    auto object = [&](int number, const std::string& body) {
        offsets[number] = out.size();
        out += Whole(static_cast<std::size_t>(number)) + " 0 obj\n" + body + "\nendobj\n";
    };
    std::string mediaBox = "[0 0 ";
    AppendNumber(mediaBox, image.width * scale);
    mediaBox += ' ';
    AppendNumber(mediaBox, image.height * scale);
    mediaBox += ']';
    object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object(3, "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox +
                  " /Resources << >> /Contents 4 0 R >>");
    object(4, "<< /Length " + Whole(content.size()) + " >>\nstream\n" + content + "endstream");
    const std::size_t xref = out.size();
    out += "xref\n0 5\n0000000000 65535 f \n";
    for (int number = 1; number < 5; ++number) out += Offset(offsets[number]);
    out += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + Whole(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace pdf417
