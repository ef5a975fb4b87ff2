// Macro PDF417: the data cut into segments, each encoded into a symbol with
// the control block after its data and padding.
#include <pdf417/macro.hpp>

#include "macro/segments.h"
#include "api/symbol_builder.h"
#include "macro/control_block.h"

#include <algorithm>
#include <memory>

namespace pdf417 {

namespace {

constexpr int kFileIdCodewords = 3;

// A file ID made from the content: a 64-bit FNV-1a hash as three codewords.
std::vector<std::uint16_t> ContentFileId(std::span<const std::uint8_t> data) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t byte : data) hash = (hash ^ byte) * 1099511628211ULL;
    std::vector<std::uint16_t> id(kFileIdCodewords);
    for (int i = kFileIdCodewords - 1; i >= 0; --i) {
        id[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(hash % 900);
        hash /= 900;
    }
    return id;
}

Status CheckMacroOptions(const Options& options, const MacroOptions& macro) {
    if (const Status status = CheckEncodeOptions(options); status != Status::Ok) return status;
    // Macro PDF417 only: MicroPDF417 symbols are not made in series here.
    if (options.eci >= 0 || options.readerInit || options.classic || options.layout != Layout::Pdf417) {
        return Status::InvalidArgument;
    }
    if (std::any_of(macro.fileId.begin(), macro.fileId.end(), [](std::uint16_t c) { return c > 899; })) {
        return Status::InvalidMacroField;
    }
    if (macro.timeStamp && *macro.timeStamp < 0) return Status::InvalidMacroField;
    for (const auto* text : {&macro.fileName, &macro.sender, &macro.addressee}) {
        if (*text && !IsMacroText(**text)) return Status::InvalidMacroField;
    }
    return Status::Ok;
}

MacroFields FieldsOf(const MacroOptions& macro, std::span<const std::uint16_t> fileId,
                     std::span<const std::uint8_t> data, int segmentCount) {
    MacroFields fields;
    fields.fileId = fileId;
    if (macro.fileName) fields.fileName = *macro.fileName;
    if (macro.segmentCount) fields.segmentCount = segmentCount;
    fields.timeStamp = macro.timeStamp;
    if (macro.sender) fields.sender = *macro.sender;
    if (macro.addressee) fields.addressee = *macro.addressee;
    if (macro.fileSize) fields.fileSize = data.size();
    if (macro.checksum) fields.checksum = MacroChecksum(data);
    return fields;
}

// One symbol: the piece's data codewords, the padding, the control block,
// with the length descriptor in front and the error correction after.
Result EncodeSegment(std::span<const std::uint8_t> piece, const MacroFields& fields, int index, bool last,
                     const Options& options, MacroWorkspace& work) {
    const int dataCount = CompactSegment(piece, work);
    const int blockCount = WriteMacroControlBlock(fields, index, last, nullptr, 0);
    if (dataCount + blockCount > kMaxCodewords) return {Status::InputTooLong, kWarningNone, {}};
    const Shape chosen = MacroShape(dataCount + blockCount, options);
    if (chosen.status != Status::Ok) return {chosen.status, kWarningNone, {}};
    Codeword block[kMaxCodewords];
    WriteMacroControlBlock(fields, index, last, block, blockCount);
    const SymbolShape shape = {Layout::Pdf417, chosen.columns, chosen.rows, chosen.level,
                               options.compact ? kSymbolTypeTruncated : kSymbolTypeFull};
    return {Status::Ok, kWarningNone,
            FinishedSymbol(work.stream, dataCount, std::span(block, static_cast<std::size_t>(blockCount)), shape)};
}

}  // namespace

Status EncodeMacroEach(std::span<const std::uint8_t> data, const Options& options, const MacroOptions& macro,
                       MacroSegmentSink each) {
    if (const Status status = CheckMacroOptions(options, macro); status != Status::Ok) return status;
    const std::vector<std::uint16_t> fileId = macro.fileId.empty() ? ContentFileId(data) : macro.fileId;
    auto work = std::make_unique<MacroWorkspace>();

    // The segment count field has the same size whatever the count.
    const MacroFields sizing = FieldsOf(macro, fileId, data, 1);
    const ControlBlockSizes blocks = {WriteMacroControlBlock(sizing, 0, false, nullptr, 0),
                                      WriteMacroControlBlock(sizing, 0, true, nullptr, 0)};
    const SegmentPlan plan = PlanSegments(data, options, macro, blocks, *work);
    if (plan.status != Status::Ok) return plan.status;

    const int count = static_cast<int>(plan.pieces.size());
    const MacroFields fields = FieldsOf(macro, fileId, data, count);
    for (int i = 0; i < count; ++i) {
        const Piece piece = plan.pieces[static_cast<std::size_t>(i)];
        const Result symbol =
            EncodeSegment(data.subspan(piece.offset, piece.size), fields, i, i + 1 == count, options, *work);
        if (!symbol) return symbol.status;
        if (!each(symbol.symbol, i, count)) break;
    }
    return Status::Ok;
}

MacroResult EncodeMacro(std::span<const std::uint8_t> data, const Options& options, const MacroOptions& macro) {
    MacroResult result;
    result.status = EncodeMacroEach(data, options, macro, [&](const Symbol& symbol, int, int count) {
        result.symbols.reserve(static_cast<std::size_t>(count));
        result.symbols.push_back(symbol);
        return true;
    });
    if (result.status != Status::Ok) result.symbols.clear();
    return result;
}

}  // namespace pdf417
