// pdf417: encodes bytes as a PDF417 symbol and writes it as an image, a
// terminal preview, module rows or JSON. It uses only the library's public
// C++ interface.
#include "batch.h"
#include "console.h"
#include "files.h"
#include "macro_output.h"
#include "option_table.h"
#include "option_values.h"
#include "options.h"
#include "output.h"
#include "symbol_job.h"

#include <pdf417/encoder.hpp>
#include <pdf417/render.hpp>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

using namespace pdf417::cli;

constexpr int kExitWritten = 0;
constexpr int kExitNotBuilt = 1;
constexpr int kExitUsage = 2;
constexpr char kVersion[] = "pdf417 0.1.0";
// Input is read no further than this, so that an endless input ends; a
// symbol holds far less (pdf417::kMaxDataBytes).
constexpr std::size_t kMaxInputBytes = 6999;

int Fail(const std::string& reason) {
    PrintError("pdf417: " + reason + "\n");
    return kExitUsage;
}

int UsageError(const std::string& reason) {
    PrintError("pdf417: " + reason + "\nTry 'pdf417 --help'.\n");
    return kExitUsage;
}

// Writes text to standard output; a failed write (a full disk, a closed
// descriptor) is an error like any other output's.
int PrintOrFail(const std::string& text) {
    if (!PrintOutput(text)) return Fail("cannot write standard output");
    return kExitWritten;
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

    // The data.
    std::string data;
    if (options.text) {
        data = *options.text;
    } else {
        const std::string path = options.inputPath.value_or("-");
        const std::size_t limit = options.macro ? kMaxMacroInputBytes : kMaxInputBytes;
        if (const std::string reason = ReadInput(path, data, limit); !reason.empty()) {
            return Fail("cannot read " + (path == "-" ? std::string("standard input") : path) + ": " + reason);
        }
    }
    if (options.macroOptionGiven && !options.macro) {
        return UsageError("the Macro PDF417 options (--segments, --file-name, ...) need --macro");
    }
    if (options.macro && (options.symbol.classic || options.symbol.eci >= 0 || options.symbol.readerInit)) {
        return UsageError("--macro does not take --classic, --eci, --utf8 or --reader-init");
    }
    if (!options.macro && data.size() > kMaxInputBytes) {
        return Fail("the text has more than " + std::to_string(kMaxInputBytes) + " bytes, far more than a symbol holds");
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

    // Options that cannot make the output are refused before anything is done.
    if (const std::string problem = OptionProblem(options, format); !problem.empty()) return UsageError(problem);

    if (options.macro) {
        std::string message;
        const pdf417::Options symbolOptions = SymbolOptionsOf(options, message);
        if (!message.empty()) PrintError("pdf417: " + message + "\n");
        return RunMacro(options, symbolOptions, data, format, toStdout);
    }
    const Encoded encoded = EncodeData(data, options);
    const pdf417::Result& result = encoded.result;
    if (!encoded.message.empty()) PrintError("pdf417: " + encoded.message + "\n");
    // A failed build writes nothing, except the JSON report to standard output.
    if (!result && !(format == Format::Json && toStdout)) return kExitNotBuilt;

    std::string content;
    if (std::string error; !MakeContent(encoded, format, options, content, error)) return Fail(error);

    const std::string destination = options.outputPath.value_or("-");
    if (const std::string reason = WriteOutput(destination, content); !reason.empty()) {
        return Fail("cannot write " + (destination == "-" ? std::string("standard output") : destination) + ": " +
                    reason);
    }
    return result ? kExitWritten : kExitNotBuilt;
}
