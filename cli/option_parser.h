// Reading the tool's command line against the option table.
#ifndef PDF417_CLI_OPTION_PARSER_H
#define PDF417_CLI_OPTION_PARSER_H

#include "options.h"

#include <string>

namespace pdf417::cli {

// Parses the arguments after the program name: texts, "-" (standard input),
// "--" (only texts after it), and the options of option_table.h as "--name
// value", "--name=value" or "-n value". Returns an empty string on success,
// otherwise the reason for a usage error.
std::string ParseOptions(int argc, const char* const* argv, Options& options);

}  // namespace pdf417::cli

#endif
