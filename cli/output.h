// The tool's output formats, each built as bytes from a symbol.
#ifndef PDF417_CLI_OUTPUT_H
#define PDF417_CLI_OUTPUT_H

#include "options.h"

#include <pdf417/encoder.hpp>
#include <pdf417/render.hpp>

#include <string>

namespace pdf417::cli {

// What the JSON output reports besides the symbol.
struct JsonReport {
    int level;
    int columns;
    std::string message;
};

// One line of '1' (bar) and '0' (space) per row of the symbol.
std::string RowsText(const Symbol& symbol);

// One JSON object with the options used, the size, the message and the rows;
// a failed build has an empty symbol and so an empty row array.
std::string JsonText(const Symbol& symbol, const JsonReport& report);

// A preview for a terminal: black bars on bright white, two module rows of
// half blocks a character line, with the quiet zone around it.
std::string TerminalText(const Symbol& symbol, const Options& options);

// The PNG and SVG style of the options: module width in pixels, row height
// and quiet zone in modules, the quiet zone in the space colour.
Style ImageStyle(const Options& options);

// The BMP style of the options: 2 x 4 pixels a module, the margin in pixels,
// the quiet zone white.
Style BmpStyle(const Options& options);

// The style of an image format with the print options: PNG and BMP at the
// X-dimension in pixels at the dpi, SVG in modules sized in mm, PDF and EPS
// as PNG's geometry printed at the X-dimension (a pixel 1/dpi inch without
// one); CMYK colours, ink spread and rotation in each.
Style FormatStyle(const Options& options, Format format);

// The pixels a module takes at the X-dimension and dpi (at least 1).
int ModulePixels(double xDimensionMm, int dpi);

}  // namespace pdf417::cli

#endif
