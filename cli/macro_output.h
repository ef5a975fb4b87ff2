// The tool's Macro PDF417 mode: the data cut into a numbered series of
// symbols, written as numbered files or as one SVG, JSON or rows output.
#ifndef PDF417_CLI_MACRO_OUTPUT_H
#define PDF417_CLI_MACRO_OUTPUT_H

#include "options.h"

#include <pdf417/encoder.hpp>

#include <string>

namespace pdf417::cli {

// The most input the tool reads in macro mode: as many symbols as a series
// may have, each full of digits, the densest data. Anything longer cannot fit.
inline constexpr std::size_t kMaxMacroInputBytes = std::size_t{kMaxMacroSegments} * kMaxDataBytes;

// The path of segment `index` (0-based) of `count`: "label.png" becomes
// "label-001.png" for the first of 100 to 999, the number as wide as the count.
std::string NumberedPath(const std::string& path, int index, int count);

// Encodes and writes everything, or nothing when the data cannot be built;
// returns the exit status (0 written, 1 not built, 2 bad usage or an
// unwritable output). Messages go to standard error.
int RunMacro(const Options& options, const pdf417::Options& symbolOptions, const std::string& data, Format format,
             bool toStdout);

}  // namespace pdf417::cli

#endif
