// The C++ interface's encode: bytes into a Symbol value, through the fewest
// codeword compaction and the shape search, or the classic path.
#include <pdf417/encoder.hpp>

#include "encode/classic_compaction.h"
#include "encode/fewest_codewords.h"
#include "api/symbol_builder.h"
#include "symbol/layout.h"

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

Result EncodeClassic(std::span<const std::uint8_t> data, const Options& options) {
    // Room for the longest data Encode takes (22 KB): the classic encode
    // allocates nothing beside its Symbol and fits a small thread stack.
    BlockStorage<kMaxDataBytes> storage;
    BlockTable blocks(storage);
    CodewordStream stream;
    const int dataCount = CompactClassic(data, blocks, stream);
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

// Whether codewords that begin so need the decoder in text compaction, in
// its Alpha sub-mode where the compaction starts: text values and the byte shift.
bool StartsInText(Codeword first) { return first < 900 || first == kShiftByte; }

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
        // or sub-mode after the segment before.
        Codeword* at = stream.codewords + count + 1;
        const int produced = CompactFewest(segment.data, work, at, kStreamCapacity - count - 1);
        if (produced > kStreamCapacity - count - 1) return {Status::InputTooLong, kWarningNone, {}};
        if (i > 0 && produced > 0 && StartsInText(at[0])) {
            stream.codewords[count] = kModeText;
            count += 1 + produced;
        } else {
            for (int j = 0; j < produced; ++j) stream.codewords[count + j] = at[j];
            count += produced;
        }
    }
    if (count + 1 > kMaxCodewords) return {Status::InputTooLong, kWarningNone, {}};

    const ShapeRequest request = {options.level,  options.columns,   options.rows,
                                  options.aspect, options.rowHeight, SymbolTypeOf(options)};
    const Shape chosen = ChooseShape(count + 1, request);
    if (chosen.status != Status::Ok) return {chosen.status, kWarningNone, {}};
    const SymbolShape shape = {Layout::Pdf417, chosen.columns, chosen.rows, chosen.level, SymbolTypeOf(options)};
    return {Status::Ok, chosen.warnings, FinishedSymbol(stream, count, {}, shape)};
}

Status CheckOptions(const Options& options) {
    if (options.level < -1 || options.level > kMaxLevel) return Status::InvalidLevel;
    if (options.columns < 0 || options.columns > kMaxColumns) return Status::InvalidColumns;
    if (options.rows != 0 && (options.rows < kMinRows || options.rows > kMaxRows)) return Status::InvalidRows;
    if (!(options.aspect >= 0) || !std::isfinite(options.aspect) || !(options.rowHeight > 0) ||
        !std::isfinite(options.rowHeight)) {
        return Status::InvalidAspect;
    }
    if (options.eci < -1 || options.eci > kMaxEci) return Status::InvalidEci;
    if (options.classic && (options.rows != 0 || options.aspect != 0 || options.eci >= 0 || options.readerInit)) {
        return Status::InvalidArgument;
    }
    return Status::Ok;
}

}  // namespace

Status CheckEncodeOptions(const Options& options) { return CheckOptions(options); }

Result Encode(std::span<const std::uint8_t> data, const Options& options) {
    if (const Status status = CheckOptions(options); status != Status::Ok) return {status, kWarningNone, {}};
    if (data.empty()) return {Status::EmptyData, kWarningNone, {}};
    if (data.size() > kMaxDataBytes) return {Status::InputTooLong, kWarningNone, {}};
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
    if (size == 0) return {Status::EmptyData, kWarningNone, {}};
    if (size > kMaxDataBytes) return {Status::InputTooLong, kWarningNone, {}};
    if (options.classic) {
        if (segments.size() > 1 || (segments.size() == 1 && segments[0].eci >= 0)) {
            return {Status::InvalidArgument, kWarningNone, {}};
        }
        return EncodeClassic(segments.empty() ? std::span<const std::uint8_t>() : segments[0].data, options);
    }
    return EncodeFewest(segments, options);
}


}  // namespace pdf417
