// pdf417: encodes a text as a PDF417 symbol and prints its module rows.
#include "options.h"
#include "output.h"

#include "api/encode_symbol.h"

#include <pdf417/pdf417.h>

#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr int kExitBuilt = 0;
constexpr int kExitNotBuilt = 1;
constexpr int kExitUsage = 2;

int UsageError(const std::string& reason) {
    std::cerr << "pdf417: " << reason << "\n" << pdf417::cli::kUsage;
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    pdf417::cli::Options options;
    if (const std::string error = pdf417::cli::ParseOptions(argc - 1, argv + 1, options); !error.empty()) {
        return UsageError(error);
    }
    if (options.help) {
        std::cout << pdf417::cli::kUsage;
        return kExitBuilt;
    }
    if (!options.text) {
        options.text = std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    const std::string& text = *options.text;
    if (text.size() >= kPdf417TextCapacity) {
        return UsageError("the text has " + std::to_string(text.size()) + " bytes; a symbol's text holds at most " +
                          std::to_string(kPdf417TextCapacity - 1));
    }
    if (const auto nul = text.find('\0'); nul != std::string::npos) {
        return UsageError("the text holds a NUL byte at offset " + std::to_string(nul) +
                          ", which the record cannot carry");
    }

    auto record = std::make_unique<tagPDF417CONTEXT>();
    InitWorkSpace(record.get());
    record->symbolType = options.symbolType;
    record->securityLevel = options.securityLevel;
    record->columns = options.columns;
    std::memcpy(record->text, text.data(), text.size());

    pdf417::EncodeSymbol(*record, record->text);

    // The record was fresh, so any message comes from this encode.
    const bool failed = std::strncmp(record->message, "error:", 6) == 0;
    if (record->message[0] != '\0') std::cerr << "pdf417: " << record->message << "\n";
    if (options.format == pdf417::cli::Format::Json) {
        pdf417::cli::WriteJson(std::cout, *record, !failed);
    } else if (!failed) {
        pdf417::cli::WriteRows(std::cout, *record);
    }
    std::cout.flush();
    return failed ? kExitNotBuilt : kExitBuilt;
}
