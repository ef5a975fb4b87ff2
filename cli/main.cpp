// pdf417: encodes bytes as a PDF417 symbol and writes it as an image, a
// terminal preview, module rows or JSON. It uses only the library's public
// C++ interface.
#include "files.h"
#include "macro_output.h"
#include "options.h"
#include "output.h"

#include <pdf417/encoder.hpp>
#include <pdf417/render.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

using namespace pdf417::cli;

constexpr int kExitWritten = 0;
constexpr int kExitNotBuilt = 1;
constexpr int kExitUsage = 2;
constexpr char kVersion[] = "pdf417 0.1.0";
// Input is read no further than this, so that an endless input ends; a
// symbol holds far less (pdf417::kMaxDataBytes).
constexpr std::size_t kMaxInputBytes = 6999;

constexpr char kWarningLevel[] = "warning: security value out of range";
constexpr char kWarningColumns[] = "warning: number of columns out of range";

int Fail(const std::string& reason) {
    std::cerr << "pdf417: " << reason << "\n";
    return kExitUsage;
}

int UsageError(const std::string& reason) {
    std::cerr << "pdf417: " << reason << "\nTry 'pdf417 --help'.\n";
    return kExitUsage;
}

// Writes text to standard output; a failed write (a full disk, a closed
// descriptor) is an error like any other output's.
int PrintOrFail(const std::string& text) {
    std::cout << text << std::flush;
    if (!std::cout) return Fail("cannot write standard output");
    return kExitWritten;
}

std::string Hex(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
    return text;
}

// Why the colours of an image format would make a symbol that scanners
// cannot read, or nothing. BMP files of 8 bits or fewer show the nearest
// palette colours, which may be alike where the colours asked for are not.
std::string ColourProblem(const pdf417::Style& style, int bitsPerPixel) {
    const std::uint32_t bar = pdf417::BmpColour(style.bar, bitsPerPixel);
    const std::uint32_t space = pdf417::BmpColour(style.space, bitsPerPixel);
    const double contrast = pdf417::SymbolContrast(bar, space);
    if (contrast >= pdf417::kMinSymbolContrast) return "";
    auto shown = [&](std::uint32_t asked, std::uint32_t made) {
        return Hex(asked) + (asked == made ? "" : " (" + Hex(made) + " at " + std::to_string(bitsPerPixel) +
                                                      (bitsPerPixel == 1 ? " bit" : " bits") + " a pixel)");
    };
    char figure[16];
    std::snprintf(figure, sizeof figure, "%.2f", contrast);
    return "bars " + shown(style.bar, bar) + " on spaces " + shown(style.space, space) +
           " have a symbol contrast of " + figure + ", below the 0.20 that scanners need (bars darker than "
           "spaces); choose other colours or use --force";
}

