#include "macro_output.h"

#include "console.h"
#include "files.h"
#include "output.h"

#include <pdf417/macro.hpp>
#include <pdf417/render.hpp>

#include <charconv>
#include <optional>
#include <random>
#include <vector>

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

// Every segment in one SVG document, one under the other.
std::string CombinedSvg(const std::vector<std::string>& documents, const std::vector<Symbol>& symbols,
                        const Style& style) {
    long long width = 0;
    long long height = 0;
    std::string body;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const long long w = static_cast<long long>(symbols[i].width()) * style.moduleWidth + 2LL * style.quietZone;
        const long long h = static_cast<long long>(symbols[i].rows()) * style.rowHeight + 2LL * style.quietZone;
        std::string document = documents[i];
        const std::size_t open = document.find("<svg ");
        document = document.substr(open);
        document.insert(5, "y=\"" + std::to_string(height) + "\" ");
        body += document;
        width = std::max(width, w);
        height += h;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
           "width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
           std::to_string(width) + " " + std::to_string(height) + "\">\n" + body + "</svg>\n";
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

// Each symbol's output; the run's status where an image cannot be made.
std::optional<int> MakeContents(const std::vector<Symbol>& symbols, Format format, const Options& options,
                                const Style& style, std::vector<std::string>& contents) {
    contents.reserve(symbols.size());
    for (const Symbol& symbol : symbols) {
        switch (format) {
            case Format::Rows: contents.push_back(RowsText(symbol)); break;
            case Format::Json: contents.push_back(JsonText(symbol, {symbol.level(), symbol.columns(), ""})); break;
            case Format::Terminal: contents.push_back(TerminalText(symbol, options)); break;
            case Format::Png:
            case Format::Svg:
            case Format::Bmp: {
                const BytesResult image = format == Format::Png   ? ToPng(symbol, style)
                                          : format == Format::Svg ? ToSvg(symbol, style)
                                                                  : ToBmp(symbol, style, options.depth);
                if (!image) return Fail(kExitUsage, Describe(image.status));
                contents.push_back(image.bytes);
                break;
            }
        }
    }
    return std::nullopt;
}

// The files to write, each a path and its content: every symbol in one
// output (SVG and JSON combined, rows one after the other), or a numbered
// file for each.
std::vector<std::pair<std::string, std::string>> OutputsOf(std::vector<std::string> contents,
                                                           const std::vector<Symbol>& symbols, Format format,
                                                           const Style& style, const std::string& destination,
                                                           bool oneOutput) {
    std::vector<std::pair<std::string, std::string>> outputs;
    const int count = static_cast<int>(contents.size());
    if (oneOutput && count > 1) {
        std::string joined;
        if (format == Format::Svg) {
            joined = CombinedSvg(contents, symbols, style);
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

// Encodes the series; the run's status where it cannot be.
std::optional<int> EncodeSeries(const Options& options, const pdf417::Options& symbolOptions, const MacroOptions& macro,
                                const std::string& data, MacroResult& result) {
    result = EncodeMacro(data, symbolOptions, macro);
    if (result.status == Status::TooManySegments) {
        return Fail(kExitNotBuilt, "error: the data (" + std::to_string(data.size()) +
                                       " bytes) needs more than " + std::to_string(kMaxMacroSegments) +
                                       " symbols, the most a series can number; nothing was written");
    }
    if (result.status == Status::InvalidArgument && options.series.segments > 0) {
        return Fail(kExitUsage, "--segments " + std::to_string(options.series.segments) +
                                    " needs at least as many bytes of data; there are " + std::to_string(data.size()));
    }
    if (!result) return Fail(kExitNotBuilt, std::string("error: ") + Describe(result.status));
    return std::nullopt;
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

int RunMacro(const Options& options, const pdf417::Options& symbolOptions, const std::string& data, Format format,
             bool toStdout) {
    MacroOptions macro;
    if (const std::string error = MacroOptionsOf(options, macro); !error.empty()) return UsageError(error);
    const bool oneFileEach = format == Format::Png || format == Format::Bmp;
    if (options.singleFile && oneFileEach) {
        return Fail(kExitUsage, "--single-file writes SVG, JSON or rows; PNG and BMP files hold one symbol each");
    }
    MacroResult result;
    if (const std::optional<int> ended = EncodeSeries(options, symbolOptions, macro, data, result)) return *ended;
    const int count = static_cast<int>(result.symbols.size());
    if (toStdout && count > 1 && oneFileEach) {
        return Fail(kExitUsage, "the data needs " + std::to_string(count) +
                                    " symbols; PNG and BMP go to standard output one symbol at a time: give -o FILE");
    }
    // Every output is made before anything is written.
    const Style style = format == Format::Bmp ? BmpStyle(options) : ImageStyle(options);
    std::vector<std::string> contents;
    if (const std::optional<int> ended = MakeContents(result.symbols, format, options, style, contents)) return *ended;
    const auto outputs = OutputsOf(std::move(contents), result.symbols, format, style,
                                   options.outputPath.value_or("-"), toStdout || options.singleFile);
    for (const auto& [path, content] : outputs) {
        if (const std::string reason = WriteOutput(path, content); !reason.empty()) {
            return Fail(kExitUsage, "cannot write " + (path == "-" ? std::string("standard output") : path) + ": " +
                                        reason);
        }
    }
    return kExitWritten;
}

}  // namespace pdf417::cli
