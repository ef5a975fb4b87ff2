/*
 * Turns a finished symbol into text and turns the command-line options into the Style that the
 * library's Render takes. The text functions build their whole result in one string. TerminalText
 * goes through Render as well and reads the pixels back to choose its characters. FormatStyle
 * starts from BmpStyle or ImageStyle and lays the print options over the result, so a change to
 * either of those reaches it too. No state is kept between calls.
 */
#include "output.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace pdf417::cli {

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // As a signed char, 0xE9 would be negative and print with too many hex digits for the
        // buffer.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// The form is 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
std::uint32_t Packed(const Colour& colour) {
    return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

// Rows are 3 modules tall unless given, MicroPDF417's 2.
int RowHeightOf(const Options& options) { return IsMicro(options) && !options.rowHeightGiven ? 2 : options.rowHeight; }

}  // namespace

std::string RowsText(const Symbol& symbol) {
    std::string out;
    for (int row = 0; row < symbol.rows(); ++row) {
        out += symbol.row(row);
        out += '\n';
    }
    return out;
}

std::string JsonText(const Symbol& symbol, const JsonReport& report) {
    std::string out = "{\"securityLevel\": " + std::to_string(report.level) +
                      ", \"columns\": " + std::to_string(report.columns) +
                      ", \"symbolWidth\": " + std::to_string(symbol.width()) +
                      ", \"symbolRows\": " + std::to_string(symbol.rows());
    if (symbol.layout() == Layout::MicroPdf417) {
        out += ", \"layout\": \"MicroPDF417\", \"size\": \"" + std::to_string(symbol.columns()) + "x" +
               std::to_string(symbol.rows()) + "\"";
    }
    out += ", \"message\": ";
    AppendJsonString(out, report.message);
    // The length descriptor and data (without padding), then every codeword.
    const auto codewords = symbol.codewords();
    out += ", \"dataCodewords\": [";
    for (int i = 0; i < symbol.dataCodewords(); ++i) out += (i ? ", " : "") + std::to_string(codewords[i]);
    out += "], \"codewords\": [";
    for (std::size_t i = 0; i < codewords.size(); ++i) out += (i ? ", " : "") + std::to_string(codewords[i]);
    out += "], \"rows\": [";
    for (int row = 0; row < symbol.rows(); ++row) {
        out += row == 0 ? "\n  " : ",\n  ";
        AppendJsonString(out, symbol.row(row));
    }
    // Without rows the bracket closes on the same line, which leaves an empty array and still
    // valid JSON.
    out += symbol.rows() > 0 ? "\n]}\n" : "]}\n";
    return out;
}

std::string TerminalText(const Symbol& symbol, const Options& options) {
    // One pixel a module across and a row height of lines down: black on white.
    const Style style = {1, RowHeightOf(options), options.quietZone, 0x000000, 0xFFFFFF, 0xFFFFFF};
    const ImageResult rendered = Render(symbol, style);
    if (!rendered) return "";
    const Image& image = rendered.image;
    auto isBar = [&](int x, int y) {
        // Bars are drawn in colour 0, so a zero pixel is a bar. With an odd height the last
        // character has no lower line; the test of y makes that half white instead of reading past
        // the pixels.
        return y < image.height && image.pixels[static_cast<std::size_t>(y) * image.width + x] == 0;
    };
    // Each character shows two lines: the upper half block in the foreground
    // colour over the lower half in the background colour.
    static const char kUpperHalf[] = "\u2580";
    std::string out;
    for (int y = 0; y < image.height; y += 2) {
        // No colour code is -1, so every line starts with its own escape, which it needs because
        // the line before ended in a reset.
        int lastFg = -1;
        int lastBg = -1;
        for (int x = 0; x < image.width; ++x) {
            const int fg = isBar(x, y) ? 30 : 97;
            const int bg = isBar(x, y + 1) ? 40 : 107;
            if (fg != lastFg || bg != lastBg) {
                out += "\x1b[" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
                lastFg = fg;
                lastBg = bg;
            }
            out += kUpperHalf;
        }
        out += "\x1b[0m\n";
    }
    return out;
}

Style ImageStyle(const Options& options) {
    const std::uint32_t space = Packed(options.space);
    // Rows and quiet zone are counted in modules and scaled to pixels here: module width 2, row
    // height 3 and quiet zone 2 give 2, 6 and 4.
    return {options.moduleWidth, RowHeightOf(options) * options.moduleWidth, options.quietZone * options.moduleWidth,
            Packed(options.bar), space, space};
}

Style BmpStyle(const Options& options) {
    return {2, 4, options.margin, Packed(options.bar), Packed(options.space), 0xFFFFFF};
}

int ModulePixels(double xDimensionMm, int dpi) {
    // 25.4 mm make an inch: 0.33 mm at 300 dpi is 3.9 pixels, rounded to 4. A width of 0.01 mm
    // would round to 0 and is raised to 1 below.
    const long pixels = std::lround(xDimensionMm * dpi / 25.4);
    return pixels < 1 ? 1 : static_cast<int>(pixels);
}

Style FormatStyle(const Options& options, Format format) {
    Style style = format == Format::Bmp ? BmpStyle(options) : ImageStyle(options);
    const bool raster = format == Format::Png || format == Format::Bmp;
    if (format == Format::Svg && options.xDimension) {
        // The SVG's units are modules, its size in mm.
        style.moduleWidth = 1;
        // ImageStyle multiplied these two by the module width; with a module of 1 unit they go in
        // unscaled.
        style.rowHeight = RowHeightOf(options);
        style.quietZone = options.quietZone;
    }
    style.xDimension = options.xDimension.value_or(0);
    style.dpi = options.dpi;
    style.rotation = options.rotation;
    if (options.barCmyk) {
        style.useBarCmyk = true;
        style.barCmyk = *options.barCmyk;
        // The RGB colour is derived from the CMYK one and replaces the one taken from the options.
        style.bar = CmykToRgb(*options.barCmyk);
    }
    if (options.spaceCmyk) {
        style.useSpaceCmyk = true;
        style.spaceCmyk = *options.spaceCmyk;
        style.space = CmykToRgb(*options.spaceCmyk);
        // BMP keeps the white background that BmpStyle gave it.
        if (format != Format::Bmp) style.background = style.space;
    }
    // Both spreads add up, in pixels for PNG and BMP and in mm for the others. At 300 dpi, 0.1 mm
    // is about 1.18 pixels and 1 pixel about 0.085 mm.
    style.inkSpread = raster ? options.inkSpreadPixels + options.inkSpreadMm * options.dpi / 25.4
                             : options.inkSpreadMm + options.inkSpreadPixels * 25.4 / options.dpi;
    return style;
}

}  // namespace pdf417::cli
