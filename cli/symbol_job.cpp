#include "symbol_job.h"

#include "output.h"

#include <pdf417/render.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace pdf417::cli {

namespace {

constexpr char kWarningLevel[] = "warning: security value out of range";
constexpr char kWarningColumns[] = "warning: number of columns out of range";

std::string Hex(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
    return text;
}

// A figure to two decimals, as "0.20".
std::string Hundredths(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Why the colours would make a symbol that scanners cannot read, or nothing.
// BMP files of 8 bits or fewer show the nearest palette colours, which may
// be alike where the colours asked for are not.
std::string ColourProblem(const pdf417::Style& style, int bitsPerPixel) {
    const std::uint32_t bar = pdf417::BmpColour(style.bar, bitsPerPixel);
    const std::uint32_t space = pdf417::BmpColour(style.space, bitsPerPixel);
    const double contrast = pdf417::SymbolContrast(bar, space);
    if (contrast >= pdf417::kMinSymbolContrast) return "";
    auto shown = [&](std::uint32_t asked, std::uint32_t made) {
        return Hex(asked) + (asked == made ? "" : " (" + Hex(made) + " at " + std::to_string(bitsPerPixel) +
                                                      (bitsPerPixel == 1 ? " bit" : " bits") + " a pixel)");
    };
    return "bars " + shown(style.bar, bar) + " on spaces " + shown(style.space, space) +
           " have a symbol contrast of " + Hundredths(contrast) + ", below the " +
           Hundredths(pdf417::kMinSymbolContrast) + " that scanners need (bars darker than spaces); choose other "
           "colours or use --force";
}

std::string ImageSizeError(const pdf417::Symbol& symbol, const pdf417::Style& style, const char* advice) {
    // At an X-dimension the module's pixels come from the dpi, and the row
    // height and quiet zone scale with them.
    const double scale =
        style.xDimension > 0 ? static_cast<double>(ModulePixels(style.xDimension, style.dpi)) / style.moduleWidth : 1;
    auto scaled = [&](int value) { return std::llround(value * scale); };
    std::int64_t width = pdf417::ImageExtent(symbol.width(), scaled(style.moduleWidth), scaled(style.quietZone));
    std::int64_t height = pdf417::ImageExtent(symbol.rows(), scaled(style.rowHeight), scaled(style.quietZone));
    if (style.rotation == 90 || style.rotation == 270) std::swap(width, height);
    // The limit is a power of two, and shown as one.
    const int limitBits = std::countr_zero(static_cast<std::uint64_t>(pdf417::kMaxImagePixels));
    return "the image would be " + std::to_string(width) + " by " + std::to_string(height) + " pixels, more than 2^" +
           std::to_string(limitBits) + "; " + advice;
}

// An image's bytes into `content`, or why there are none into `error`.
bool ImageContent(pdf417::BytesResult image, const pdf417::Symbol& symbol, const pdf417::Style& style,
                  const char* advice, std::string& content, std::string& error) {
    if (image.status == pdf417::Status::ImageTooLarge) {
        error = ImageSizeError(symbol, style, advice);
        return false;
    }
    if (!image) {
        error = pdf417::Describe(image.status);
        return false;
    }
    content = std::move(image.bytes);
    return true;
}

std::string SizeName(int columns, int rows) { return std::to_string(columns) + "x" + std::to_string(rows); }

// MicroPDF417's sizes, those of `columns` columns when it is 1 to 4.
std::string MicroSizeList(int columns) {
    std::string list;
    for (const pdf417::MicroPdf417Size& size : pdf417::MicroPdf417Sizes()) {
        if (columns >= 1 && columns <= pdf417::kMaxMicroColumns && size.columns != columns) continue;
        list += (list.empty() ? "" : ", ") + SizeName(size.columns, size.rows);
    }
    return list;
}

// What --micro cannot take: the options of PDF417's shape and Macro, and a
// size its table does not have.
std::string MicroProblem(const Options& options) {
    if (options.macro || options.macroOptionGiven) return "--micro makes one symbol: not with --macro or its options";
    const pdf417::Options& symbol = options.symbol;
    if (symbol.compact) return "--micro has no truncated symbol: not with --truncated or --type 56";
    if (symbol.level != -1) return "--micro takes no --level: each MicroPDF417 size has its own error correction";
    if (symbol.aspect != 0) return "--micro takes no --aspect: the smallest size that holds the data is chosen";
    bool exists = false;
    for (const pdf417::MicroPdf417Size& size : pdf417::MicroPdf417Sizes()) {
        exists = exists || ((symbol.columns == 0 || size.columns == symbol.columns) &&
                            (symbol.rows == 0 || size.rows == symbol.rows));
    }
    if (exists) return "";
    std::string asked = symbol.columns != 0 ? std::to_string(symbol.columns) + " columns" : "";
    if (symbol.rows != 0) asked += (asked.empty() ? "" : " and ") + std::to_string(symbol.rows) + " rows";
    const bool knownColumns = symbol.columns >= 1 && symbol.columns <= pdf417::kMaxMicroColumns;
    return "MicroPDF417 has no symbol of " + asked + "; its sizes" +
           (knownColumns ? " of " + std::to_string(symbol.columns) + " columns" : std::string()) +
           " (columns x rows): " + MicroSizeList(knownColumns ? symbol.columns : 0);
}

// Why MicroPDF417 could not hold the data: the most of its kind that the
// largest size holds, or the smallest size that holds it.
std::string MicroFitMessage(const std::string& data, const pdf417::Options& symbolOptions, pdf417::Status status) {
    if (status == pdf417::Status::MicroInputTooLong) {
        const bool digits = data.find_first_not_of("0123456789") == std::string::npos;
        const bool text = std::all_of(data.begin(), data.end(), [](char c) {
            return (c >= ' ' && c <= '~') || c == '\t' || c == '\n' || c == '\r';
        });
        const std::string most = digits ? std::to_string(pdf417::kMaxMicroDigits) + " digits"
                                 : text ? std::to_string(pdf417::kMaxMicroTextCharacters) +
                                              " text characters (fewer when the text mixes cases, digits and "
                                              "punctuation)"
                                        : std::to_string(pdf417::kMaxMicroBytes) + " bytes";
        return "error: the data does not fit a MicroPDF417 symbol: the largest, 4x44, holds at most " + most +
               ", and this is " + std::to_string(data.size()) + " bytes";
    }
    pdf417::Options free = symbolOptions;
    free.columns = 0;
    free.rows = 0;
    const pdf417::Result smallest = pdf417::Encode(data, free);
    const int columns = symbolOptions.columns;
    const std::string asked = symbolOptions.rows != 0 ? SizeName(columns, symbolOptions.rows)
                              : std::to_string(columns) + (columns == 1 ? " column" : " columns");
    if (!smallest) return std::string("error: ") + pdf417::Describe(status);
    return "error: no MicroPDF417 symbol of " + asked + " holds the data; the smallest that does is " +
           SizeName(smallest.symbol.columns(), smallest.symbol.rows());
}

}  // namespace

namespace {

bool IsImage(Format format) {
    return format == Format::Png || format == Format::Svg || format == Format::Bmp || format == Format::Pdf ||
           format == Format::Eps;
}

// Why the print options cannot make the output, or nothing.
std::string PrintProblem(const Options& options, Format format) {
    if (options.barCmyk && options.barColourGiven) return "give the bars --bar-color or --bar-cmyk, not both";
    if (options.spaceCmyk && options.spaceColourGiven) return "give the spaces --space-color or --space-cmyk, not both";
    if (!IsImage(format)) return "";
    const pdf417::Style style = FormatStyle(options, format);
    const bool raster = format == Format::Png || format == Format::Bmp;
    // The narrowest bar is one module: in pixels for PNG and BMP, in mm for
    // the others.
    if (raster && std::lround(style.inkSpread) > 0) {
        const int module = options.xDimension ? ModulePixels(*options.xDimension, options.dpi) : style.moduleWidth;
        if (std::lround(style.inkSpread) >= module) {
            return "--ink-spread of " + std::to_string(std::lround(style.inkSpread)) +
                   " pixels leaves nothing of a bar " + std::to_string(module) + " pixels wide";
        }
    }
    if (!raster && style.inkSpread > 0) {
        const double module = options.xDimension ? *options.xDimension : style.moduleWidth * 25.4 / options.dpi;
        if (style.inkSpread >= module) {
            return "--ink-spread of " + Hundredths(style.inkSpread) + " mm leaves nothing of a bar " +
                   Hundredths(module) + " mm wide";
        }
    }
    return "";
}

}  // namespace

std::string XDimensionWarning(const Options& options, Format format) {
    if (!options.xDimension || (format != Format::Png && format != Format::Bmp)) return "";
    const int pixels = ModulePixels(*options.xDimension, options.dpi);
    const double printed = pixels * 25.4 / options.dpi;
    if (std::fabs(printed - *options.xDimension) <= 0.1 * *options.xDimension) return "";
    char text[200];
    std::snprintf(text, sizeof text,
                  "warning: at %d dpi a module of %.3f mm is drawn %d pixel%s wide: the X-dimension printed is "
                  "%.3f mm",
                  options.dpi, *options.xDimension, pixels, pixels == 1 ? "" : "s", printed);
    return text;
}

std::string OptionProblem(const Options& options, Format format) {
    if (const std::string problem = PrintProblem(options, format); !problem.empty()) return problem;
    if (!options.force && IsImage(format)) {
        const bool bmp = format == Format::Bmp;
        const std::string problem = ColourProblem(FormatStyle(options, format), bmp ? options.depth : 32);
        if (!problem.empty()) return problem;
    }
    if (IsMicro(options)) {
        if (const std::string problem = MicroProblem(options); !problem.empty()) return problem;
    }
    const pdf417::Options& symbol = options.symbol;
    const bool rowsGiven = symbol.rows != 0 && !IsMicro(options);
    if (symbol.classic && (rowsGiven || symbol.aspect != 0 || symbol.eci >= 0 || symbol.readerInit)) {
        return "--classic encodes as the record interface does: no --rows, --aspect, --eci, --utf8 or "
               "--reader-init with it";
    }
    return "";
}

pdf417::Options SymbolOptionsOf(const Options& options, std::string& message) {
    pdf417::Options symbolOptions = options.symbol;
    // MicroPDF417's options were checked whole (OptionProblem): no fall-back.
    if (IsMicro(options)) return symbolOptions;
    if (symbolOptions.level < -1 || symbolOptions.level > kMaxLevel) {
        message = kWarningLevel;
        symbolOptions.level = -1;
    }
    if (symbolOptions.columns < 0 || symbolOptions.columns > kMaxColumns) {
        message = kWarningColumns;
        symbolOptions.columns = 0;
    }
    return symbolOptions;
}

Encoded EncodeData(const std::string& data, const Options& options) {
    Encoded encoded;
    encoded.symbolOptions = SymbolOptionsOf(options, encoded.message);
    const pdf417::Options& symbolOptions = encoded.symbolOptions;
    encoded.result = pdf417::Encode(data, symbolOptions);
    const pdf417::Result& result = encoded.result;
    if (!result) encoded.message = std::string("error: ") + pdf417::Describe(result.status);
    if (symbolOptions.layout == pdf417::Layout::MicroPdf417 &&
        (result.status == pdf417::Status::ShapeTooSmall || result.status == pdf417::Status::MicroInputTooLong)) {
        encoded.message = MicroFitMessage(data, symbolOptions, result.status);
    }
    if (result.warnings & pdf417::kWarningColumnsChanged) {
        encoded.message = "warning: " + std::to_string(options.symbol.columns) + " columns cannot hold the data; " +
                          std::to_string(result.symbol.columns()) + " were used";
    }
    if (result.warnings & pdf417::kWarningRowsChanged) {
        encoded.message = "warning: " + std::to_string(options.symbol.rows) + " rows cannot hold the data; " +
                          std::to_string(result.symbol.rows()) + " were used";
    }
    return encoded;
}

bool SymbolContent(const pdf417::Symbol& symbol, Format format, const Options& options, const std::string& message,
                   std::string& content, std::string& error) {
    const pdf417::Style style = FormatStyle(options, format);
    switch (format) {
        case Format::Rows: content = RowsText(symbol); return true;
        case Format::Json: content = JsonText(symbol, {symbol.level(), symbol.columns(), message}); return true;
        case Format::Terminal: content = TerminalText(symbol, options); return true;
        case Format::Svg:
            return ImageContent(pdf417::ToSvg(symbol, style), symbol, style,
                                "use a smaller --module-width, --row-height or --quiet-zone", content, error);
        case Format::Png:
            return ImageContent(pdf417::ToPng(symbol, style), symbol, style,
                                "use a smaller --module-width, --row-height, --quiet-zone, --xdim or --dpi", content,
                                error);
        case Format::Bmp:
            return ImageContent(pdf417::ToBmp(symbol, style, options.depth), symbol, style,
                                "use a smaller --margin, --xdim or --dpi", content, error);
        case Format::Pdf:
            return ImageContent(pdf417::ToPdf(symbol, style), symbol, style, "", content, error);
        case Format::Eps:
            return ImageContent(pdf417::ToEps(symbol, style), symbol, style, "", content, error);
    }
    return false;
}

bool MakeContent(const Encoded& encoded, Format format, const Options& options, std::string& content,
                 std::string& error) {
    if (!encoded.result && format == Format::Json) {
        // The report of a failed build: the options asked for, no rows.
        const pdf417::Options& asked = encoded.symbolOptions;
        content = JsonText(encoded.result.symbol, {asked.level, asked.columns, encoded.message});
        return true;
    }
    return SymbolContent(encoded.result.symbol, format, options, encoded.message, content, error);
}

}  // namespace pdf417::cli
