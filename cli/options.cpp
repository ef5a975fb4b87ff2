/*
 * Reads the command line into an Options object and holds the help text that describes it.
 * ParseOptions walks the arguments once from left to right, and the parsers defined before it turn
 * the values into numbers, colours, times and formats. It returns the first usage error, or an
 * empty string on success; after an error the object keeps what earlier arguments set. A repeated
 * option overwrites its earlier value, but the input may be given only once, whether as text,
 * hexadecimal or a path.
 */
#include "options.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string_view>

namespace pdf417::cli {

// Adjacent literals join into one string, so each line needs its own "\n". The ranges and defaults
// are typed by hand: a limit changed in ParseOptions, such as the 99999 of --segments, has to be
// changed here as well.
const char kUsage[] =
    "usage: pdf417 [OPTIONS] [TEXT]\n"
    "\n"
    "Encodes TEXT as a PDF417 symbol. Without TEXT, --hex or --input, or with TEXT\n"
    "'-', the data is read from standard input, byte for byte; any byte value,\n"
    "NUL included, is data. A symbol holds up to about 1100 bytes, 1800 letters\n"
    "or 2700 digits.\n"
    "\n"
    "Input\n"
    "  --hex HEX            the text as hexadecimal byte values, e.g. 48e90a\n"
    "  --input FILE, -i     the text from FILE ('-' is standard input)\n"
    "Symbol\n"
    "  --level L            error correction level 0 to 8; -1 chooses the recommended\n"
    "                       level for the size (default)\n"
    "  --columns C          data columns 1 to 30; 0 chooses them (default)\n"
    "  --rows R             rows 3 to 90; without it they are chosen\n"
    "  --aspect W:H         the printed width:height to aim at, rows 3 modules tall\n"
    "                       (default 1:1); --columns or --rows fix one side\n"
    "  --eci N              say the data is in character set ECI N (0 to 811799)\n"
    "  --utf8               say the data is UTF-8 (ECI 26)\n"
    "  --reader-init        mark the symbol for reader initialisation\n"
    "  --classic            encode exactly as the record interface does (its mode\n"
    "                       choice, automatic level and shape); not with --rows,\n"
    "                       --aspect, --eci, --utf8 or --reader-init\n"
    "  --truncated          the truncated (compact) symbol; --type 56 does the same\n"
    "  --type N             55 full (default), 56 truncated\n"
    "  --micro              a MicroPDF417 symbol (1 to 4 columns, 34 sizes; up to\n"
    "                       366 digits, 250 letters or 150 bytes): the smallest\n"
    "                       that holds the data, or --columns C (the fewest rows),\n"
    "                       or --columns C --rows R exactly; rows 2 modules tall;\n"
    "                       not with --level, --truncated, --aspect or --macro\n"
    "Output\n"
    "  -o FILE, --output    write FILE ('-' is standard output); the format follows\n"
    "                       its extension (.png .svg .bmp .json .txt) or --format\n"
    "  --format F           png, svg, bmp, rows, json or terminal; without -o the\n"
    "                       default is terminal on a terminal, rows otherwise\n"
    "  --module-width N     PNG, SVG: pixels per module (default 2)\n"
    "  --row-height N       PNG, SVG: row height in modules (default 3, --micro 2)\n"
    "  --quiet-zone N       PNG, SVG: quiet zone in modules (default 2)\n"
    "  --margin N           BMP: quiet zone in pixels, 0 or more (default 6); 2 x 4\n"
    "                       pixels a module\n"
    "  --depth N            BMP: bits per pixel of the display, 1 4 8 16 24 32 (default 32)\n"
    "  --bar-color RRGGBB   colour of the bars (default 000000)\n"
    "  --space-color RRGGBB colour of the spaces and, in PNG and SVG, the quiet zone\n"
    "                       (default FFFFFF); BMP quiet zones are always white\n"
    "Batch\n"
    "  --batch FILE         one symbol per record of FILE ('-' standard input), each\n"
    "                       written to the -o pattern: {n} is the record's number,\n"
    "                       {n:5} the same zero-padded to 5 digits, {name} a JSON\n"
    "                       line's \"name\"; e.g. -o 'label-{n:4}.png'\n"
    "  --batch-format F     lines (default): a record a line; nul: records ended by\n"
    "                       NUL bytes, for binary data; jsonl: a JSON object a line\n"
    "                       with \"data\" or \"hex\", and optionally \"name\", \"level\",\n"
    "                       \"columns\", \"rows\", \"aspect\", \"compact\", \"eci\",\n"
    "                       \"reader_init\", \"micro\"\n"
    "  --jobs N             encode and write on N threads (default: the processors)\n"
    "  --force              write bar and space colours that are too alike to scan\n"
    "                       (symbol contrast below 0.20), which are refused otherwise\n"
    "Macro PDF417 (data of any size as a numbered series of symbols)\n"
    "  --macro              cut the data into the fewest symbols that fit the symbol\n"
    "                       options; the input may then be any size\n"
    "  --segments N         exactly N segments of about equal size (1 to 99999)\n"
    "  --segment-size B     segments of at most B bytes\n"
    "  --file-id ID         auto (from the content, default), random, or codewords\n"
    "                       0 to 899 as N,N,...\n"
    "  --file-name TEXT     the file name field\n"
    "  --segment-count on|off  the segment count field (default on)\n"
    "  --timestamp T        the time stamp field: now, seconds since 1970-01-01 UTC,\n"
    "                       or YYYY-MM-DDTHH:MM:SSZ\n"
    "  --sender TEXT, --addressee TEXT  those fields\n"
    "  --file-size          the file size field (the input's size in bytes)\n"
    "  --checksum           the checksum field (CRC-16 of the whole input)\n"
    "                       Text fields take printable ASCII, tab, CR and LF only.\n"
    "  --single-file        SVG or JSON: every segment in one file; otherwise -o\n"
    "                       label.png writes label-1.png ... label-N.png, numbers\n"
    "                       as wide as N (label-001.png for 100 to 999 segments)\n"
    "  --help, --version\n"
    "\n"
    "Examples\n"
    "  pdf417 'Hello, World!'                       preview on the terminal\n"
    "  pdf417 -o label.png --module-width 4 < label.txt\n"
    "  pdf417 --truncated --level 4 -o small.svg 'PO-80184/89'\n"
    "  pdf417 --input data.bin --format json\n"
    "  pdf417 --macro --file-name report.pdf --checksum -i report.pdf -o report.png\n"
    "\n"
    "Exit status: 0 written; 1 the symbol could not be built (the text is too long\n"
    "for a symbol or for the columns given); 2 bad usage, an unreadable input or an\n"
    "unwritable output. A batch goes on past records that fail, reports each with\n"
    "its line (or record) number and exits with the worst status. With --macro, 1\n"
    "also when the data needs more than 99999 symbols; nothing is written then.\n";

namespace {

// Succeeds only when the whole text is one number that fits 32 bits. On failure value may already
// have been written, since "12x" stores 12 before the end check refuses it, so callers should pass
// a local and copy it on success.
bool ParseInt(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end && !text.empty();
}

// Returns -1 for anything else, because 0 is itself a digit's value; DecodeHex tests for a
// negative result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length check comes after the '#' is dropped and guarantees exactly three decoded bytes, so
// the indexing below stays in range. "#FF8000" gives 255, 128, 0.
std::optional<Colour> ParseColour(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    const auto bytes = DecodeHex(std::string(text));
    if (!bytes) return std::nullopt;
    // The bytes are held as char, which may be signed; the cast to uint8_t brings FF back to 255
    // rather than -1.
    return Colour{static_cast<std::uint8_t>((*bytes)[0]), static_cast<std::uint8_t>((*bytes)[1]),
                  static_cast<std::uint8_t>((*bytes)[2])};
}

// An aspect ratio as "W:H" or one positive number.
std::optional<double> ParseAspect(std::string_view text) {
    auto number = [](std::string_view part) -> std::optional<double> {
        double value = 0;
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The comparison is negated so that NaN is refused along with zero and negative numbers,
        // and the upper bound refuses infinity. The height is therefore never zero when it divides
        // the width.
        if (error != std::errc() || ptr != part.data() + part.size() || !(value > 0) || value > 1000) return std::nullopt;
        return value;
    };
    const auto colon = text.find(':');
    // Without a colon the whole text is the ratio. With one, the text is split at the first colon,
    // so "1:2:3" fails because "2:3" is not a number.
    if (colon == std::string_view::npos) return number(text);
    const auto width = number(text.substr(0, colon));
    const auto height = number(text.substr(colon + 1));
    if (!width || !height) return std::nullopt;
    // The limit of 1000 holds for each part, not for the quotient: "16:9" gives about 1.78, and
    // "1000:0.5" gives 2000.
    return *width / *height;
}

// Matches exact lower case only. The result has three states, so a caller must test whether it
// holds a value before reading it: "off" is a present false, not a refusal.
std::optional<bool> ParseOnOff(std::string_view text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

// A time as "now", whole seconds since 1970-01-01 UTC, or YYYY-MM-DDTHH:MM:SSZ.
std::optional<std::int64_t> ParseTimeStamp(std::string_view text) {
    if (text == "now") return static_cast<std::int64_t>(std::time(nullptr));
    std::int64_t seconds = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // A date fails this test because from_chars stops at its first '-', and so goes on to the date
    // form. A number too large for 64 bits also goes on, and is refused there for want of dashes.
    if (error == std::errc() && ptr == text.data() + text.size() && !text.empty()) {
        // A negative count is refused at once, as times before 1970 are outside the accepted
        // range.
        return seconds >= 0 ? std::optional(seconds) : std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char zone = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    // The widths in the pattern are only maximums, so the length of 20, that of
    // YYYY-MM-DDTHH:MM:SSZ, is checked as well; it also refuses anything after the 'Z'. Second 60
    // is let through for leap seconds and comes out equal to second 0 of the next minute.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &zone) != 7 || zone != 'Z' || copy.size() != 20 || year < 1970 || month < 1 || month > 12 ||
        day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    // Days since 1970-01-01 of the proleptic Gregorian date, in 64 bits, so
    // that a 32-bit time_t's end in 2038 does not matter.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    // The Gregorian calendar repeats every 400 years, which are 146097 days, so the date is split
    // into whole eras and a year from 0 to 399 within one.
    const std::int64_t era = y / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Months are numbered from March as 0 to February as 11, which puts the leap day last, where
    // it shifts no other month. The 153 is the length of March to July, 31 + 30 + 31 + 30 + 31,
    // and the integer division spreads those lengths over the months.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 2000-03-01, era is 5 and
    // dayOfEra 0, so days is 730485 - 719468 = 11017.
    const std::int64_t days = era * 146097 + dayOfEra - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

// Case matters here: "--format PNG" is refused, while "label.PNG" works because FormatFromPath
// lowers the extension first.
std::optional<Format> ParseFormat(std::string_view name) {
    if (name == "rows") return Format::Rows;
    if (name == "json") return Format::Json;
    if (name == "terminal") return Format::Terminal;
    if (name == "png") return Format::Png;
    if (name == "svg") return Format::Svg;
    if (name == "bmp") return Format::Bmp;
    return std::nullopt;
}

}  // namespace

// Builds a counted string, so a "00" pair stays in the data as a NUL byte. Empty text decodes to
// an empty string; nullopt means an odd length or a character that is not a hexadecimal digit.
std::optional<std::string> DecodeHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "e9" is 14 * 16 + 9 = 233.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::optional<Format> FormatFromPath(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot to the left of the last slash is part of a directory name, so "out.d/label" names no
    // format.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "txt" is an extension only, not a --format name. The others pass through ParseFormat, and an
    // empty extension, as in "label.", matches none of them.
    if (extension == "txt") return Format::Rows;
    return ParseFormat(extension);
}

// Reading starts at argv[0], so the caller must pass the arguments without the program's name.
std::string ParseOptions(int argc, const char* const* argv, Options& options) {
    bool optionsEnded = false;
    // Shared by plain text and --hex to keep to one input. An empty text counts as given, so a
    // second input after '' is still refused.
    auto setText = [&](std::string text) -> std::string {
        if (options.text || options.inputPath) return "more than one input given";
        options.text = std::move(text);
        return "";
    };
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Only before "--": after it, "-" is encoded as a literal dash.
        if (!optionsEnded && argument == "-") {
            // "-" is standard input, as for --input.
            if (options.text || options.inputPath) return "more than one input given";
            options.inputPath = "-";
            continue;
        }
        // An empty argument or one character is text, which also ensures that argument[1] exists
        // further down. After "--" everything is text, so "-- -5" encodes "-5".
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (const std::string error = setText(std::string(argument)); !error.empty()) return error;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // --name=value or --name value
        std::string_view name = argument;
        // Keeps "--sender=", which gives an empty value, apart from "--sender", which takes the
        // next argument.
        std::optional<std::string_view> inlineValue;
        // Only long options are split, and at the first '=': "--sender=a=b" has the value "a=b",
        // while "-o=x.png" stays whole and ends as an unknown option.
        if (const auto equals = argument.find('='); equals != std::string_view::npos && argument[1] == '-') {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        // The lambdas below report through this variable instead of returning, and the check at
        // the end of the loop body passes it on.
        std::string error;
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            // Moves the loop's own index past the value, so an option must call this at most once.
            // The next argument is taken even when it starts with '-', which "--level -1" and "-o
            // -" rely on.
            if (i + 1 < argc) return std::string_view(argv[++i]);
            error = std::string(name) + " needs a value";
            return std::nullopt;
        };
        // Both limits are included. The target is written only when the value is a number within
        // them, so a refused value leaves the earlier setting in place.
        auto number = [&](std::int32_t& target, std::int32_t low, std::int32_t high) {
            const auto text = value();
            if (!text) return;
            std::int32_t parsed = 0;
            if (!ParseInt(*text, parsed)) {
                error = std::string(name) + " takes a whole number, not '" + std::string(*text) + "'";
            } else if (parsed < low || parsed > high) {
                error = std::string(name) + " takes " + std::to_string(low) + " to " + std::to_string(high) +
                        ", not " + std::to_string(parsed);
            } else {
                target = parsed;
            }
        };
        auto smallNumber = [&](int& target, int low, int high) {
            // Starts from the current setting, so that when number() refuses the text the same
            // value is written back.
            std::int32_t parsed = target;
            number(parsed, low, high);
            target = parsed;
        };
        auto colour = [&](Colour& target) {
            const auto text = value();
            if (!text) return;
            if (const auto parsed = ParseColour(*text)) {
                target = *parsed;
            } else {
                error = std::string(name) + " takes a colour as RRGGBB, not '" + std::string(*text) + "'";
            }
        };
        // These two span the whole 32-bit range, so number() still insists on a whole number but
        // refuses none for its size. --level and --columns use them, and out-of-range values
        // therefore leave this function unreported.
        constexpr std::int32_t kAny = INT32_MAX;
        constexpr std::int32_t kAnyLow = INT32_MIN;

        if (name == "--help" || name == "-h") {
            // Reading goes on after --help, so a wrong option later in the line is still returned
            // as an error.
            options.help = true;
        } else if (name == "--force" && !inlineValue) {
            // A flag with an inline value, such as "--force=yes", skips this branch through the
            // !inlineValue test and is reported as unknown.
            options.force = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--truncated" && !inlineValue) {
            // Sets the same field as --type, so the later one wins: "--truncated --type 55" gives
            // a full symbol.
            options.symbolType = 56;
        } else if (name == "--micro" && !inlineValue) {
            options.micro = true;
        } else if (name == "--type") {
            number(options.symbolType, 55, 56);
        } else if (name == "--level") {
            number(options.securityLevel, kAnyLow, kAny);
        } else if (name == "--columns") {
            number(options.columns, kAnyLow, kAny);
        } else if (name == "--batch") {
            if (const auto path = value()) options.batchPath = std::string(*path);
        } else if (name == "--batch-format") {
            if (const auto text = value()) {
                if (*text == "lines") {
                    options.batchFormat = BatchFormat::Lines;
                } else if (*text == "nul") {
                    options.batchFormat = BatchFormat::Nul;
                } else if (*text == "jsonl") {
                    options.batchFormat = BatchFormat::JsonLines;
                } else {
                    error = "--batch-format takes lines, nul or jsonl";
                }
            }
        } else if (name == "--jobs") {
            smallNumber(options.jobs, 1, 1024);
        } else if (name == "--rows") {
            number(options.rows, 3, 90);
        } else if (name == "--aspect") {
            if (const auto text = value()) {
                const auto parsed = ParseAspect(*text);
                if (parsed) {
                    options.aspect = *parsed;
                } else {
                    error = "--aspect takes W:H or a number above 0, not '" + std::string(*text) + "'";
                }
            }
        } else if (name == "--classic" && !inlineValue) {
            options.classic = true;
        } else if (name == "--eci") {
            number(options.eci, 0, 811799);
        } else if (name == "--utf8" && !inlineValue) {
            // Writes the field that --eci writes; whichever comes last counts.
            options.eci = 26;
        } else if (name == "--reader-init" && !inlineValue) {
            options.readerInit = true;
        } else if (name == "--hex") {
            if (const auto text = value()) {
                const auto bytes = DecodeHex(std::string(*text));
                // Returns at once because the next line reads the bytes; an error from setText can
                // wait for the common check.
                if (!bytes) return "--hex takes pairs of hexadecimal digits, not '" + std::string(*text) + "'";
                error = setText(*bytes);
            }
        } else if (name == "--input" || name == "-i") {
            if (const auto path = value()) {
                // Repeats the test of setText, since this option stores a path rather than a text.
                if (options.text || options.inputPath) return "more than one input given";
                options.inputPath = std::string(*path);
            }
        } else if (name == "--output" || name == "-o") {
            if (const auto path = value()) options.outputPath = std::string(*path);
        } else if (name == "--format") {
            if (const auto text = value()) {
                // A wrong name leaves format empty, but the error ends the parsing, so an empty
                // format after success means the option was not given.
                options.format = ParseFormat(*text);
                if (!options.format) error = "--format takes png, svg, bmp, rows, json or terminal";
            }
        } else if (name == "--module-width") {
            smallNumber(options.moduleWidth, 1, 100);
        } else if (name == "--row-height") {
            smallNumber(options.rowHeight, 1, 100);
            // Records that the height was asked for, because the value alone cannot tell an
            // explicit 3 from the default, and the help gives --micro a different default.
            options.rowHeightGiven = true;
        } else if (name == "--quiet-zone") {
            smallNumber(options.quietZone, 0, 100);
        } else if (name == "--margin") {
            number(options.margin, 0, kAny);
        } else if (name == "--depth") {
            smallNumber(options.depth, 1, 32);
            // The range check lets through depths such as 2 or 12, which this list refuses. It
            // runs only when number() found no error, so that an earlier message is kept.
            if (error.empty() && options.depth != 1 && options.depth != 4 && options.depth != 8 &&
                options.depth != 16 && options.depth != 24 && options.depth != 32) {
                error = "--depth takes 1, 4, 8, 16, 24 or 32";
            }
        } else if (name == "--bar-color") {
            colour(options.bar);
        } else if (name == "--space-color") {
            colour(options.space);
        } else if (name == "--macro" && !inlineValue) {
            options.macro = true;
        } else if (name == "--file-id" || name == "--file-name" || name == "--sender" || name == "--addressee") {
            if (const auto text = value()) {
                // Noted apart from options.macro, because --macro may come later in the line or
                // not at all.
                options.macroOptionGiven = true;
                // The four fields have the same type, so the conditional yields the field itself
                // and not a copy; the assignment below then writes into options.
                std::optional<std::string>& target = name == "--file-id"     ? options.fileId
                                                     : name == "--file-name" ? options.fileName
                                                     : name == "--sender"    ? options.sender
                                                                             : options.addressee;
                target = std::string(*text);
            }
        } else if (name == "--segment-count") {
            if (const auto text = value()) {
                options.macroOptionGiven = true;
                const auto parsed = ParseOnOff(*text);
                // Tests whether there is a value, not what it is; "off" must reach the assignment
                // as false.
                if (parsed) {
                    options.segmentCountField = *parsed;
                } else {
                    error = "--segment-count takes on or off, not '" + std::string(*text) + "'";
                }
            }
        } else if (name == "--timestamp") {
            if (const auto text = value()) {
                options.macroOptionGiven = true;
                options.timeStamp = ParseTimeStamp(*text);
                if (!options.timeStamp) {
                    error = "--timestamp takes now, seconds since 1970 (0 or more) or YYYY-MM-DDTHH:MM:SSZ, not '" +
                            std::string(*text) + "'";
                }
            }
        } else if ((name == "--file-size" || name == "--checksum" || name == "--single-file") && !inlineValue) {
            // The conditional below picks one of three flags and sets it; the last arm stands for
            // --single-file, so a name added to the test above needs its own arm.
            options.macroOptionGiven = true;
            (name == "--file-size" ? options.fileSizeField
             : name == "--checksum" ? options.checksumField
                                    : options.singleFile) = true;
        } else if (name == "--segments") {
            options.macroOptionGiven = true;
            number(options.segments, 1, 99999);
        } else if (name == "--segment-size") {
            options.macroOptionGiven = true;
            // A refused size leaves 0 here and in options, but the error returned below ends the
            // parsing.
            std::int32_t size = 0;
            number(size, 1, kAny);
            options.segmentSize = size;
        } else {
            // Quotes the whole argument, with any "=value", as the user typed it.
            error = "unknown option " + std::string(argument);
        }
        if (!error.empty()) return error;
    }
    // Reaching this point means each argument was accepted by itself. Options that exclude one
    // another, such as --classic and --rows, have only been recorded, not compared.
    return "";
}

}  // namespace pdf417::cli
