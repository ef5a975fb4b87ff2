#include "macro_output.h"

#include "console.h"
#include "files.h"
#include "series_files.h"
#include "stale_temporaries.h"
#include "symbol_job.h"

#include <pdf417/macro.hpp>
#include <pdf417/render.hpp>

#include <pdf417/limits.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace pdf417::cli {

namespace {

// Where text compaction cannot write `text`, or nothing.
std::optional<std::size_t> FirstNonText(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!((c >= 32 && c <= 126) || c == '\t' || c == '\n' || c == '\r')) return i;
    }
    return std::nullopt;
}

// The file ID: empty for "auto", three random codewords, or the list given.
std::optional<std::vector<std::uint16_t>> ParseFileId(const std::string& text) {
    if (text == "auto") return std::vector<std::uint16_t>{};
    if (text == "random") {
        std::random_device device;
        std::uniform_int_distribution<int> codeword(0, kMaxFileIdCodeword);
        return std::vector<std::uint16_t>{static_cast<std::uint16_t>(codeword(device)),
                                          static_cast<std::uint16_t>(codeword(device)),
                                          static_cast<std::uint16_t>(codeword(device))};
    }
    std::vector<std::uint16_t> id;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = -1;
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || ptr != part.data() + part.size() || value < 0 || value > kMaxFileIdCodeword) {
            return std::nullopt;
        }
        id.push_back(static_cast<std::uint16_t>(value));
        if (comma == std::string::npos) return id;
        start = comma + 1;
    }
}

// Why the macro options cannot be used, or an empty string.
std::string MacroOptionsOf(const Options& options, MacroOptions& macro) {
    macro = options.series;
    if (macro.segments > 0 && macro.segmentSize > 0) {
        return "--segments and --segment-size each say how the data is cut: give one of them";
    }
    if (options.fileId) {
        const auto id = ParseFileId(*options.fileId);
        if (!id) {
            return "--file-id takes auto, random or codewords 0 to " + std::to_string(kMaxFileIdCodeword) +
                   " as N,N,..., not '" + *options.fileId + "'";
        }
        macro.fileId = *id;
    }
    const std::pair<const char*, const std::optional<std::string>*> texts[] = {
        {"--file-name", &macro.fileName}, {"--sender", &macro.sender}, {"--addressee", &macro.addressee}};
    for (const auto& [name, text] : texts) {
        if (!*text) continue;
        if (const auto at = FirstNonText(**text)) {
            return std::string(name) + " has byte " + std::to_string(static_cast<unsigned char>((**text)[*at])) +
                   " at position " + std::to_string(*at + 1) +
                   ", which a text field cannot hold: printable ASCII, tab, CR and LF only";
        }
    }
    return "";
}

// The size of a document's drawing, from its viewBox="0 0 W H", in its
// user units: modules with --xdim, else pixels; turned with the symbol.
std::pair<long long, long long> ViewBoxSize(const std::string& document) {
    constexpr std::string_view kViewBox = "viewBox=\"0 0 ";
    const std::size_t at = document.find(kViewBox);
    if (at == std::string::npos) return {0, 0};
    const char* end = document.data() + document.size();
    long long width = 0;
    long long height = 0;
    const auto across = std::from_chars(document.data() + at + kViewBox.size(), end, width);
    std::from_chars(across.ptr + 1, end, height);
    return {width, height};
}

// Sets attribute `name` of the document's first tag to `value`.
void SetAttribute(std::string& document, std::string_view name, const std::string& value) {
    std::string key = " ";
    key.append(name).append("=\"");
    const std::size_t tagEnd = document.find('>');
    const std::size_t at = document.find(key);
    if (at == std::string::npos || at > tagEnd) {
        document.insert(tagEnd, key + value + "\"");
        return;
    }
    const std::size_t start = at + key.size();
    document.replace(start, document.find('"', start) - start, value);
}

