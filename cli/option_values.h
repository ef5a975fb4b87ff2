// The tool's option values read from text: numbers, colours, aspect ratios,
// times, format names and hexadecimal bytes. Each returns nothing for text
// that is not a value of its kind.
#ifndef PDF417_CLI_OPTION_VALUES_H
#define PDF417_CLI_OPTION_VALUES_H

#include "options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pdf417::cli {

// A whole number in 32 bits, every character of the text a digit or a sign.
std::optional<std::int32_t> ParseWhole(std::string_view text);

// A colour as RRGGBB, with or without a leading '#'.
std::optional<Colour> ParseColour(std::string_view text);

// An aspect ratio as "W:H" or one number, each part above 0 and at most 1000.
std::optional<double> ParseAspect(std::string_view text);

std::optional<bool> ParseOnOff(std::string_view text);

// A time as "now", whole seconds since 1970-01-01 UTC, or YYYY-MM-DDTHH:MM:SSZ.
std::optional<std::int64_t> ParseTimeStamp(std::string_view text);

// An output format by its --format name.
std::optional<Format> ParseFormat(std::string_view name);

std::optional<BatchFormat> ParseBatchFormat(std::string_view name);

// Decodes hexadecimal digit pairs (upper or lower case) into bytes.
std::optional<std::string> DecodeHex(std::string_view hex);

// The format an output file's extension names, if any.
std::optional<Format> FormatFromPath(const std::string& path);

}  // namespace pdf417::cli

#endif
