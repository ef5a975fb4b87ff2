// The C++ interface's encode: bytes into a Symbol value, through the fewest
// codeword compaction and the shape search, or the classic path.
#include <pdf417/encoder.hpp>

#include "encode/classic_compaction.h"
#include "encode/fewest_codewords.h"
#include "api/symbol_builder.h"
#include "symbol/layout.h"
#include "symbol/micro_layout.h"
#include "symbol/micro_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace pdf417 {

namespace {

// Data up to this long is searched with storage on the stack (11 KB).
constexpr std::size_t kFewestOnStack = 256;

constexpr Codeword kReaderInit = 921;
constexpr Codeword kEciGeneral = 926;   // ECI 900 to 810899, in two codewords
constexpr Codeword kEciUser = 925;      // ECI 810900 to 811799
constexpr Codeword kEciCharset = 927;   // ECI 0 to 899
constexpr int kEciDefault = 3;          // ISO/IEC 8859-1, what readers assume without an ECI

}  // namespace

namespace {

int SymbolTypeOf(const Options& options) { return options.compact ? kSymbolTypeTruncated : kSymbolTypeFull; }

bool IsMicro(const Options& options) { return options.layout == Layout::MicroPdf417; }

// Whether codewords that begin so need the decoder in text compaction, in
// its Alpha sub-mode where the compaction starts: text values and the byte shift.
bool StartsInText(Codeword first) { return first < 900 || first == kShiftByte; }

// The MicroPDF417 symbol of the `count` data codewords at the start of the
// stream, in the size chosen for them.
Result FinishMicro(CodewordStream& stream, int count, const Options& options) {
    const MicroShape chosen = ChooseMicroSize(count, options.columns, options.rows);
    if (chosen.status != Status::Ok) return {chosen.status, kWarningNone, {}};
    const MicroPdf417Size& size = kMicroSizes[static_cast<std::size_t>(chosen.sizeIndex)];
    const SymbolShape shape = {Layout::MicroPdf417, size.columns, size.rows, -1, kSymbolTypeFull};
    return {Status::Ok, kWarningNone, FinishedSymbol(stream, count, {}, shape)};
}

Result EncodeClassic(std::span<const std::uint8_t> data, const Options& options) {
    // Room for the longest data Encode takes (22 KB): the classic encode
    // allocates nothing beside its Symbol and fits a small thread stack.
    BlockStorage<kMaxDataBytes> storage;
    BlockTable blocks(storage);
    CodewordStream stream;
    int dataCount = CompactClassic(data, blocks, stream);
    if (IsMicro(options)) {
        // MicroPDF417's data opens with a mode latch: text needs its own.
        if (dataCount > kMaxMicroDataCodewords) return {Status::MicroInputTooLong, kWarningNone, {}};
        if (dataCount > 0 && StartsInText(stream.codewords[0])) {
            std::copy_backward(stream.codewords, stream.codewords + dataCount, stream.codewords + dataCount + 1);
            stream.codewords[0] = kModeText;
            ++dataCount;
        }
        return FinishMicro(stream, dataCount, options);
    }
    int level = options.level;
    int columns = options.columns;
    int rows = 0;
    if (const Status status = ClassicLayout(dataCount, level, columns, rows); status != Status::Ok) {
        return {status, kWarningNone, {}};
    }
    const SymbolShape shape = {Layout::Pdf417, columns, rows, level, SymbolTypeOf(options)};
    return {Status::Ok, kWarningNone, FinishedSymbol(stream, dataCount, {}, shape)};
}

void AppendEci(CodewordStream& stream, int& count, int eci) {
    if (eci < 900) {
        Append(stream, count, kEciCharset);
        Append(stream, count, eci);
    } else if (eci < 810900) {
        Append(stream, count, kEciGeneral);
        Append(stream, count, eci / 900 - 1);
        Append(stream, count, eci % 900);
    } else {
        Append(stream, count, kEciUser);
        Append(stream, count, eci - 810900);
    }
}

Result EncodeFewest(std::span<const Segment> segments, const Options& options) {
    // The search's storage, sized to the longest segment: on the stack for
    // short data, else the call's one scratch block beside the Symbol.
    std::size_t longest = 0;
    for (const Segment& segment : segments) longest = std::max(longest, segment.data.size());
    alignas(fewest::Trace) std::byte local[FewestWorkspaceBytes(kFewestOnStack)];
    std::unique_ptr<std::byte[]> scratch;
    if (longest > kFewestOnStack) scratch.reset(new std::byte[FewestWorkspaceBytes(longest)]);
    FewestWorkspace work = FewestWorkspaceIn(scratch ? scratch.get() : local, longest);
    CodewordStream stream;
    int count = 0;
    if (options.readerInit) Append(stream, count, kReaderInit);
    bool eciGiven = false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        // A segment without an ECI after one with an ECI is put back into
        // the character set readers assume for data without one (ISO/IEC
        // 8859-1): otherwise they would read it in the ECI before it.
        if (segment.eci >= 0 || eciGiven) AppendEci(stream, count, segment.eci >= 0 ? segment.eci : kEciDefault);
        eciGiven = eciGiven || segment.eci >= 0;
        if (count + 1 >= kStreamCapacity) return {Status::InputTooLong, kWarningNone, {}};
        // One place is kept in front for the text latch that a later segment
        // needs when it begins in text: the decoder may be in another mode
        // or sub-mode after the segment before. MicroPDF417 latches into the
        // first segment's mode too: its data always opens with a latch.
        Codeword* at = stream.codewords + count + 1;
        const int produced = CompactFewest(segment.data, work, at, kStreamCapacity - count - 1);
        if (produced > kStreamCapacity - count - 1) return {Status::InputTooLong, kWarningNone, {}};
        if ((i > 0 || IsMicro(options)) && produced > 0 && StartsInText(at[0])) {
            stream.codewords[count] = kModeText;
            count += 1 + produced;
        } else {
            for (int j = 0; j < produced; ++j) stream.codewords[count + j] = at[j];
            count += produced;
        }
    }
    if (IsMicro(options)) {
        if (count > kMaxMicroDataCodewords) return {Status::MicroInputTooLong, kWarningNone, {}};
        return FinishMicro(stream, count, options);
    }
    if (count + 1 > kMaxCodewords) return {Status::InputTooLong, kWarningNone, {}};

