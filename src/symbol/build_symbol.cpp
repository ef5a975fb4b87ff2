#include "symbol/build_symbol.h"

#include "encode/block_list.h"
#include "encode/compaction.h"
#include "symbol/error_correction.h"
#include "symbol/row_encoding.h"

#include <algorithm>
#include <cstring>

namespace pdf417 {

namespace {

CompactionFunction CompactionFor(Codeword mode) {
    if (mode == kModeText) return CompactText;
    if (mode == kModeNumeric) return CompactNumeric;
    return CompactBytes;
}

// Segments the text and compacts every block into the stream. Returns the
// number of data codewords, which exceeds the stream's capacity when it
// overflowed (the codewords past the capacity are counted, not stored).
int CompactData(CodewordStream& stream, const char* text, int length) {
    const int blockCount = SegmentText(BlockList, text, length);
    int count = 0;
    int start = 0;
    for (int block = 0; block < blockCount; ++block) {
        const int blockLength = BlockList.lengths[block];
        CompactionFor(BlockList.modes[block])(stream, count, text, start, blockLength, block);
        start += blockLength;
    }
    return count;
}

int CeilDiv(int numerator, int denominator) { return (numerator + denominator - 1) / denominator; }

}  // namespace

int ChooseLevel(int dataCodewords) {
    if (dataCodewords <= 40) return 2;
    if (dataCodewords <= 160) return 3;
    if (dataCodewords <= 320) return 4;
    if (dataCodewords <= 640) return 5;
    if (dataCodewords <= 1280) return 6;
    return 7;
}

int ChooseColumns(int dataCodewords, int errorCorrectionCodewords) {
    const int q = (dataCodewords + errorCorrectionCodewords) / 3;
    int m = 0;
    while ((m + 1) * (m + 1) <= q) ++m;
    // sqrt(q) rounds up to m + 1 exactly when q > m^2 + m; it never ties.
    return q > m * m + m ? m + 1 : m;
}

int BuildSymbol(tagPDF417CONTEXT& record, const char* text) {
    const int length = static_cast<int>(strnlen(text, kPdf417TextCapacity));

    CodewordStream stream;
    const int dataCount = CompactData(stream, text, length);

    if (record.securityLevel < 0) record.securityLevel = ChooseLevel(dataCount);
    const int level = record.securityLevel;
    const int k = ErrorCorrectionCount(level);

    if (record.columns == 0) record.columns = ChooseColumns(dataCount, k);
    // Data, error correction and the length descriptor.
    const int needed = dataCount + k + 1;
    int rowCount = CeilDiv(needed, record.columns);
    if (rowCount > kMaxRows) {
        ++record.columns;
        rowCount = CeilDiv(needed, record.columns);
    }
    const int columns = record.columns;

    const int total = columns * std::max(rowCount, kMinRows);
    if (total > kMaxCodewords) return kBuildInputTooLong;
    if (rowCount > kMaxRows) return kBuildTooManyRows;

    // Here dataCount < 928, so every data codeword was stored.
    int count = dataCount;
    for (int pad = 0; pad < total - needed; ++pad) Append(stream, count, kPadCodeword);

    // The length descriptor counts itself, the data and the padding.
    std::memmove(stream.codewords + 1, stream.codewords, sizeof(Codeword) * count);
    stream.codewords[0] = total - k;
    ++count;

    AppendErrorCorrection(stream, count, level);
    EncodeRows(record, stream, count);
    return kBuildOk;
}

}  // namespace pdf417
