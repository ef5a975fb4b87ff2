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