// The outer document's width and height: in mm as each segment's own SVG
// writes them (to a ten-thousandth) where a unit is `mmPerUnit`, else in
// pixels.
std::string SizeAttributes(long long width, long long height, double mmPerUnit) {
    if (mmPerUnit <= 0) return "width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    char text[96];
    std::snprintf(text, sizeof text, "width=\"%.4fmm\" height=\"%.4fmm\"", static_cast<double>(width) * mmPerUnit,
                  static_cast<double>(height) * mmPerUnit);
    return text;
}

// Every segment in one SVG document, one under the other. Each segment's
// document is nested at its viewBox's size in the outer one's units, and the
// outer viewBox covers them all.
std::string CombinedSvg(const std::vector<std::string>& documents, double mmPerUnit) {
    long long width = 0;
    long long height = 0;
    std::string body;
    for (const std::string& whole : documents) {
        std::string document = whole.substr(whole.find("<svg "));
        const auto [w, h] = ViewBoxSize(document);
        SetAttribute(document, "width", std::to_string(w));
        SetAttribute(document, "height", std::to_string(h));
        document.insert(5, "y=\"" + std::to_string(height) + "\" ");
        body += document;
        width = std::max(width, w);
        height += h;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" " +
           SizeAttributes(width, height, mmPerUnit) + " viewBox=\"0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "\">\n" + body + "</svg>\n";
}

std::string CombinedJson(const std::vector<std::string>& objects) {
    std::string out = "{\"segmentCount\": " + std::to_string(objects.size()) + ", \"segments\": [\n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::string object = objects[i];
        while (!object.empty() && object.back() == '\n') object.pop_back();
        out += object + (i + 1 < objects.size() ? ",\n" : "\n");
    }
    return out + "]}\n";
}

// Each symbol's output, as a single symbol's with the same options; the
// run's status where an image cannot be made.
std::optional<int> MakeContents(const std::vector<Symbol>& symbols, Format format, const Options& options,
                                std::vector<std::string>& contents) {
    contents.reserve(symbols.size());
    for (const Symbol& symbol : symbols) {
        std::string content;
        if (std::string error; !SymbolContent(symbol, format, options, "", content, error)) {
            return Fail(kExitUsage, error);
        }
        contents.push_back(std::move(content));
    }
    return std::nullopt;
}

// The files to write, each a path and its content: every symbol in one
// output (SVG and JSON combined, rows one after the other), or a numbered
// file for each.
std::vector<std::pair<std::string, std::string>> OutputsOf(std::vector<std::string> contents,
                                                           Format format, double mmPerUnit,
                                                           const std::string& destination, bool oneOutput) {
    std::vector<std::pair<std::string, std::string>> outputs;
    const int count = static_cast<int>(contents.size());
    if (oneOutput && count > 1) {
        std::string joined;
        if (format == Format::Svg) {
            joined = CombinedSvg(contents, mmPerUnit);
        } else if (format == Format::Json) {
            joined = CombinedJson(contents);
        } else {
            for (int i = 0; i < count; ++i) joined += (i ? "\n" : "") + contents[static_cast<std::size_t>(i)];
        }
        outputs.emplace_back(destination, std::move(joined));
    } else if (oneOutput) {
        outputs.emplace_back(destination, format == Format::Json ? CombinedJson(contents) : contents[0]);
    } else {
        for (int i = 0; i < count; ++i) {
            outputs.emplace_back(NumberedPath(destination, i, count), std::move(contents[static_cast<std::size_t>(i)]));
        }
    }
    return outputs;
}

