// What the pdf417 tool's command-line options set (option_table.h lists
// the options, option_parser.h reads them).
#ifndef PDF417_CLI_OPTIONS_H
#define PDF417_CLI_OPTIONS_H

#include <pdf417/encoder.hpp>
#include <pdf417/macro.hpp>
#include <pdf417/render.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace pdf417::cli {

enum class Format { Rows, Json, Terminal, Png, Svg, Bmp, Pdf, Eps };
enum class BatchFormat { Lines, Nul, JsonLines };

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

struct Options {
    // The symbol's options, as the library takes them. A level or columns out
    // of range are kept as given: the encode falls back to automatic with a
    // warning, as the record interface does.
    pdf417::Options symbol;

    // Input: a text from the command line or --hex, else a file (or "-").
    std::optional<std::string> text;
    std::optional<std::string> inputPath;

    // Output.
    std::optional<std::string> outputPath;  // "-" is standard output
    std::optional<Format> format;           // else from the output's extension
    int moduleWidth = 2;                    // PNG and SVG: pixels per module
    int rowHeight = 3;                      // PNG and SVG: modules per row
    bool rowHeightGiven = false;            // else MicroPDF417's rows are 2 modules tall
    int quietZone = 2;                      // PNG and SVG: modules on every side
    int margin = 6;                         // BMP: pixels on every side
    int depth = 32;                         // BMP: display bits per pixel
    Colour bar{0, 0, 0};
    Colour space{255, 255, 255};
    bool barColourGiven = false;    // --bar-color
    bool spaceColourGiven = false;  // --space-color

    // Print: the module's printed width in mm, the resolution of PNG and BMP
    // files (and the size of a pixel in PDF and EPS without an X-dimension),
    // CMYK colours, the ink spread and the rotation.
    std::optional<double> xDimension;
    int dpi = 300;
    std::optional<pdf417::Cmyk> barCmyk;
    std::optional<pdf417::Cmyk> spaceCmyk;
    double inkSpreadPixels = 0;  // --ink-spread N
    double inkSpreadMm = 0;      // --ink-spread LENGTH
    int rotation = 0;

    // Macro PDF417 (--macro): the data cut into a numbered series of symbols.
    bool macro = false;
    pdf417::MacroOptions series;            // the series' fields and how the data is cut; not its file ID
    std::optional<std::string> fileId;      // "auto" (from the content), "random" or codewords "N,N,..."
    bool singleFile = false;                // SVG or JSON: every segment in one file
    bool macroOptionGiven = false;          // any option of the series but --macro

    bool force = false;  // write colours too alike to scan
    bool noClobber = false;  // never replace an existing output file
    // A batch: one symbol per record of this file ("-" standard input).
    std::optional<std::string> batchPath;
    BatchFormat batchFormat = BatchFormat::Lines;
    int jobs = 0;  // threads; 0: one per processor
    bool help = false;
    bool version = false;
};

// Whether the symbol is a MicroPDF417 symbol (--micro).
inline bool IsMicro(const Options& options) { return options.symbol.layout == pdf417::Layout::MicroPdf417; }

}  // namespace pdf417::cli

#endif
