/*
 * Holds the command line's options as rows of one table, each with its names, its argument, its
 * help and a setter that checks a value and stores it in Options. The parser finds a row by name
 * and calls its setter; the help is written from the same rows in the same order, so a row added
 * here both parses and shows up there. Setters return an empty string on success and otherwise the
 * error to show. A rule that joins several options, such as the need for --macro, is checked by
 * the caller after parsing.
 */
#include "option_table.h"

#include "json_keys.h"
#include "option_values.h"

#include <pdf417/limits.hpp>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace pdf417::cli {

namespace {

// The tool's own bounds, beside the symbol's in pdf417/limits.hpp.
constexpr int kMaxJobs = 1024;
constexpr int kMaxModulePixels = 100;  // --module-width
constexpr int kMaxRowModules = 100;    // --row-height
constexpr int kMaxQuietModules = 100;  // --quiet-zone
// The number --utf8 stores. It goes into the same field as --eci, so whichever of the two comes
// later on the command line wins.
constexpr int kUtf8Eci = 26;
// Bounds for SetWhole that refuse no int. --level and --columns use both, so that -1 and 0, which
// ask for an automatic choice, get through; --margin and --segment-size use the upper one alone.
constexpr int kAnyLow = INT32_MIN;
constexpr int kAny = INT32_MAX;

std::string Range(long long low, long long high) { return std::to_string(low) + " to " + std::to_string(high); }

// "NAME takes WHAT": what a value of the option must be.
std::string Takes(std::string_view name, std::string_view what) {
    return std::string(name) + " takes " + std::string(what);
}

// Continues a message from Takes; together they read "--rotate takes 0, 90, 180 or 270, not '45'".
std::string ValueShown(std::string_view value) { return ", not '" + std::string(value) + "'"; }

// A whole number from `low` to `high` into `target`.
std::string SetWhole(std::string_view name, std::string_view value, int low, int high, int& target) {
    // Text that is no whole number and a number out of range get different messages: --quiet-zone
    // 101 gives "--quiet-zone takes 0 to 100, not 101". Both bounds are allowed values. The target
    // is written only after both checks, so a refused value leaves the default in place.
    const auto parsed = ParseWhole(value);
    if (!parsed) return std::string(name) + " takes a whole number, not '" + std::string(value) + "'";
    if (*parsed < low || *parsed > high) {
        return std::string(name) + " takes " + Range(low, high) + ", not " + std::to_string(*parsed);
    }
    target = *parsed;
    return "";
}

// Whether an error shows the value that was given.
enum class Echo { Without, WithValue };

// A value read by `parse` into `target`, or the error "NAME takes WHAT".
template <typename T, typename Parse>
std::string SetParsed(std::string_view name, std::string_view value, Parse parse, T& target, std::string_view what,
                      Echo echo = Echo::Without) {
    // An empty result from `parse` means refused. `what` has to complete the sentence after
    // "takes", as in "--segment-count takes on or off, not 'maybe'". T may be an optional itself,
    // as for --format, where an unset field means that the option was not given.
    const auto parsed = parse(value);
    if (!parsed) return Takes(name, what) + (echo == Echo::WithValue ? ValueShown(value) : "");
    target = *parsed;
    return "";
}

// The bits per pixel that a display may have, which the BMP file keeps.
bool IsDisplayDepth(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

std::string Hex(const Colour& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

std::string Figure(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

using G = OptionGroup;

// The options of the data's source.
std::vector<OptionRow> InputRows() {
    // Both setters go through SetInput, as the parser does with a bare text, so a second input is
    // refused whichever comes first. Decoded bytes are stored as the text, and the run then reads
    // no file or standard input.
    return {
        {"--hex", "", "HEX", G::Input, "the text as hexadecimal byte values, e.g. 48e90a",
         [](auto name, auto value, Options& o) {
             const auto bytes = DecodeHex(value);
             if (!bytes) return Takes(name, "pairs of hexadecimal digits") + ValueShown(value);
             return SetInput(o, *bytes, std::nullopt);
         }},
        {"--input", "-i", "FILE", G::Input, "the text from FILE ('-' is standard input)",
         [](auto, auto value, Options& o) { return SetInput(o, std::nullopt, std::string(value)); }},
    };
}

// The options of the symbol.
std::vector<OptionRow> SymbolRows(const Options& defaults) {
    // This is the symbol's own row height, not the --row-height that OutputRows describes. The
    // cast drops any fraction from the figure shown.
    const std::string rowHeight = std::to_string(static_cast<int>(defaults.symbol.rowHeight));
    return {
        {"--level", "", "L", G::Symbol,
         "error correction level " + Range(kMinLevel, kMaxLevel) +
             "; -1 chooses the recommended level for the size (default)",
         [](auto name, auto value, Options& o) { return SetWhole(name, value, kAnyLow, kAny, o.symbol.level); }},
        {"--columns", "", "C", G::Symbol,
         "data columns " + Range(kMinColumns, kMaxColumns) + "; 0 chooses them (default)",
         [](auto name, auto value, Options& o) { return SetWhole(name, value, kAnyLow, kAny, o.symbol.columns); }},
        {"--rows", "", "R", G::Symbol, "rows " + Range(kMinRows, kMaxRows) + "; without it they are chosen",
         [](auto name, auto value, Options& o) { return SetWhole(name, value, kMinRows, kMaxRows, o.symbol.rows); }},
        {"--aspect", "", "W:H", G::Symbol,
         "the printed width:height to aim at, rows " + rowHeight +
             " modules tall (default 1:1); --columns or --rows fix one side",
         [](auto name, auto value, Options& o) {
             return SetParsed(name, value, ParseAspect, o.symbol.aspect, "W:H or a number above 0", Echo::WithValue);
         }},
        {"--eci", "", "N", G::Symbol, "say the data is in character set ECI N (" + Range(0, kMaxEci) + ")",
         [](auto name, auto value, Options& o) { return SetWhole(name, value, 0, kMaxEci, o.symbol.eci); }},
        {"--utf8", "", "", G::Symbol, "say the data is UTF-8 (ECI " + std::to_string(kUtf8Eci) + ")",
         [](auto, auto, Options& o) { o.symbol.eci = kUtf8Eci; return std::string(); }},
        {"--reader-init", "", "", G::Symbol, "mark the symbol for reader initialisation",
         [](auto, auto, Options& o) { o.symbol.readerInit = true; return std::string(); }},
        {"--classic", "", "", G::Symbol,
         "encode exactly as the record interface does (its mode choice, automatic level and shape); not with "
         "--rows, --aspect, --eci, --utf8 or --reader-init",
         [](auto, auto, Options& o) { o.symbol.classic = true; return std::string(); }},
        {"--truncated", "", "", G::Symbol,
         "the truncated (compact) symbol; --type " + std::to_string(kTruncatedSymbolType) + " does the same",
         [](auto, auto, Options& o) { o.symbol.compact = true; return std::string(); }},
        {"--micro", "", "", G::Symbol,
         "a MicroPDF417 symbol (1 to " + std::to_string(kMaxMicroColumns) + " columns, " +
             std::to_string(pdf417::MicroPdf417Sizes().size()) + " sizes; up to " +
             std::to_string(kMaxMicroDigits) + " digits, " + std::to_string(kMaxMicroTextCharacters) +
             " letters or " + std::to_string(kMaxMicroBytes) +
             " bytes): the smallest that holds the data, or --columns C (the fewest rows), or --columns C --rows R "
             "exactly; rows 2 modules tall; not with --level, --truncated, --aspect or --macro",
         [](auto, auto, Options& o) { o.symbol.layout = pdf417::Layout::MicroPdf417; return std::string(); }},
        {"--type", "", "N", G::Symbol,
         std::to_string(kFullSymbolType) + " full (default), " + std::to_string(kTruncatedSymbolType) + " truncated",
         [](auto name, auto value, Options& o) {
             // --type and --truncated set the same flag, so the later one wins, and a --type of
             // full undoes an earlier --truncated. The flag is touched only when the number was
             // accepted. The two constants have to be neighbours: a number between them would pass
             // the range check and count as full.
             int type = kFullSymbolType;
             const std::string error = SetWhole(name, value, kFullSymbolType, kTruncatedSymbolType, type);
             if (error.empty()) o.symbol.compact = type == kTruncatedSymbolType;
             return error;
         }},
    };
}

// The options of the output's format, geometry and colours.
std::vector<OptionRow> OutputRows(const Options& defaults) {
    // The defaults in these texts come from a default Options, so a changed default shows in the
    // help without an edit here. The "--micro 2" of --row-height is plain text and has to be kept
    // in step by hand.
    return {
        {"--output", "-o", "FILE", G::Output,
         "write FILE ('-' is standard output); the format follows its extension (.png .svg .bmp .pdf .eps .json "
         ".txt) or "
         "--format",
         [](auto, auto value, Options& o) { o.outputPath = std::string(value); return std::string(); }},
        {"--format", "", "F", G::Output,
         "png, svg, bmp, pdf, eps, rows, json or terminal; without -o the default is terminal on a terminal, rows "
         "otherwise",
         [](auto name, auto value, Options& o) {
             // While this field stays unset, the run goes by the output file's extension, or by
             // whether standard output is a terminal.
             return SetParsed(name, value, ParseFormat, o.format, "png, svg, bmp, pdf, eps, rows, json or terminal");
         }},
        {"--module-width", "", "N", G::Output,
         "PNG, SVG: pixels per module (default " + std::to_string(defaults.moduleWidth) + ")",
         [](auto name, auto value, Options& o) { return SetWhole(name, value, 1, kMaxModulePixels, o.moduleWidth); }},
        {"--row-height", "", "N", G::Output,
         "PNG, SVG: row height in modules (default " + std::to_string(defaults.rowHeight) + ", --micro 2)",
         [](auto name, auto value, Options& o) {
             // Records that a height was asked for, which the value cannot show when it equals the
             // default. Setting it before the check does no harm, since a refused value ends the
             // run.
             o.rowHeightGiven = true;
             return SetWhole(name, value, 1, kMaxRowModules, o.rowHeight);
         }},
        {"--quiet-zone", "", "N", G::Output,
         "PNG, SVG: quiet zone in modules (default " + std::to_string(defaults.quietZone) + ")",
         [](auto name, auto value, Options& o) { return SetWhole(name, value, 0, kMaxQuietModules, o.quietZone); }},
        {"--margin", "", "N", G::Output,
         "BMP: quiet zone in pixels, 0 or more (default " + std::to_string(defaults.margin) +
             "); 2 x 4 pixels a module",
         [](auto name, auto value, Options& o) { return SetWhole(name, value, 0, kAny, o.margin); }},
        {"--depth", "", "N", G::Output,
         "BMP: bits per pixel of the display, 1 4 8 16 24 32 (default " + std::to_string(defaults.depth) + ")",
         [](auto name, auto value, Options& o) {
             // Two checks in turn: 33 fails the range, while 12 passes it and is refused by
             // IsDisplayDepth. The local keeps such a 12 out of the options.
             int depth = o.depth;
             std::string error = SetWhole(name, value, 1, 32, depth);
             if (!error.empty()) return error;
             if (!IsDisplayDepth(depth)) return Takes(name, "1, 4, 8, 16, 24 or 32");
             o.depth = depth;
             return std::string();
         }},
        {"--bar-color", "", "RRGGBB", G::Output, "colour of the bars (default " + Hex(defaults.bar) + ")",
         [](auto name, auto value, Options& o) {
             o.barColourGiven = true;
             return SetParsed(name, value, ParseColour, o.bar, "a colour as RRGGBB", Echo::WithValue);
         }},
        {"--space-color", "", "RRGGBB", G::Output,
         "colour of the spaces and, in PNG and SVG, the quiet zone (default " + Hex(defaults.space) +
             "); BMP quiet zones are always white",
         [](auto name, auto value, Options& o) {
             o.spaceColourGiven = true;
             return SetParsed(name, value, ParseColour, o.space, "a colour as RRGGBB", Echo::WithValue);
         }},
    };
}

// A length with its unit, above 0 and at most `mostMm`, into `target` (mm).
std::string SetLength(std::string_view name, std::string_view value, double mostMm, std::optional<double>& target) {
    // The length comes back in millimetres, so one limit serves all three units: 1in is compared
    // as 25.4. The limit itself is allowed. What ParseLength refuses gets the first message, a
    // length over the limit the second.
    const auto mm = ParseLength(value);
    if (!mm) return Takes(name, "a length above 0 with its unit: mm, mil or in, e.g. 0.33mm") + ValueShown(value);
    if (*mm > mostMm) return Takes(name, "at most " + Figure(mostMm) + "mm") + ValueShown(value);
    target = *mm;
    return "";
}

// The options of printing: physical size, print colours, ink spread, rotation.
std::vector<OptionRow> PrintRows(const Options& defaults) {
    return {
        {"--xdim", "", "LENGTH", G::Print,
         "the printed width of a module (X-dimension) as 0.33mm, 10mil or 0.01in, at most " +
             Figure(kMaxXDimensionMm) + "mm: PNG and BMP draw it as whole pixels at --dpi, PDF, EPS and SVG at "
             "exactly that size",
         [](auto name, auto value, Options& o) { return SetLength(name, value, kMaxXDimensionMm, o.xDimension); }},
        {"--dpi", "", "N", G::Print,
         "the printer's resolution in dots per inch, 1 to " + std::to_string(kMaxDpi) + " (default " +
             std::to_string(defaults.dpi) + "); PNG and BMP record it, and without --xdim PDF and EPS print a "
             "pixel as 1/N inch",
         [](auto name, auto value, Options& o) { return SetWhole(name, value, 1, kMaxDpi, o.dpi); }},
        {"--bar-cmyk", "", "CMYK", G::Print,
         "the bars in device CMYK as C,M,Y,K, each ink 0 to 100 per cent; PDF and EPS write it as it is, PNG, SVG and BMP "
         "as R = 255 x (1 - C) x (1 - K), G and B likewise from M and Y",
         [](auto name, auto value, Options& o) {
             return SetParsed(name, value, ParseCmyk, o.barCmyk, "four percentages 0 to 100 as C,M,Y,K",
                              Echo::WithValue);
         }},
        {"--space-cmyk", "", "CMYK", G::Print,
         "the spaces and quiet zone in device CMYK; without it (or --space-color) PDF and EPS leave them "
         "unpainted",
         [](auto name, auto value, Options& o) {
             return SetParsed(name, value, ParseCmyk, o.spaceCmyk, "four percentages 0 to 100 as C,M,Y,K",
                              Echo::WithValue);
         }},
        {"--ink-spread", "", "AMOUNT", G::Print,
         "draw every bar narrower by AMOUNT against ink gain: pixels as a number (PNG, BMP; 1/--dpi inch in "
         "PDF, EPS, SVG), or a length as 0.05mm or 1mil; it must leave every bar some width",
         [](auto name, auto value, Options& o) {
             // A plain number is tried first and means pixels; only what ParseAmount refuses is
             // read as a length. Each branch clears the other field, so the last --ink-spread
             // counts alone: 2 followed by 0.05mm leaves 0 pixels and 0.05 mm.
             if (const auto pixels = ParseAmount(value)) {
                 o.inkSpreadPixels = *pixels;
                 o.inkSpreadMm = 0;
                 return std::string();
             }
             std::optional<double> mm;
             // SetLength's own message is dropped because it speaks of lengths only; the one
             // returned below names both forms.
             if (SetLength(name, value, kMaxXDimensionMm, mm).empty()) {
                 o.inkSpreadMm = *mm;
                 o.inkSpreadPixels = 0;
                 return std::string();
             }
             return Takes(name, "pixels as a number, or a length as 0.05mm, 1mil or 0.002in") + ValueShown(value);
         }},
        {"--rotate", "", "DEGREES", G::Print, "turn the symbol clockwise: 0 (default), 90, 180 or 270",
         [](auto name, auto value, Options& o) {
             const auto degrees = ParseWhole(value);
             // Exactly these four are taken: 360 and -90 are refused, not reduced to 0 and 270.
             if (!degrees || (*degrees != 0 && *degrees != 90 && *degrees != 180 && *degrees != 270)) {
                 return Takes(name, "0, 90, 180 or 270") + ValueShown(value);
             }
             o.rotation = *degrees;
             return std::string();
         }},
    };
}

// The options of a batch of symbols.
std::vector<OptionRow> BatchRows() {
    // --batch only stores its path here. The run turns to the batch once parsing is done, before
    // any single input is read, and refuses it together with --macro or a series field in
    // whichever order they were typed.
    return {
        {"--batch", "", "FILE", G::Batch,
         "one symbol per record of FILE ('-' standard input), each written to the -o pattern: {n} is the record's "
         "number, {n:5} the same zero-padded to 5 digits, {name} a JSON line's \"name\"; e.g. -o "
         "'label-{n:4}.png'",
         [](auto, auto value, Options& o) { o.batchPath = std::string(value); return std::string(); }},
        {"--batch-format", "", "F", G::Batch,
         "lines (default): a record a line; nul: records ended by NUL bytes, for binary data; jsonl: a JSON "
         "object a line with \"data\" or \"hex\", and optionally " + JsonKeyList(),
         [](auto name, auto value, Options& o) {
             return SetParsed(name, value, ParseBatchFormat, o.batchFormat, "lines, nul or jsonl");
         }},
        {"--jobs", "", "N", G::Batch, "encode and write on N threads (default: the processors)",
         [](auto name, auto value, Options& o) { return SetWhole(name, value, 1, kMaxJobs, o.jobs); }},
        {"--no-clobber", "", "", G::Output,
         "never replace an existing file: its output fails (in a batch, that record; the others go on)",
         [](auto, auto, Options& o) { o.noClobber = true; return std::string(); }},
        {"--force", "", "", G::Batch,
         "write bar and space colours that are too alike to scan (symbol contrast below " +
             Figure(kMinSymbolContrast) + "), which are refused otherwise",
         [](auto, auto, Options& o) { o.force = true; return std::string(); }},
    };
}

// The options of a Macro PDF417 series.
std::vector<OptionRow> MacroRows() {
    // Every row but --macro itself is in the MacroField group. The parser notes the use of such a
    // row, and the run then refuses it if --macro is absent. A new option that makes sense only in
    // a series needs that group too.
    return {
        {"--macro", "", "", G::Macro,
         "cut the data into the fewest symbols that fit the symbol options; the input may then be any size; "
         "each symbol takes the output and print options",
         [](auto, auto, Options& o) { o.macro = true; return std::string(); }},
        {"--segments", "", "N", G::MacroField,
         "exactly N segments of about equal size (" + Range(1, kMaxMacroSegments) + ")",
         [](auto name, auto value, Options& o) {
             return SetWhole(name, value, 1, kMaxMacroSegments, o.series.segments);
         }},
        {"--segment-size", "", "B", G::MacroField, "segments of at most B bytes",
         [](auto name, auto value, Options& o) {
             // SetWhole writes an int but the field is a std::size_t, hence the local. The lower
             // bound of 1 keeps the cast from turning a negative number into a huge one.
             int size = 0;
             const std::string error = SetWhole(name, value, 1, kAny, size);
             if (error.empty()) o.series.segmentSize = static_cast<std::size_t>(size);
             return error;
         }},
        {"--file-id", "", "ID", G::MacroField,
         "auto (from the content, default), random, or codewords " + Range(0, kMaxFileIdCodeword) + " as N,N,...",
         [](auto, auto value, Options& o) { o.fileId = std::string(value); return std::string(); }},
        {"--file-name", "", "TEXT", G::MacroField, "the file name field",
         [](auto, auto value, Options& o) { o.series.fileName = std::string(value); return std::string(); }},
        {"--segment-count", "", "on|off", G::MacroField, "the segment count field (default on)",
         [](auto name, auto value, Options& o) {
             // The count field is on by default, so the option takes a word: a bare flag like
             // --checksum could only switch it on.
             return SetParsed(name, value, ParseOnOff, o.series.segmentCount, "on or off", Echo::WithValue);
         }},
        {"--timestamp", "", "T", G::MacroField,
         "the time stamp field: now, seconds since 1970-01-01 UTC, or YYYY-MM-DDTHH:MM:SSZ",
         [](auto name, auto value, Options& o) {
             return SetParsed(name, value, ParseTimeStamp, o.series.timeStamp,
                              "now, seconds since 1970 (0 or more) or YYYY-MM-DDTHH:MM:SSZ", Echo::WithValue);
         }},
        {"--sender", "", "TEXT", G::MacroField, "the sender field",
         [](auto, auto value, Options& o) { o.series.sender = std::string(value); return std::string(); }},
        {"--addressee", "", "TEXT", G::MacroField,
         "the addressee field. Text fields take printable ASCII, tab, CR and LF only.",
         [](auto, auto value, Options& o) { o.series.addressee = std::string(value); return std::string(); }},
        {"--file-size", "", "", G::MacroField, "the file size field (the input's size in bytes)",
         [](auto, auto, Options& o) { o.series.fileSize = true; return std::string(); }},
        {"--checksum", "", "", G::MacroField, "the checksum field (CRC-16 of the whole input)",
         [](auto, auto, Options& o) { o.series.checksum = true; return std::string(); }},
        {"--single-file", "", "", G::MacroField,
         "SVG or JSON: every segment in one file; otherwise -o label.png writes label-1.png ... label-N.png, "
         "numbers as wide as N (label-001.png for 100 to 999 segments); PNG, BMP, PDF and EPS files hold one "
         "symbol each",
         [](auto, auto, Options& o) { o.singleFile = true; return std::string(); }},
    };
}

// The options of help and version.
std::vector<OptionRow> GeneralRows() {
    // These setters only raise a flag and parsing goes on, so a wrong option anywhere on the line
    // is reported instead of the help. With both flags set, the help wins.
    return {
        {"--help", "-h", "", G::General, "this text",
         [](auto, auto, Options& o) { o.help = true; return std::string(); }},
        {"--version", "", "", G::General, "the tool's name and version",
         [](auto, auto, Options& o) { o.version = true; return std::string(); }},
    };
}

// Every option, in the order of the help; the defaults shown are those of
// a default Options.
std::vector<OptionRow> MakeTable() {
    const Options defaults;
    std::vector<OptionRow> table;
    // The elements of a braced list are const, so `group` is a copy of each, from which the rows
    // can then be moved.
    for (std::vector<OptionRow> group : {InputRows(), SymbolRows(defaults), OutputRows(defaults),
                                         PrintRows(defaults), BatchRows(),
                                         MacroRows(), GeneralRows()}) {
        for (OptionRow& row : group) table.push_back(std::move(row));
    }
    return table;
}

// The help's column of explanations, and its width.
constexpr std::size_t kHelpIndent = 23;
// Counts the indent as well, which leaves 80 - 23 = 57 characters a line for the explanation.
constexpr std::size_t kHelpWidth = 80;

// The help's heading of a group; the fields of a series stand under Macro's,
// and the general options under none.
std::string_view HeadingOf(OptionGroup group) {
    // Macro and MacroField share one text, so UsageText sees no change between them and writes no
    // second heading. A new group without a case here would get no heading.
    switch (group) {
        case G::Input: return "Input";
        case G::Symbol: return "Symbol";
        case G::Output: return "Output";
        case G::Print: return "Print";
        case G::Batch: return "Batch";
        case G::Macro:
        case G::MacroField: return "Macro PDF417 (data of any size as a numbered series of symbols)";
        case G::General: break;
    }
    return "";
}

// "  --input FILE, -i" then the help, its words wrapped into the column.
std::string HelpLines(const OptionRow& row) {
    std::string line = "  ";
    line.append(row.name);
    if (!row.argument.empty()) line.append(" ").append(row.argument);
    if (!row.shortName.empty()) line.append(", ").append(row.shortName);
    // Pads the names up to the column: "  --input FILE, -i" has 18 characters and gets 5 spaces.
    // Names that already fill it get two spaces and push their explanation to the right: "
    // --segment-count on|off" has 24 characters, so its text starts after 26.
    line += line.size() < kHelpIndent ? std::string(kHelpIndent - line.size(), ' ') : "  ";
    std::string text;
    bool lineStarted = false;
    // Takes one word at a time, up to the next space or the end of the text. The last word leaves
    // `start` past the end, which stops the loop; an empty help text skips it, and the names still
    // come out.
    for (std::size_t start = 0; start < row.help.size();) {
        std::size_t end = row.help.find(' ', start);
        if (end == std::string::npos) end = row.help.size();
        const std::string_view word = std::string_view(row.help).substr(start, end - start);
        // The 1 is the space before the word, so a line may be exactly 80 characters long. Nothing
        // is wrapped until a word is on the line: one wider than the column runs over instead of
        // leaving a blank line behind.
        if (lineStarted && line.size() + 1 + word.size() > kHelpWidth) {
            text += line + "\n";
            line = std::string(kHelpIndent, ' ');
            lineStarted = false;
        }
        if (lineStarted) line += ' ';
        line += word;
        lineStarted = true;
        start = end + 1;
    }
    return text + line + "\n";
}

std::string IntroductionText() {
    // Integer division rounds down to a full hundred, so 1108 would be shown as 1100 and the text
    // never promises more than the limit.
    auto about = [](std::size_t most) { return std::to_string(most / 100 * 100); };
    return "usage: pdf417 [OPTIONS] [TEXT]\n"
           "\n"
           "Encodes TEXT as a PDF417 symbol. Without TEXT, --hex or --input, or with TEXT\n"
           "'-', the data is read from standard input, byte for byte; any byte value,\n"
           "NUL included, is data. A symbol holds up to about " +
           about(kMaxBytes) + " bytes, " + about(kMaxTextCharacters) + " letters\nor " + about(kMaxDigits) +
           " digits.\n\n";
}

// Kept by hand: an option renamed in the table has to be changed here as well. The newlines at
// both ends set the examples off from the options above and the exit statuses below.
constexpr char kExamples[] =
    "\n"
    "Examples\n"
    "  pdf417 'Hello, World!'                       preview on the terminal\n"
    "  pdf417 -o label.png --module-width 4 < label.txt\n"
    "  pdf417 --truncated --level 4 -o small.svg 'PO-80184/89'\n"
    "  pdf417 --input data.bin --format json\n"
    "  pdf417 --xdim 0.254mm --dpi 600 -o label.png 'PO-80184/89'\n"
    "  pdf417 --xdim 10mil --bar-cmyk 0,0,0,100 -o label.pdf < label.txt\n"
    "  pdf417 --micro --columns 2 -o item.png 'LOT:A17-3'\n"
    "  pdf417 --macro --file-name report.pdf --checksum -i report.pdf -o report.png\n"
    "\n";

std::string ExitStatusText() {
    // The statuses are written out as digits and have to agree with the kExit constants that the
    // run returns.
    return "Exit status: 0 written; 1 the symbol could not be built (the text is too long\n"
           "for a symbol or for the columns given); 2 bad usage, an unreadable input or an\n"
           "unwritable output. A batch goes on past records that fail, reports each with\n"
           "its line (or record) number and exits with the worst status. With --macro, 1\n"
           "also when the data needs more than " +
           std::to_string(kMaxMacroSegments) + " symbols; nothing is written then.\n";
}

}  // namespace

std::span<const OptionRow> OptionTable() {
    // Built on the first call, once even if several threads make it together, and not changed
    // after that. The span and the pointers that FindOption hands out therefore stay valid while
    // the program runs.
    static const std::vector<OptionRow> table = MakeTable();
    return table;
}

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : OptionTable()) {
        // Names have to match in full, dashes included; there are no abbreviations. The test for
        // an empty short name keeps an empty `name` from matching a row that has none. The first
        // match wins, so a name used twice would hide the later row.
        if (row.name == name || (!row.shortName.empty() && row.shortName == name)) return &row;
    }
    return nullptr;
}

std::string SetInput(Options& options, std::optional<std::string> text, std::optional<std::string> path) {
    // Asks whether a value is held, not whether it is empty, so an empty text counts as given.
    // Callers pass one of the two and std::nullopt for the other. The first input stays on an
    // error: Hello World without quotes fails at World.
    if (options.text || options.inputPath) return "more than one input given";
    options.text = std::move(text);
    options.inputPath = std::move(path);
    return "";
}

std::string UsageText() {
    std::string text = IntroductionText();
    std::string_view heading;
    for (const OptionRow& row : OptionTable()) {
        // Writes a heading wherever it differs from the row before. The general rows have an empty
        // one, so they follow the series' options without a line of their own.
        if (HeadingOf(row.group) != heading) {
            heading = HeadingOf(row.group);
            if (!heading.empty()) text += std::string(heading) + "\n";
        }
        text += HelpLines(row);
    }
    return text + kExamples + ExitStatusText();
}

}  // namespace pdf417::cli