// Why a series that does not fit its symbols fails: a field of the control
// block too long for any symbol, or the columns and rows given too few.
// Each field is tried alone with one byte of data at the lowest level and
// no shape given; the first that cannot fit so is named.
std::string WhyNothingFits(const Options& options, const pdf417::Options& symbolOptions, const MacroOptions& macro) {
    const std::string room = "more than a symbol's " + std::to_string(kMaxCodewords) +
                             " codewords hold beside the rest of the control block and one byte of data";
    pdf417::Options loosest;
    loosest.level = 0;
    const auto fits = [&](const MacroOptions& fields) { return bool(EncodeMacro(std::string_view("x"), loosest, fields)); };
    MacroOptions field;
    field.segmentCount = macro.segmentCount;
    field.fileId = macro.fileId;
    if (!fits(field)) return "--file-id has " + std::to_string(macro.fileId.size()) + " codewords, " + room;
    field.fileId.clear();
    const std::pair<const char*, const std::optional<std::string>*> texts[] = {
        {"--file-name", &macro.fileName}, {"--sender", &macro.sender}, {"--addressee", &macro.addressee}};
    for (const auto& [name, text] : texts) {
        if (!*text) continue;
        MacroOptions alone = field;
        alone.fileName = *text;
        if (!fits(alone)) {
            return std::string(name) + " has " + std::to_string((*text)->size()) + " characters, " + room;
        }
    }
    // One byte is one segment however the data is cut.
    MacroOptions uncut = macro;
    uncut.segments = 0;
    uncut.segmentSize = 0;
    if (!fits(uncut)) return "the Macro fields together take " + room;
    if (!EncodeMacro(std::string_view("x"), symbolOptions, uncut)) {
        std::string shape;
        if (options.symbol.columns > 0) shape += "--columns " + std::to_string(options.symbol.columns);
        if (options.symbol.rows > 0) {
            shape += std::string(shape.empty() ? "" : " and ") + "--rows " + std::to_string(options.symbol.rows);
        }
        if (shape.empty()) return "";
        const std::string level = symbolOptions.level >= 0 ? " at level " + std::to_string(symbolOptions.level) : "";
        return shape + ": too few columns and rows for a segment" + level +
               " (not even one byte and the control block fit); give more columns or rows, or a lower --level";
    }
    if (macro.segments > 0) {
        return "--segments " + std::to_string(macro.segments) +
               " makes segments too large for a symbol of the options given; give more segments";
    }
    if (macro.segmentSize > 0) {
        return "--segment-size " + std::to_string(macro.segmentSize) +
               " makes segments too large for a symbol of the options given; give a smaller size";
    }
    return "";
}

// The run's status and message where the series could not be encoded.
std::optional<int> SeriesFailure(Status status, const Options& options, const pdf417::Options& symbolOptions,
                                 const MacroOptions& macro, const std::string& data) {
    if (status == Status::Ok) return std::nullopt;
    if (status == Status::TooManySegments) {
        return Fail(kExitNotBuilt, "error: the data (" + std::to_string(data.size()) +
                                       " bytes) needs more than " + std::to_string(kMaxMacroSegments) +
                                       " symbols, the most a series can number; nothing was written");
    }
    if (status == Status::InvalidArgument && options.series.segments > 0) {
        return Fail(kExitUsage, "--segments " + std::to_string(options.series.segments) +
                                    " needs at least as many bytes of data; there are " + std::to_string(data.size()));
    }
    if (status == Status::InputTooLong || status == Status::ShapeTooSmall) {
        if (const std::string why = WhyNothingFits(options, symbolOptions, macro); !why.empty()) {
            return Fail(kExitUsage, why);
        }
    }
    return Fail(kExitNotBuilt, std::string("error: ") + Describe(status));
}

// Encodes the series; the run's status where it cannot be.
std::optional<int> EncodeSeries(const Options& options, const pdf417::Options& symbolOptions, const MacroOptions& macro,
                                const std::string& data, MacroResult& result) {
    result = EncodeMacro(data, symbolOptions, macro);
    return SeriesFailure(result.status, options, symbolOptions, macro, data);
}

// The numbered names of a series: the -o name's stem and extension.
struct NumberedName {
    std::string stem;       // "label-"
    std::string extension;  // ".png"
};

