#include "render/pdf.h"

#include <cstdio>

namespace pdf417 {

namespace {

// Fill colours, rectangles and the fill of the rectangles drawn.
constexpr VectorOperators kPdfOperators = {"k", "g", "rg", " re\n", "f\n"};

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
    const double width = static_cast<double>(image.TurnedWidth());
    const double height = static_cast<double>(image.TurnedHeight());
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::size_t offsets[6] = {};
    auto object = [&](int number, const std::string& body) {
        offsets[number] = out.size();
        out += Whole(static_cast<std::size_t>(number)) + " 0 obj\n" + body + "\nendobj\n";
    };
    std::string mediaBox = "[0 0 ";
    AppendNumber(mediaBox, width * scale);
    mediaBox += ' ';
    AppendNumber(mediaBox, height * scale);
    mediaBox += ']';
    object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object(3, "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox + " /Resources << >> /Contents 4 0 R >>");

    // The content stream, written in place; its length follows as object 5.
    // The rectangles are in the image's units (whole numbers but for an ink
    // spread), scaled to points once.
    offsets[4] = out.size();
    out += "4 0 obj\n<< /Length 5 0 R >>\nstream\n";
    const std::size_t start = out.size();
    out += "q\n";
    AppendScale(out, scale);
    out += " 0 0 ";
    AppendScale(out, scale);
    out += " 0 0 cm\n";
    AppendDrawing(out, image, colours, kPdfOperators);
    out += "Q\n";
    const std::size_t length = out.size() - start;
    out += "endstream\nendobj\n";
    object(5, Whole(length));

    const std::size_t xref = out.size();
    out += "xref\n0 6\n0000000000 65535 f \n";
    for (int number = 1; number < 6; ++number) out += Offset(offsets[number]);
    out += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + Whole(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace pdf417
