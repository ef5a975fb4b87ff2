#include "macro/control_block.h"

#include "encode/compaction.h"
#include "encode/numeric_group.h"
#include "encode/text_table.h"

#include <algorithm>

namespace pdf417 {

namespace {

// Appends while there is room and always counts, like the codeword stream.
struct BoundedOutput {
    Codeword* out;
    int capacity;
    int count = 0;
    void Add(Codeword codeword) {
        if (count < capacity) out[count] = codeword;
        ++count;
    }
};

// Numeric compaction of a decimal number, at least `width` digits (zeros in
// front), without a latch: numeric fields are in numeric compaction from
// their start. Numbers here have at most 20 digits, one group.
void AddNumber(BoundedOutput& output, std::uint64_t value, int width) {
    constexpr int kMaxDigits = 20;  // 2^64 - 1
    std::uint8_t digits[kMaxDigits];
    int count = 0;
    for (int i = kMaxDigits - 1; i >= 0 && (value > 0 || count < width || count == 0); --i, ++count) {
        digits[i] = static_cast<std::uint8_t>('0' + value % 10);
        value /= 10;
    }
    Codeword group[kMaxNumericGroupCodewords];
    const int n = CompactNumericGroup(digits + kMaxDigits - count, count, group);
    for (int i = 0; i < n; ++i) output.Add(group[i]);
}

// Text compaction from the Alpha sub-mode without a latch: text fields start
// in text compaction whatever mode the data before them ended in.
void AddText(BoundedOutput& output, std::string_view text) {
    CodewordStream stream;
    int count = 0;
    CompactText(stream, count, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), kModeNone);
    for (int i = 0; i < std::min(count, kStreamCapacity); ++i) output.Add(stream.codewords[i]);
    output.count += std::max(0, count - kStreamCapacity);  // far too long for a symbol, but counted
}

}  // namespace

bool IsMacroText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto code = static_cast<std::uint8_t>(c);
        return code < kTextTable.size() && kTextTable[code].subModes != 0;
    });
}

int WriteMacroControlBlock(const MacroFields& fields, int index, bool last, Codeword* out, int capacity) {
    BoundedOutput output{out, capacity};
    output.Add(kMacroControlBlock);
    AddNumber(output, static_cast<std::uint64_t>(index), 5);
    for (const std::uint16_t codeword : fields.fileId) output.Add(codeword);
    auto field = [&](MacroField designator) {
        output.Add(kMacroOptionalField);
        output.Add(designator);
    };
    if (fields.fileName) {
        field(kFieldFileName);
        AddText(output, *fields.fileName);
    }
    if (fields.segmentCount) {
        field(kFieldSegmentCount);
        AddNumber(output, static_cast<std::uint64_t>(*fields.segmentCount), 5);
    }
    if (fields.timeStamp) {
        field(kFieldTimeStamp);
        AddNumber(output, static_cast<std::uint64_t>(*fields.timeStamp), 1);
    }
    if (fields.sender) {
        field(kFieldSender);
        AddText(output, *fields.sender);
    }
    if (fields.addressee) {
        field(kFieldAddressee);
        AddText(output, *fields.addressee);
    }
    if (fields.fileSize) {
        field(kFieldFileSize);
        AddNumber(output, *fields.fileSize, 1);
    }
    if (fields.checksum) {
        field(kFieldChecksum);
        AddNumber(output, *fields.checksum, 1);
    }
    if (last) output.Add(kMacroTerminator);
    return output.count;
}

}  // namespace pdf417