// A segment of an older series of the same name: the stem, digits, the
// extension.
bool IsOlderSegment(const std::string& name, const void* context) {
    const auto& numbered = *static_cast<const NumberedName*>(context);
    const std::size_t fixed = numbered.stem.size() + numbered.extension.size();
    if (name.size() <= fixed || name.compare(0, numbered.stem.size(), numbered.stem) != 0 ||
        name.compare(name.size() - numbered.extension.size(), std::string::npos, numbered.extension) != 0) {
        return false;
    }
    const std::string digits = name.substr(numbered.stem.size(), name.size() - fixed);
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

// Whether `path` is a stream rather than a file of a folder: "-", a path
// under /dev or /proc, or one that is (or resolves to) anything but a
// regular file or a new name in a real folder. A series to a stream is one
// output; numbered files are never made beside it.
bool IsStream(const std::string& path) {
    const auto under = [](const std::string& p, const char* root) {
        return p.rfind(root, 0) == 0 && (p.size() == std::strlen(root) || p[std::strlen(root)] == '/');
    };
    if (path == "-" || under(path, "/dev") || under(path, "/proc")) return true;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return !S_ISREG(info.st_mode);
    // A new name (or a dangling link's target): a stream where its folder
    // resolves into /dev or /proc.
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    std::string named = path;
    if (length > 0) {
        named.assign(target, static_cast<std::size_t>(length));
        if (named[0] != '/' && path.find('/') != std::string::npos) named = path.substr(0, path.rfind('/') + 1) + named;
    }
    const std::size_t slash = named.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : named.substr(0, slash);
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) == nullptr) return false;
    return under(resolved, "/dev") || under(resolved, "/proc");
}

}  // namespace

std::string NumberedPath(const std::string& path, int index, int count) {
    const std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot == (slash == std::string::npos ? 0 : slash + 1)) {
        dot = path.size();
    }
    const std::string number = std::to_string(index + 1);
    const std::size_t width = std::to_string(count).size();
    return path.substr(0, dot) + "-" + std::string(width - number.size(), '0') + number + path.substr(dot);
}

namespace {

// One segment's output in the series' format; false with the run's status
// where an image cannot be made.
bool SegmentContent(const Symbol& symbol, Format format, const Options& options, std::string& content,
                    int& status) {
    std::vector<std::string> one;
    const std::vector<Symbol> symbols = {symbol};
    if (const std::optional<int> ended = MakeContents(symbols, format, options, one)) {
        status = *ended;
        return false;
    }
    content = std::move(one[0]);
    return true;
}

// The piece of the one output that segment `index` of `count` adds: the JSON
// document {"segmentCount": N, "segments": [...]} a segment at a time, rows
// one after the other with an empty line between.
std::string OnePiece(std::string content, Format format, int index, int count) {
    if (format != Format::Json) return (index > 0 ? "\n" : "") + content;
    while (!content.empty() && content.back() == '\n') content.pop_back();
    std::string piece = index == 0 ? "{\"segmentCount\": " + std::to_string(count) + ", \"segments\": [\n" : "";
    piece += content + (index + 1 < count ? ",\n" : "\n");
    if (index + 1 == count) piece += "]}\n";
    return piece;
}

// SVG in one output needs every symbol's size for its header: built in
// memory, then written.
int RunCombinedSvg(const Options& options, const pdf417::Options& symbolOptions, const MacroOptions& macro,
                   const std::string& data, const std::string& destination) {
    MacroResult result;
    if (const std::optional<int> ended = EncodeSeries(options, symbolOptions, macro, data, result)) return *ended;
    std::vector<std::string> contents;
    if (const std::optional<int> ended = MakeContents(result.symbols, Format::Svg, options, contents)) return *ended;
    // With --xdim the SVG's units are modules, sized in mm (FormatStyle).
    const double mmPerUnit = options.xDimension.value_or(0);
    const auto outputs = OutputsOf(std::move(contents), Format::Svg, mmPerUnit, destination, true);
    for (const auto& [path, content] : outputs) {
        if (const std::string reason = WriteOutput(path, content, {.keepExisting = options.noClobber});
            !reason.empty()) {
            return Fail(kExitUsage, "cannot write " + (path == "-" ? std::string("standard output") : path) + ": " +
                                        reason);
        }
    }
    return kExitWritten;
}

}  // namespace

