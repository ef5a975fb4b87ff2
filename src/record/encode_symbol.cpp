#include "record/encode_symbol.h"

#include "encode/classic_compaction.h"
#include "symbol/finish_symbol.h"
#include "symbol/layout.h"

#include <cstring>
#include <span>

namespace pdf417 {

namespace {

template <std::size_t N>
void SetMessage(tagPDF417CONTEXT& record, const char (&text)[N]) {
    static_assert(N <= sizeof record.message);
    std::memcpy(record.message, text, N);
}

}  // namespace

int BuildSymbol(tagPDF417CONTEXT& record, const char* text) {
    const std::size_t length = strnlen(text, kPdf417TextCapacity);
    static_assert(kPdf417TextCapacity <= kMaxBlocks);
    // Working storage on the stack: the record path allocates nothing.
    BlockStorage<kMaxBlocks> storage;
    BlockTable blocks(storage);
    CodewordStream stream;
    const int dataCount = CompactClassic(std::span(reinterpret_cast<const std::uint8_t*>(text), length), blocks, stream);
    int rows = 0;
    switch (ClassicLayout(dataCount, record.securityLevel, record.columns, rows)) {
        case Status::Ok: break;
        case Status::TooManyRows: return kBuildTooManyRows;
        default: return kBuildInputTooLong;
    }
    const SymbolShape shape = {Layout::Pdf417, record.columns, rows, record.securityLevel, record.symbolType};
    FinishSymbol(stream, dataCount, {}, shape, {record.rows[0], sizeof record.rows[0]});
    record.symbolRows = rows;
    record.symbolWidth = SymbolWidth(shape);
    return kBuildOk;
}

void EncodeSymbol(tagPDF417CONTEXT& record, const char* text) {
    if (record.securityLevel < -1 || record.securityLevel > kMaxLevel) {
        SetMessage(record, kWarningSecurityLevel);
        record.securityLevel = -1;
    }
    if (record.columns < 0 || record.columns > kMaxColumns) {
        SetMessage(record, kWarningColumns);
        record.columns = 0;
    }
    switch (BuildSymbol(record, text)) {
        case kBuildInputTooLong: SetMessage(record, kErrorInputTooLong); break;
        case kBuildTooManyRows: SetMessage(record, kErrorTooManyRows); break;
        default: break;
    }
}

}  // namespace pdf417
