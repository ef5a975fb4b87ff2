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
#include <cstring>
#include <memory>

namespace pdf417 {

namespace {

// Data up to this long is searched with storage on the stack (12 KB).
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

// MicroPDF417's data open with a mode latch: a text latch goes in front of
// the first codeword after reader initialisation and any leading ECI designators when it needs text
// compaction (the compaction starts in it without a latch, as PDF417 does).
// The stream must have room for one more.
void OpenWithLatch(CodewordStream& stream, int& count) {
    int first = 0;
    while (first < count) {
        const Codeword codeword = stream.codewords[first];
        if (codeword == kReaderInit) {
            first += 1;
        } else if (codeword == kEciCharset || codeword == kEciUser || codeword == kEciGeneral) {
            first += codeword == kEciGeneral ? 3 : 2;
        } else {
            break;
        }
    }
    if (first >= count || !StartsInText(stream.codewords[first])) return;
    std::copy_backward(stream.codewords + first, stream.codewords + count, stream.codewords + count + 1);
    stream.codewords[first] = kModeText;
    ++count;
}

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
        if (dataCount > kMaxMicroDataCodewords) return {Status::MicroInputTooLong, kWarningNone, {}};
        OpenWithLatch(stream, dataCount);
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

// The designator of ECI `eci` before the character at `position`: 927 and
// the number below 900; 926 and two codewords c1, c2 for (c1 + 1) * 900 + c2
// up to 810899; 925 and the number less 810900.
fewest::Designator DesignatorOf(int eci, int position) {
    if (eci < 900) return {position, 2, {kEciCharset, eci, 0}};
    if (eci < 810900) return {position, 3, {kEciGeneral, eci / 900 - 1, eci % 900}};
    return {position, 2, {kEciUser, eci - 810900, 0}};
}

// Designators the search's storage on the stack has room for.
constexpr std::size_t kDesignatorsOnStack = 16;

Result EncodeFewest(std::span<const Segment> segments, const Options& options) {
    // The segments' data as one input, with a designator where each ECI
    // stands, compacted in one search: the mode and sub-mode carry over a
    // designator where that is cheaper than latching anew after it.
    std::size_t total = 0;
    std::size_t designatorCount = 0;
    bool eciGiven = false;
    for (const Segment& segment : segments) {
        total += segment.data.size();
        eciGiven = eciGiven || segment.eci >= 0;
        designatorCount += eciGiven ? 1 : 0;
    }
    if (total > static_cast<std::size_t>(kMaxFewestInput)) return {Status::InputTooLong, kWarningNone, {}};
    // One segment is searched where it lies; several are copied together.
    const std::size_t copied = segments.size() > 1 ? total : 0;
    const std::size_t designatorBytes = designatorCount * sizeof(fewest::Designator);
    const std::size_t needed = designatorBytes + FewestWorkspaceBytes(total) + copied;
    // The search's storage: on the stack for short data, else the call's one
    // scratch block beside the Symbol.
    constexpr std::size_t kOnStack = kDesignatorsOnStack * sizeof(fewest::Designator) +
                                     FewestWorkspaceBytes(kFewestOnStack) + kFewestOnStack;
    alignas(fewest::Designator) alignas(fewest::Trace) std::byte local[kOnStack];
    std::unique_ptr<std::byte[]> scratch;
    if (needed > kOnStack) scratch.reset(new std::byte[needed]);
    std::byte* block = scratch ? scratch.get() : local;
    static_assert(sizeof(fewest::Designator) % alignof(fewest::Trace) == 0);
    auto* designators = reinterpret_cast<fewest::Designator*>(block);
    FewestWorkspace work = FewestWorkspaceIn(block + designatorBytes, total);
    auto* joined = reinterpret_cast<std::uint8_t*>(block + designatorBytes + FewestWorkspaceBytes(total));

    std::size_t position = 0;
    std::size_t k = 0;
    eciGiven = false;
    for (const Segment& segment : segments) {
        // A segment without an ECI after one with an ECI is put back into
        // the character set readers assume for data without one (ISO/IEC
        // 8859-1): otherwise they would read it in the ECI before it.
        if (segment.eci >= 0 || eciGiven) {
            designators[k++] = DesignatorOf(segment.eci >= 0 ? segment.eci : kEciDefault, static_cast<int>(position));
        }
        eciGiven = eciGiven || segment.eci >= 0;
        if (copied > 0 && !segment.data.empty()) std::memcpy(joined + position, segment.data.data(), segment.data.size());
        position += segment.data.size();
    }
    const std::span<const std::uint8_t> data =
        copied > 0 ? std::span<const std::uint8_t>(joined, total)
                   : segments.empty() ? std::span<const std::uint8_t>() : segments[0].data;

    CodewordStream stream;
    int count = 0;
    if (options.readerInit) Append(stream, count, kReaderInit);
    const int produced =
        CompactFewest(data, std::span(designators, designatorCount), work, stream.codewords + count, kStreamCapacity - count);
    if (produced > kStreamCapacity - count) return {Status::InputTooLong, kWarningNone, {}};
    count += produced;
    if (IsMicro(options)) {
        if (count > kMaxMicroDataCodewords) return {Status::MicroInputTooLong, kWarningNone, {}};
        OpenWithLatch(stream, count);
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
