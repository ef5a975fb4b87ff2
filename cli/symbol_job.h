// One symbol's work, shared by the single-symbol path, the batch mode and
// each segment of a Macro series: the options' checks, the encode and its
// message, and the output's bytes.
#ifndef PDF417_CLI_SYMBOL_JOB_H
#define PDF417_CLI_SYMBOL_JOB_H

#include "options.h"

#include <pdf417/encoder.hpp>

#include <string>

namespace pdf417::cli {

// Why the options cannot make the output: colours no scanner could tell
// apart (unless --force), or --classic with options it does not have.
// Empty when they can.
std::string OptionProblem(const Options& options, Format format);

// The warning that the X-dimension drawn in whole pixels at the dpi differs
// from the one asked by more than a tenth, with the one printed; or nothing.
std::string XDimensionWarning(const Options& options, Format format);

struct Encoded {
    pdf417::Result result;
    pdf417::Options symbolOptions;  // as encoded, after any fall-back to automatic
    std::string message;            // a warning or the error, for standard error; may be empty
};

// The library's options from the tool's; a level or columns out of range
// fall back to automatic with a warning in `message`.
pdf417::Options SymbolOptionsOf(const Options& options, std::string& message);

// Encodes with the options; a level or columns out of range fall back to
// automatic with a warning.
Encoded EncodeData(const std::string& data, const Options& options);

// A built symbol's output in `content`, its JSON report carrying `message`;
// false with the reason in `error` when an image cannot be made (too large).
// Every image format takes the print options (FormatStyle).
bool SymbolContent(const pdf417::Symbol& symbol, Format format, const Options& options, const std::string& message,
                   std::string& content, std::string& error);

// The output's bytes in `content`; false with the reason in `error` when
// they cannot be made (an image too large). A failed encode makes only JSON.
bool MakeContent(const Encoded& encoded, Format format, const Options& options, std::string& content,
                 std::string& error);

}  // namespace pdf417::cli

#endif
