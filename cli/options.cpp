#include "options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace pdf417::cli {

const char kUsage[] =
    "usage: pdf417 [--type N | --truncated] [--level L] [--columns C] [--format rows|json]\n"
    "              [TEXT | --hex HEX]\n"
    "\n"
    "Encodes TEXT (or the bytes given in hexadecimal with --hex, or standard input\n"
    "when neither is given) as a PDF417 symbol and prints its module rows.\n"
    "\n"
    "  --type N       symbol type: 55 full (default), 56 truncated\n"
    "  --truncated    the same as --type 56\n"
    "  --level L      error correction level 0 to 8; -1 chooses it (default)\n"
    "  --columns C    data columns 1 to 30; 0 chooses them (default)\n"
    "  --format F     rows: one line of '1' (bar) and '0' (space) per row (default);\n"
    "                 json: the symbol and the options used, as one JSON object\n"
    "  --hex HEX      the text as hexadecimal byte values, e.g. 41e942\n"
    "  --help         this text\n"
    "\n"
    "The text holds at most 6999 bytes and no NUL byte. Exit status: 0 built,\n"
    "1 the symbol could not be built, 2 bad usage.\n";

namespace {

bool ParseInt(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && !text.empty();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> DecodeHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::string ParseOptions(int argc, const char* const* argv, Options& options) {
    bool textGiven = false;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-' || argument == "-") {
            if (textGiven) return "more than one text given";
            options.text = std::string(argument);
            textGiven = true;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // --name=value or --name value
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        if (const auto equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            if (i + 1 < argc) return std::string_view(argv[++i]);
            return std::nullopt;
        };
        auto intOption = [&](std::int32_t& target) -> std::string {
            const auto text = value();
            if (!text) return std::string(name) + " needs a value";
            if (!ParseInt(*text, target)) return std::string(name) + " takes a whole number, not '" + std::string(*text) + "'";
            return "";
        };

        std::string error;
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--truncated" && !inlineValue) {
            options.symbolType = 56;
        } else if (name == "--type") {
            error = intOption(options.symbolType);
        } else if (name == "--level") {
            error = intOption(options.securityLevel);
        } else if (name == "--columns") {
            error = intOption(options.columns);
        } else if (name == "--format") {
            const auto text = value();
            if (text == "rows") {
                options.format = Format::Rows;
            } else if (text == "json") {
                options.format = Format::Json;
            } else {
                error = "--format takes rows or json";
            }
        } else if (name == "--hex") {
            const auto text = value();
            if (!text) return "--hex needs a value";
            const auto bytes = DecodeHex(std::string(*text));
            if (!bytes) return "--hex takes pairs of hexadecimal digits, not '" + std::string(*text) + "'";
            if (textGiven) return "more than one text given";
            options.text = *bytes;
            textGiven = true;
        } else {
            error = "unknown option " + std::string(argument);
        }
        if (!error.empty()) return error;
    }
    return "";
}

}  // namespace pdf417::cli
