// The tool's command-line options as one table: each option's names, its
// value, its help text and what it sets. The parser, --help and the checks
// all read it; adding an option is adding a row.
#ifndef PDF417_CLI_OPTION_TABLE_H
#define PDF417_CLI_OPTION_TABLE_H

#include "options.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pdf417::cli {

// The help's sections, in the order they are shown.
enum class OptionGroup { Input, Symbol, Output, Batch, Macro, MacroField, General };

struct OptionRow {
    std::string_view name;       // "--level"
    std::string_view shortName;  // "-i"; empty for none
    std::string_view argument;   // the value's name in the help, "L"; empty for a flag, which takes no value
    OptionGroup group;           // MacroField: a field of the series, which needs --macro
    std::string help;            // one paragraph, wrapped when shown
    // Sets what the option sets from its value (empty for a flag); returns
    // the usage error, or an empty string.
    std::string (*set)(std::string_view name, std::string_view value, Options& options);
};

std::span<const OptionRow> OptionTable();

// The row of an option by its long or short name; null for none.
const OptionRow* FindOption(std::string_view name);

// Takes the data from one place only: a text (the command line's or
// --hex's) or a file's path; returns the usage error, or an empty string.
std::string SetInput(Options& options, std::optional<std::string> text, std::optional<std::string> path);

// The text of --help.
std::string UsageText();

}  // namespace pdf417::cli

#endif
