#include "support/record.h"

#include "record/encode_symbol.h"

#include <cstring>

namespace pdf417::test {

std::unique_ptr<tagPDF417CONTEXT> MakeRecord(const std::string& text, EncodeOptions options) {
    auto record = std::make_unique<tagPDF417CONTEXT>();
    InitWorkSpace(record.get());
    record->symbolType = options.symbolType;
    record->securityLevel = options.securityLevel;
    record->columns = options.columns;
    std::memcpy(record->text, text.data(), std::min<std::size_t>(text.size(), kPdf417TextCapacity - 1));
    return record;
}

std::unique_ptr<tagPDF417CONTEXT> Encode(const std::string& text, EncodeOptions options) {
    auto record = MakeRecord(text, options);
    EncodeSymbol(*record, record->text);
    return record;
}

std::vector<std::string> Rows(const tagPDF417CONTEXT& record) {
    std::vector<std::string> rows;
    for (int row = 0; row < record.symbolRows; ++row) rows.emplace_back(record.rows[row], record.symbolWidth);
    return rows;
}

std::vector<int> Compact(CompactionFunction compaction, const std::string& text, Codeword previousMode) {
    auto stream = std::make_unique<CodewordStream>();
    int count = 0;
    compaction(*stream, count, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), previousMode);
    return {stream->codewords, stream->codewords + std::min(count, kStreamCapacity)};
}

std::string Repeat(const std::string& piece, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += piece;
    return result;
}

}  // namespace pdf417::test