int RunMacro(const Options& options, const pdf417::Options& symbolOptions, const std::string& data, Format format,
             bool toStdout) {
    MacroOptions macro;
    if (const std::string error = MacroOptionsOf(options, macro); !error.empty()) return UsageError(error);
    const bool oneFileEach =
        format == Format::Png || format == Format::Bmp || format == Format::Pdf || format == Format::Eps;
    if (options.singleFile && oneFileEach) {
        return Fail(kExitUsage,
                    "--single-file writes SVG, JSON or rows; PNG, BMP, PDF and EPS files hold one symbol each");
    }
    const std::string destination = options.outputPath.value_or("-");
    const bool toStream = toStdout || IsStream(destination);
    const bool oneOutput = toStream || options.singleFile;
    if (oneOutput && format == Format::Svg) return RunCombinedSvg(options, symbolOptions, macro, data, destination);

    // Segment by segment: each encoded, written and let go before the next.
    // Files go through a temporary folder and are put in place only when
    // every one is written; a stream gets each piece as it comes.
    const std::string shown = destination == "-" ? std::string("standard output") : destination;
    if (!toStream) RemoveStaleTemporaries(destination);
    SeriesFiles files;
    std::optional<int> failed;
    const auto each = [&](const Symbol& symbol, int index, int count) {
        if (index == 0 && toStream && count > 1 && oneFileEach) {
            failed = Fail(kExitUsage, "the data needs " + std::to_string(count) + " symbols; " + shown +
                                          " is a stream, which takes one PNG, BMP, PDF or EPS symbol, and numbered "
                                          "files are never made beside it: give -o FILE in a folder, or --format "
                                          "json, svg or rows");
            return false;
        }
        if (index == 0 && !toStream) {
            if (const std::string reason = files.Begin(destination); !reason.empty()) {
                failed = Fail(kExitUsage, "cannot write " + shown + ": " + reason);
                return false;
            }
        }
        std::string content;
        if (int status = 0; !SegmentContent(symbol, format, options, content, status)) {
            failed = status;
            return false;
        }
        const std::string path = oneOutput ? destination : NumberedPath(destination, index, count);
        if (oneOutput) content = OnePiece(std::move(content), format, index, count);
        const std::string reason = toStream ? WriteOutput(path, content, {}) : files.Append(path, content);
        if (!reason.empty()) {
            failed = Fail(kExitUsage, "cannot write " + (path == "-" ? std::string("standard output") : path) + ": " +
                                          reason);
            return false;
        }
        return true;
    };
    const Status status = EncodeMacroEach(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()),
                                          symbolOptions, macro, each);
    if (failed) return *failed;
    if (const std::optional<int> ended = SeriesFailure(status, options, symbolOptions, macro, data)) return *ended;
    if (toStream) return kExitWritten;
    // Older segments of the same name beyond the new series are removed once
    // it is in place.
    const std::string name = destination.substr(destination.rfind('/') == std::string::npos ? 0 : destination.rfind('/') + 1);
    const std::string first = NumberedPath(name, 0, 1);
    const NumberedName numbered = {first.substr(0, first.rfind("-1") + 1), first.substr(first.rfind("-1") + 2)};
    // --no-clobber removes nothing that exists.
    const bool replacesOlder = !oneOutput && !options.noClobber;
    if (const std::string reason = files.Commit(options.noClobber, replacesOlder ? IsOlderSegment : nullptr, &numbered);
        !reason.empty()) {
        return Fail(kExitUsage, "cannot write " + reason);
    }
    return kExitWritten;
}

}  // namespace pdf417::cli
