// Command-line options of the pdf417 tool.
#ifndef PDF417_CLI_OPTIONS_H
#define PDF417_CLI_OPTIONS_H

#include <cstdint>
#include <optional>
#include <string>

namespace pdf417::cli {

enum class Format { Rows, Json, Terminal, Png, Svg, Bmp };
enum class BatchFormat { Lines, Nul, JsonLines };

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
};

struct Options {
    // Symbol options, put into the record as given.
    std::int32_t symbolType = 55;
    std::int32_t securityLevel = -1;
    std::int32_t columns = 0;
    std::int32_t rows = 0;          // 0 chooses
    double aspect = 0;              // printed width over height; 0 about square
    bool classic = false;           // the record interface's encoding exactly
    std::int32_t eci = -1;          // the data's ECI number; -1 none
    bool readerInit = false;
    bool micro = false;             // a MicroPDF417 symbol

    // Input: a text from the command line or --hex, else a file (or "-").
    std::optional<std::string> text;
    std::optional<std::string> inputPath;

    // Output.
    std::optional<std::string> outputPath;  // "-" is standard output
    std::optional<Format> format;           // else from the output's extension
    int moduleWidth = 2;                    // PNG and SVG: pixels per module
    int rowHeight = 3;                      // PNG and SVG: modules per row
    bool rowHeightGiven = false;            // else MicroPDF417 rows are 2 modules tall
    int quietZone = 2;                      // PNG and SVG: modules on every side
    std::int32_t margin = 6;                // BMP: pixels on every side
    int depth = 32;                         // BMP: display bits per pixel
    Colour bar{0, 0, 0};
    Colour space{255, 255, 255};

    // Macro PDF417 (--macro): the data cut into a numbered series of symbols.
    bool macro = false;
    std::optional<std::string> fileId;      // "auto" (from the content), "random" or codewords "N,N,..."
    std::optional<std::string> fileName;
    std::optional<std::string> sender;
    std::optional<std::string> addressee;
    bool segmentCountField = true;
    std::optional<std::int64_t> timeStamp;  // seconds since 1970-01-01 UTC
    bool fileSizeField = false;
    bool checksumField = false;
    std::int32_t segments = 0;              // 0: the fewest
    std::int64_t segmentSize = 0;           // bytes; 0: no limit
    bool singleFile = false;                // SVG or JSON: every segment in one file
    bool macroOptionGiven = false;          // any of the above but --macro

    bool force = false;  // write colours too alike to scan
    // A batch: one symbol per record of this file ("-" standard input).
    std::optional<std::string> batchPath;
    BatchFormat batchFormat = BatchFormat::Lines;
    int jobs = 0;  // threads; 0: one per processor
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name. Returns an empty string on
// success, otherwise the reason for a usage error.
std::string ParseOptions(int argc, const char* const* argv, Options& options);

// Decodes hexadecimal digit pairs (upper or lower case) into bytes.
std::optional<std::string> DecodeHex(const std::string& hex);

// The format an output file's extension names, if any.
std::optional<Format> FormatFromPath(const std::string& path);

extern const char kUsage[];

}  // namespace pdf417::cli

#endif
