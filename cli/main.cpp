// pdf417: encodes a text as a PDF417 symbol and writes it as an image, a
// terminal preview, module rows or JSON.
#include "files.h"
#include "options.h"
#include "output.h"

#include "api/encode_symbol.h"

#include <pdf417/pdf417.h>
#include <pdf417/raster.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace pdf417::cli;

constexpr int kExitWritten = 0;
constexpr int kExitNotBuilt = 1;
constexpr int kExitUsage = 2;
constexpr char kVersion[] = "pdf417 0.1.0";

int Fail(const std::string& reason) {
    std::cerr << "pdf417: " << reason << "\n";
    return kExitUsage;
}

int UsageError(const std::string& reason) {
    std::cerr << "pdf417: " << reason << "\nTry 'pdf417 --help'.\n";
    return kExitUsage;
}

COLORREF ToColorRef(const Colour& colour) {
    return static_cast<COLORREF>(colour.blue) << 16 | static_cast<COLORREF>(colour.green) << 8 | colour.red;
}

// The BMP exactly as the library writes it for the record.
std::string BmpBytes(tagPDF417CONTEXT& record, int depth, std::string& error) {
    const std::string temporary = MakeTemporaryFile();
    if (temporary.empty()) {
        error = "cannot create a temporary file";
        return "";
    }
    SetDisplayBitsPerPixel(depth);
    std::string bytes;
    if (PDF417Encode2File(&record, temporary.c_str()) != 1) {
        error = "cannot write a temporary file";
    } else if (const std::string reason = ReadInput(temporary, bytes); !reason.empty()) {
        error = "cannot read a temporary file: " + reason;
    }
    FreeWorkSpace();
    std::remove(temporary.c_str());
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string error = ParseOptions(argc - 1, argv + 1, options); !error.empty()) return UsageError(error);
    if (options.help) {
        std::cout << kUsage;
        return kExitWritten;
    }
    if (options.version) {
        std::cout << kVersion << "\n";
        return kExitWritten;
    }

    // The text.
    std::string text;
    if (options.text) {
        text = *options.text;
    } else {
        const std::string path = options.inputPath.value_or("-");
        if (const std::string reason = ReadInput(path, text, kPdf417TextCapacity); !reason.empty()) {
            return Fail("cannot read " + (path == "-" ? std::string("standard input") : path) + ": " + reason);
        }
    }
    if (text.size() >= kPdf417TextCapacity) {
        return Fail("the text has more than " + std::to_string(kPdf417TextCapacity - 1) +
                    " bytes, which is all a symbol's text holds");
    }
    if (const auto nul = text.find('\0'); nul != std::string::npos) {
        return Fail("the text holds a NUL byte at offset " + std::to_string(nul) + ", which the record cannot carry");
    }

    // The format.
    const bool toStdout = !options.outputPath || *options.outputPath == "-";
    Format format = isatty(STDOUT_FILENO) && !options.outputPath ? Format::Terminal : Format::Rows;
    if (options.format) {
        format = *options.format;
    } else if (!toStdout) {
        const auto fromPath = FormatFromPath(*options.outputPath);
        if (!fromPath) return UsageError("cannot tell the format of " + *options.outputPath + "; use --format");
        format = *fromPath;
    }

    auto record = std::make_unique<tagPDF417CONTEXT>();
    InitWorkSpace(record.get());
    record->symbolType = options.symbolType;
    record->securityLevel = options.securityLevel;
    record->columns = options.columns;
    record->margin = options.margin;
    record->barColor = ToColorRef(options.bar);
    record->spaceColor = ToColorRef(options.space);
    std::memcpy(record->text, text.data(), text.size());

    pdf417::EncodeSymbol(*record, record->text);

    // The record was fresh, so any message comes from this encode.
    const bool built = std::strncmp(record->message, "error:", 6) != 0;
    if (record->message[0] != '\0') std::cerr << "pdf417: " << record->message << "\n";
    if (!built && format != Format::Json) return kExitNotBuilt;

    std::string content;
    std::string error;
    switch (format) {
        case Format::Rows: content = RowsText(*record); break;
        case Format::Json: content = JsonText(*record, built); break;
        case Format::Terminal: content = TerminalText(*record, options); break;
        case Format::Svg: content = SvgText(*record, options); break;
        case Format::Png: {
            content = PngBytes(*record, options, error).value_or("");
            break;
        }
        case Format::Bmp: content = BmpBytes(*record, options.depth, error); break;
    }
    if (!error.empty()) return Fail(error);

    const std::string destination = options.outputPath.value_or("-");
    if (const std::string reason = WriteOutput(destination, content); !reason.empty()) {
        return Fail("cannot write " + (destination == "-" ? std::string("standard output") : destination) + ": " +
                    reason);
    }
    return built ? kExitWritten : kExitNotBuilt;
}
