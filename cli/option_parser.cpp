/*
 * Turns the arguments into fields of one Options, from left to right, and stops at the first
 * error, keeping the fields set so far. Take decides whether an argument is a text or an option.
 * An option is looked up in the table, given its value and applied by its row's own setter.
 */
#include "option_parser.h"

#include "option_table.h"

#include <string_view>

namespace pdf417::cli {

namespace {

// Walks the arguments: texts, "-", "--", and options as "--name value",
// "--name=value" or "-n value".
class ArgumentWalk {
public:
    ArgumentWalk(int argc, const char* const* argv, Options& options) : argc_(argc), argv_(argv), options_(options) {}

    std::string Run() {
        for (; at_ < argc_; ++at_) {
            if (std::string error = Take(argv_[at_]); !error.empty()) return error;
        }
        return "";
    }

private:
    std::string Take(std::string_view argument) {
        // "-" is standard input, as for --input.
        if (!optionsEnded_ && argument == "-") return SetInput(options_, std::nullopt, "-");
        // An empty argument is a text too, so it counts as the input instead of leaving standard
        // input to be read.
        if (optionsEnded_ || argument.size() < 2 || argument[0] != '-') {
            return SetInput(options_, std::string(argument), std::nullopt);
        }
        if (argument == "--") {
            optionsEnded_ = true;
            return "";
        }
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits: --file-name=a=b gives a=b.
        if (const auto equals = argument.find('='); equals != std::string_view::npos && argument[1] == '-') {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        const OptionRow* row = FindOption(name);
        // A flag takes no value: "--force=yes" is no option.
        if (row == nullptr || (row->argument.empty() && inlineValue)) return "unknown option " + std::string(argument);
        std::string_view value;
        if (!row->argument.empty()) {
            if (!inlineValue && at_ + 1 >= argc_) return std::string(name) + " needs a value";
            // The next argument is the value whatever it looks like, so --level -1 works; the
            // increment keeps Run from reading it again.
            value = inlineValue ? *inlineValue : std::string_view(argv_[++at_]);
        }
        if (row->group == OptionGroup::MacroField) options_.macroOptionGiven = true;
        return row->set(row->name, value, options_);
    }

    int argc_;
    const char* const* argv_;
    Options& options_;
    int at_ = 0;
    bool optionsEnded_ = false;
};

}  // namespace

std::string ParseOptions(int argc, const char* const* argv, Options& options) {
    return ArgumentWalk(argc, argv, options).Run();
}

}  // namespace pdf417::cli
