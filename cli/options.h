// Command-line options of the pdf417 tool.
#ifndef PDF417_CLI_OPTIONS_H
#define PDF417_CLI_OPTIONS_H

#include <cstdint>
#include <optional>
#include <string>

namespace pdf417::cli {

enum class Format { Rows, Json };

struct Options {
    std::int32_t symbolType = 55;
    std::int32_t securityLevel = -1;
    std::int32_t columns = 0;
    Format format = Format::Rows;
    std::optional<std::string> text;  // from TEXT or --hex; standard input when absent
    bool help = false;
};

// Parses the arguments after the program name. Returns an empty string on
// success, otherwise the reason for a usage error.
std::string ParseOptions(int argc, const char* const* argv, Options& options);

// Decodes hexadecimal digit pairs (upper or lower case) into bytes.
std::optional<std::string> DecodeHex(const std::string& hex);

extern const char kUsage[];

}  // namespace pdf417::cli

#endif