    const ShapeRequest request = {options.level,  options.columns,   options.rows,
                                  options.aspect, options.rowHeight, SymbolTypeOf(options)};
    const Shape chosen = ChooseShape(count + 1, request);
    if (chosen.status != Status::Ok) return {chosen.status, kWarningNone, {}};
    const SymbolShape shape = {Layout::Pdf417, chosen.columns, chosen.rows, chosen.level, SymbolTypeOf(options)};
    return {Status::Ok, chosen.warnings, FinishedSymbol(stream, count, {}, shape)};
}

// MicroPDF417's own checks: its sizes, and none of the options that shape a
// PDF417 symbol only.
Status CheckMicroOptions(const Options& options) {
    if (options.level != -1 || options.compact || options.aspect != 0) return Status::InvalidArgument;
    return CheckMicroSize(options.columns, options.rows);
}

Status CheckOptions(const Options& options) {
    if (options.layout != Layout::Pdf417 && options.layout != Layout::MicroPdf417) return Status::InvalidArgument;
    if (IsMicro(options)) {
        if (const Status status = CheckMicroOptions(options); status != Status::Ok) return status;
    } else {
        if (options.level < -1 || options.level > kMaxLevel) return Status::InvalidLevel;
        if (options.columns < 0 || options.columns > kMaxColumns) return Status::InvalidColumns;
        if (options.rows != 0 && (options.rows < kMinRows || options.rows > kMaxRows)) return Status::InvalidRows;
    }
    if (!(options.aspect >= 0) || !std::isfinite(options.aspect) || !(options.rowHeight > 0) ||
        !std::isfinite(options.rowHeight)) {
        return Status::InvalidAspect;
    }
    if (options.eci < -1 || options.eci > kMaxEci) return Status::InvalidEci;
    // Classic compaction keeps to its own rules: no rows (MicroPDF417's sizes
    // aside), aspect, ECI or reader initialisation.
    const bool rowsGiven = options.rows != 0 && !IsMicro(options);
    if (options.classic && (rowsGiven || options.aspect != 0 || options.eci >= 0 || options.readerInit)) {
        return Status::InvalidArgument;
    }
    return Status::Ok;
}

// Empty data makes no symbol; data longer than the most digits a symbol
// holds cannot fit.
Status CheckLength(std::size_t size, const Options& options) {
    if (size == 0) return Status::EmptyData;
    if (IsMicro(options)) return size > kMaxMicroDigits ? Status::MicroInputTooLong : Status::Ok;
    return size > kMaxDataBytes ? Status::InputTooLong : Status::Ok;
}

}  // namespace

Status CheckEncodeOptions(const Options& options) { return CheckOptions(options); }

Result Encode(std::span<const std::uint8_t> data, const Options& options) {
    if (const Status status = CheckOptions(options); status != Status::Ok) return {status, kWarningNone, {}};
    if (const Status status = CheckLength(data.size(), options); status != Status::Ok) {
        return {status, kWarningNone, {}};
    }
    if (options.classic) return EncodeClassic(data, options);
    const Segment segment = {data, options.eci};
    return EncodeFewest(std::span(&segment, 1), options);
}

Result Encode(std::span<const Segment> segments, const Options& options) {
    if (const Status status = CheckOptions(options); status != Status::Ok) return {status, kWarningNone, {}};
    std::size_t size = 0;
    for (const Segment& segment : segments) {
        if (segment.eci < -1 || segment.eci > kMaxEci) return {Status::InvalidEci, kWarningNone, {}};
        size += segment.data.size();
    }
    if (const Status status = CheckLength(size, options); status != Status::Ok) return {status, kWarningNone, {}};
    if (options.classic) {
        if (segments.size() > 1 || (segments.size() == 1 && segments[0].eci >= 0)) {
            return {Status::InvalidArgument, kWarningNone, {}};
        }
        return EncodeClassic(segments.empty() ? std::span<const std::uint8_t>() : segments[0].data, options);
    }
    return EncodeFewest(segments, options);
}


}  // namespace pdf417