std::string ImageSizeError(const pdf417::Symbol& symbol, const pdf417::Style& style, const char* advice) {
    const long long width = static_cast<long long>(symbol.width()) * style.moduleWidth + 2LL * style.quietZone;
    const long long height = static_cast<long long>(symbol.rows()) * style.rowHeight + 2LL * style.quietZone;
    return "the image would be " + std::to_string(width) + " by " + std::to_string(height) +
           " pixels, more than 2^26; " + advice;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string error = ParseOptions(argc - 1, argv + 1, options); !error.empty()) return UsageError(error);
    if (options.help) return PrintOrFail(kUsage);
    if (options.version) return PrintOrFail(std::string(kVersion) + "\n");

    // The data.
    std::string data;
    if (options.text) {
        data = *options.text;
    } else {
        const std::string path = options.inputPath.value_or("-");
        const std::size_t limit = options.macro ? kMaxMacroInputBytes : kMaxInputBytes;
        if (const std::string reason = ReadInput(path, data, limit); !reason.empty()) {
            return Fail("cannot read " + (path == "-" ? std::string("standard input") : path) + ": " + reason);
        }
    }
    if (options.macroOptionGiven && !options.macro) {
        return UsageError("the Macro PDF417 options (--segments, --file-name, ...) need --macro");
    }
    if (options.macro && (options.classic || options.eci >= 0 || options.readerInit)) {
        return UsageError("--macro does not take --classic, --eci, --utf8 or --reader-init");
    }
    if (!options.macro && data.size() > kMaxInputBytes) {
        return Fail("the text has more than " + std::to_string(kMaxInputBytes) + " bytes, far more than a symbol holds");
    }

    // The format.
    const bool toStdout = !options.outputPath || *options.outputPath == "-";
    Format format = isatty(STDOUT_FILENO) && !options.outputPath ? Format::Terminal : Format::Rows;
    if (options.format) {
        format = *options.format;
    } else if (!toStdout) {
        const auto fromPath = FormatFromPath(*options.outputPath);
        if (!fromPath) return UsageError("cannot tell the format of " + *options.outputPath + "; use --format");
        format = *fromPath;
    }

    // Colours that no scanner could tell apart are refused before anything is done.
    if (!options.force && (format == Format::Png || format == Format::Svg || format == Format::Bmp)) {
        const bool bmp = format == Format::Bmp;
        const std::string problem = ColourProblem(bmp ? BmpStyle(options) : ImageStyle(options), bmp ? options.depth : 32);
        if (!problem.empty()) return UsageError(problem);
    }

    if (options.classic && (options.rows != 0 || options.aspect != 0 || options.eci >= 0 || options.readerInit)) {
        return UsageError("--classic encodes as the record interface does: no --rows, --aspect, --eci, --utf8 or "
                          "--reader-init with it");
    }

    // Out-of-range choices fall back to automatic with a warning.
    pdf417::Options symbolOptions;
    symbolOptions.level = options.securityLevel;
    symbolOptions.columns = options.columns;
    symbolOptions.rows = options.rows;
    symbolOptions.aspect = options.aspect;
    symbolOptions.compact = options.symbolType == 56;
    symbolOptions.eci = options.eci;
    symbolOptions.readerInit = options.readerInit;
    symbolOptions.classic = options.classic;
    std::string message;
    if (symbolOptions.level < -1 || symbolOptions.level > 8) {
        message = kWarningLevel;
        symbolOptions.level = -1;
    }
    if (symbolOptions.columns < 0 || symbolOptions.columns > 30) {
        message = kWarningColumns;
        symbolOptions.columns = 0;
    }
    if (options.macro) {
        if (!message.empty()) std::cerr << "pdf417: " << message << "\n";
        return RunMacro(options, symbolOptions, data, format, toStdout);
    }
    const pdf417::Result result = pdf417::Encode(data, symbolOptions);
    if (!result) message = std::string("error: ") + pdf417::Describe(result.status);
    if (result.warnings & pdf417::kWarningColumnsChanged) {
        message = "warning: " + std::to_string(options.columns) + " columns cannot hold the data; " +
                  std::to_string(result.symbol.columns()) + " were used";
    }
    if (result.warnings & pdf417::kWarningRowsChanged) {
        message = "warning: " + std::to_string(options.rows) + " rows cannot hold the data; " +
                  std::to_string(result.symbol.rows()) + " were used";
    }
    if (!message.empty()) std::cerr << "pdf417: " << message << "\n";
    // A failed build writes nothing, except the JSON report to standard output.
    if (!result && !(format == Format::Json && toStdout)) return kExitNotBuilt;
    const pdf417::Symbol& symbol = result.symbol;

    std::string content;
    switch (format) {
        case Format::Rows: content = RowsText(symbol); break;
        case Format::Json: {
            const JsonReport report = result ? JsonReport{symbol.level(), symbol.columns(), message}
                                             : JsonReport{symbolOptions.level, symbolOptions.columns, message};
            content = JsonText(symbol, report);
            break;
        }
        case Format::Terminal: content = TerminalText(symbol, options); break;
        case Format::Svg:
        case Format::Png: {
            const pdf417::Style style = ImageStyle(options);
            const pdf417::BytesResult image = format == Format::Png ? pdf417::ToPng(symbol, style)
                                                                    : pdf417::ToSvg(symbol, style);
            if (image.status == pdf417::Status::ImageTooLarge) {
                return Fail(ImageSizeError(symbol, style, "use a smaller --module-width, --row-height or --quiet-zone"));
            }
            if (!image) return Fail(pdf417::Describe(image.status));
            content = image.bytes;
            break;
        }
        case Format::Bmp: {
            const pdf417::Style style = BmpStyle(options);
            const pdf417::BytesResult image = pdf417::ToBmp(symbol, style, options.depth);
            if (image.status == pdf417::Status::ImageTooLarge) {
                return Fail(ImageSizeError(symbol, style, "use a smaller --margin"));
            }
            if (!image) return Fail(pdf417::Describe(image.status));
            content = image.bytes;
            break;
        }
    }

    const std::string destination = options.outputPath.value_or("-");
    if (const std::string reason = WriteOutput(destination, content); !reason.empty()) {
        return Fail("cannot write " + (destination == "-" ? std::string("standard output") : destination) + ": " +
                    reason);
    }
    return result ? kExitWritten : kExitNotBuilt;
}
