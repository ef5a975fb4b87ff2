// pdf417: encodes bytes as a PDF417 symbol and writes it as an image, a
// terminal preview, module rows or JSON. It uses only the library's public
// C++ interface.
#include "batch.h"
#include "console.h"
#include "files.h"
#include "macro_output.h"
#include "option_parser.h"
#include "option_table.h"
#include "option_values.h"
#include "options.h"
#include "output.h"
#include "symbol_job.h"

#include <pdf417/encoder.hpp>
#include <pdf417/render.hpp>

#include <cstdio>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

using namespace pdf417::cli;

constexpr char kVersion[] = "pdf417 0.1.0";

// Writes text to standard output; a failed write (a full disk, a closed
// descriptor) is an error like any other output's.
int PrintOrFail(const std::string& text) {
    if (!PrintOutput(text)) return Fail(kExitUsage, "cannot write standard output");
    return kExitWritten;
}

// Reads the data: the text given, or the input's bytes. Ends the run, with
// its status, where the data cannot be had or the options cannot take it.
std::optional<int> ReadData(const Options& options, std::string& data) {
    if (options.text) {
        data = *options.text;
    } else {
        const std::string path = options.inputPath.value_or("-");
        const std::size_t limit = options.macro ? kMaxMacroInputBytes : kMaxInputBytes;
        if (const std::string reason = ReadInput(path, data, limit); !reason.empty()) {
            return Fail(kExitUsage,
                        "cannot read " + (path == "-" ? std::string("standard input") : path) + ": " + reason);
        }
    }
    if (options.macroOptionGiven && !options.macro) {
        return UsageError("the Macro PDF417 options (--segments, --file-name, ...) need --macro");
    }
    if (options.macro && (options.symbol.classic || options.symbol.eci >= 0 || options.symbol.readerInit)) {
        return UsageError("--macro does not take --classic, --eci, --utf8 or --reader-init");
    }
    if (!options.macro && data.size() > kMaxInputBytes) {
        return Fail(kExitUsage, "the text has more than " + std::to_string(kMaxInputBytes) +
                                    " bytes, far more than a symbol holds");
    }
    return std::nullopt;
}

// The output's format: --format, else the output file's extension, else the
// terminal preview on a terminal and rows elsewhere. Nothing where the
// extension names no format.
std::optional<Format> ChooseFormat(const Options& options, bool toStdout) {
    if (options.format) return *options.format;
    if (!toStdout) return FormatFromPath(*options.outputPath);
    return isatty(STDOUT_FILENO) && !options.outputPath ? Format::Terminal : Format::Rows;
}

// The warning that the X-dimension is drawn far from the one asked, if it is.
void WarnOfRoundedXDimension(const Options& options, Format format) {
    if (const std::string warning = XDimensionWarning(options, format); !warning.empty()) {
        PrintError("pdf417: " + warning + "\n");
    }
}

// Encodes the one symbol and writes it.
int WriteSymbol(const Options& options, const std::string& data, Format format, bool toStdout) {
    const Encoded encoded = EncodeData(data, options);
    const pdf417::Result& result = encoded.result;
    if (!encoded.message.empty()) PrintError("pdf417: " + encoded.message + "\n");
    // A failed build writes nothing, except the JSON report to standard output.
    if (!result && !(format == Format::Json && toStdout)) return kExitNotBuilt;

    WarnOfRoundedXDimension(options, format);
    std::string content;
    if (std::string error; !MakeContent(encoded, format, options, content, error)) return Fail(kExitUsage, error);

    const std::string destination = options.outputPath.value_or("-");
    const std::string reason = WriteOutput(destination, content, {.keepExisting = options.noClobber});
    if (!reason.empty()) {
        return Fail(kExitUsage, "cannot write " +
                                    (destination == "-" ? std::string("standard output") : destination) + ": " +
                                    reason);
    }
    return result ? kExitWritten : kExitNotBuilt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string error = ParseOptions(argc - 1, argv + 1, options); !error.empty()) return UsageError(error);
    if (options.help) return PrintOrFail(UsageText());
    if (options.version) return PrintOrFail(std::string(kVersion) + "\n");
    if (options.batchPath && (options.macro || options.macroOptionGiven)) {
        return UsageError("--batch makes one symbol a record; --macro and its options are not available with it");
    }
    if (options.batchPath) return RunBatch(options);

    std::string data;
    if (const std::optional<int> ended = ReadData(options, data)) return *ended;
    const bool toStdout = !options.outputPath || *options.outputPath == "-";
    const std::optional<Format> format = ChooseFormat(options, toStdout);
    if (!format) return UsageError("cannot tell the format of " + *options.outputPath + "; use --format");
    // Options that cannot make the output are refused before anything is done.
    if (const std::string problem = OptionProblem(options, *format); !problem.empty()) return UsageError(problem);

    if (!options.macro) return WriteSymbol(options, data, *format, toStdout);
    std::string message;
    const pdf417::Options symbolOptions = SymbolOptionsOf(options, message);
    if (!message.empty()) PrintError("pdf417: " + message + "\n");
    WarnOfRoundedXDimension(options, *format);
    return RunMacro(options, symbolOptions, data, *format, toStdout);
}
