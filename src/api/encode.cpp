// The C++ interface's encode: the classic compaction and shape on a byte
// span, into a Symbol value.
#include <pdf417/encoder.hpp>

#include "encode/classic_compaction.h"
#include "symbol/error_correction.h"
#include "symbol/layout.h"
#include "symbol/row_encoding.h"
#include "symbol/symbol_codewords.h"

namespace pdf417 {

struct SymbolBuilder {
    static Symbol Build(const CodewordStream& stream, int total, int dataCount, int rows, int columns, int level,
                        bool compact) {
        Symbol symbol;
        const int symbolType = compact ? kSymbolTypeTruncated : kSymbolTypeFull;
        symbol.width_ = RowWidth(symbolType, columns);
        symbol.rows_ = rows;
        symbol.columns_ = columns;
        symbol.level_ = level;
        symbol.compact_ = compact;
        symbol.dataCodewords_ = dataCount + 1;
        symbol.codewords_.assign(stream.codewords, stream.codewords + total);
        symbol.modules_.resize(static_cast<std::size_t>(symbol.width_) * static_cast<std::size_t>(rows));
        EncodeRows(stream.codewords, rows, columns, level, symbolType,
                   {symbol.modules_.data(), static_cast<std::size_t>(symbol.width_)});
        return symbol;
    }
};

Result Encode(std::span<const std::uint8_t> data, const Options& options) {
    if (options.level < -1 || options.level > kMaxLevel) return {Status::InvalidLevel, {}};
    if (options.columns < 0 || options.columns > kMaxColumns) return {Status::InvalidColumns, {}};
    if (data.size() > kMaxDataBytes) return {Status::InputTooLong, {}};
    static_assert(kMaxDataBytes <= kMaxBlocks);

    BlockTable blocks;
    CodewordStream stream;
    const int dataCount = CompactClassic(data, blocks, stream);
    int level = options.level;
    int columns = options.columns;
    int rows = 0;
    if (const Status status = ClassicLayout(dataCount, level, columns, rows); status != Status::Ok) {
        return {status, {}};
    }
    const int total = CompleteCodewords(stream, dataCount, columns, rows, level);
    return {Status::Ok, SymbolBuilder::Build(stream, total, dataCount, rows, columns, level, options.compact)};
}

const char* Describe(Status status) noexcept {
    switch (status) {
        case Status::Ok: return "no error";
        case Status::InputTooLong: return "the data needs more than 928 codewords, more than a symbol holds";
        case Status::TooManyRows: return "the data needs more than 90 rows at the columns given";
        case Status::InvalidLevel: return "the error correction level must be -1 (automatic) or 0 to 8";
        case Status::InvalidColumns: return "the columns must be 0 (automatic) or 1 to 30";
        case Status::InvalidStyle:
            return "the module width and row height must be at least 1 and the quiet zone at least 0";
        case Status::ImageTooLarge: return "the image would have more pixels than an image may have";
        case Status::InvalidArgument: return "an argument is missing or out of range";
        case Status::OutOfMemory: return "out of memory";
    }
    return "unknown status";
}

}  // namespace pdf417
