// Small helpers shared by the tests: records and compaction runs.
#ifndef PDF417_TESTS_RECORD_H
#define PDF417_TESTS_RECORD_H

#include "encode/compaction.h"

#include <pdf417/pdf417.h>

#include <memory>
#include <string>
#include <vector>

namespace pdf417::test {

struct EncodeOptions {
    int symbolType = 55;
    int securityLevel = -1;
    int columns = 0;
};

// A record after InitWorkSpace, with the text copied in (at most 6999 bytes).
std::unique_ptr<tagPDF417CONTEXT> MakeRecord(const std::string& text, EncodeOptions options = {});

// MakeRecord, then one encode through the driver.
std::unique_ptr<tagPDF417CONTEXT> Encode(const std::string& text, EncodeOptions options = {});

// The record's rows as strings of symbolWidth characters.
std::vector<std::string> Rows(const tagPDF417CONTEXT& record);

// The codewords that one compaction call appends for `text` as one block
// after a block of `previousMode`.
std::vector<int> Compact(CompactionFunction compaction, const std::string& text, Codeword previousMode = kModeNone);

std::string Repeat(const std::string& piece, int times);

}  // namespace pdf417::test

#endif
