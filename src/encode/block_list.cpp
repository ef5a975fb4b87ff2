#include "encode/block_list.h"

#include "encode/char_class.h"

namespace pdf417 {

int SplitRuns(BlockTable list, std::span<const std::uint8_t> text) {
    const int length = static_cast<int>(text.size());
    int count = 0;
    int position = 0;
    do {
        // For an empty text this classifies the terminating NUL: byte class.
        const Codeword mode = ClassifyChar(position < length ? text[position] : 0);
        int runLength = 0;
        while (position < length && ClassifyChar(text[position]) == mode) {
            ++runLength;
            ++position;
        }
        list.lengths[count] = runLength;
        list.modes[count] = mode;
        ++count;
    } while (position < length);
    return count;
}

void MergeBlocks(BlockTable list, int& count) {
    if (count <= 1) return;
    // One pass that keeps a write position: the same result as joining pairs
    // one at a time and shifting the rest down, without the quadratic cost.
    int last = 0;
    for (int i = 1; i < count; ++i) {
        if (list.modes[i] == list.modes[last]) {
            list.lengths[last] += list.lengths[i];
        } else {
            ++last;
            list.lengths[last] = list.lengths[i];
            list.modes[last] = list.modes[i];
        }
    }
    count = last + 1;
}

namespace {

// New mode of the numeric block i: short digit runs are not worth a latch to
// numeric compaction and back.
Codeword SmoothedNumericMode(BlockTable list, int count, int i) {
    const int length = list.lengths[i];
    if (count == 1) return kModeNumeric;
    if (i == 0) {
        const Codeword next = list.modes[i + 1];
        if (next == kModeText && length <= 7) return kModeText;
        if (next == kModeByte && length == 1) return kModeByte;
        return kModeNumeric;
    }
    const Codeword previous = list.modes[i - 1];
    if (i == count - 1) {
        if (previous == kModeText && length <= 6) return kModeText;
        if (previous == kModeByte && length == 1) return kModeByte;
        return kModeNumeric;
    }
    const Codeword next = list.modes[i + 1];
    if (previous == kModeByte && next == kModeByte && length <= 3) return kModeByte;
    if (previous == kModeByte && next == kModeText && length <= 3) return kModeText;
    if (previous == kModeText && next == kModeByte && length <= 4) return kModeText;
    if (previous == kModeText && next == kModeText && length <= 7) return kModeText;
    return kModeNumeric;
}

// New mode of the text block i: short text runs between byte blocks are
// cheaper as bytes than as a latch to text and back. The first block stays.
Codeword SmoothedTextMode(BlockTable list, int count, int i) {
    const int length = list.lengths[i];
    if (i == 0) return kModeText;
    const Codeword previous = list.modes[i - 1];
    if (i == count - 1) return (previous == kModeByte && length == 1) ? kModeByte : kModeText;
    const Codeword next = list.modes[i + 1];
    if (previous == kModeByte && next == kModeByte && length <= 4) return kModeByte;
    if (previous == kModeByte && next == kModeNumeric && length <= 2) return kModeByte;
    if (previous == kModeNumeric && next == kModeByte && length <= 2) return kModeByte;
    return kModeText;
}

}  // namespace

void SmoothBlocks(BlockTable list, int& count) {
    // Neighbouring blocks differ in mode, so re-labelling the blocks of one
    // mode never changes a neighbour that a later visit of the pass reads.
    for (int i = 0; i < count; ++i) {
        if (list.modes[i] == kModeNumeric) list.modes[i] = SmoothedNumericMode(list, count, i);
    }
    MergeBlocks(list, count);
    for (int i = 0; i < count; ++i) {
        if (list.modes[i] == kModeText) list.modes[i] = SmoothedTextMode(list, count, i);
    }
    MergeBlocks(list, count);
}

int SegmentText(BlockTable list, std::span<const std::uint8_t> text) {
    int count = SplitRuns(list, text);
    SmoothBlocks(list, count);
    return count;
}

}  // namespace pdf417
