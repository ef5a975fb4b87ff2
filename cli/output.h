// The tool's output formats, each built as bytes from an encoded record.
#ifndef PDF417_CLI_OUTPUT_H
#define PDF417_CLI_OUTPUT_H

#include "options.h"

#include <pdf417/pdf417.h>

#include <optional>
#include <string>

namespace pdf417::cli {

// One line of '1' (bar) and '0' (space) per row of the symbol.
std::string RowsText(const tagPDF417CONTEXT& record);

// One JSON object with the options used, the size, the message and the rows;
// `built` false gives an empty row array.
std::string JsonText(const tagPDF417CONTEXT& record, bool built);

// A preview for a terminal: black bars on bright white, two module rows of
// half blocks a character line, with the quiet zone around it.
std::string TerminalText(const tagPDF417CONTEXT& record, const Options& options);

// An SVG document: a background in the space colour and one path of bars a
// row, in module units scaled to the module width in pixels.
std::string SvgText(const tagPDF417CONTEXT& record, const Options& options);

// A PNG image through libpng; nothing, with the reason in `error`, when the
// image would exceed 2^28 pixels or libpng fails.
std::optional<std::string> PngBytes(const tagPDF417CONTEXT& record, const Options& options, std::string& error);

}  // namespace pdf417::cli

#endif
