// Reads a symbol's codewords back from its module rows and parses a Macro
// PDF417 control block, both written apart from the encoder's own code (only
// the symbol character table is shared, read in the other direction).
#ifndef PDF417_TESTS_MACRO_READER_H
#define PDF417_TESTS_MACRO_READER_H

#include <pdf417/encoder.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdf417::test {

// Every codeword of the symbol, row by row, from its modules; -1 for a
// symbol character that is not in the row's cluster.
std::vector<int> ReadCodewords(const Symbol& symbol);

struct ParsedControlBlock {
    int dataEnd = 0;          // where 928 stands among the codewords
    int padsBefore = 0;       // 900s right before the 928
    int segmentIndex = -1;
    std::vector<int> fileId;
    std::optional<std::string> fileName, sender, addressee;
    std::optional<std::string> segmentCount, timeStamp, fileSize, checksum;  // as decimal digits
    bool last = false;        // ended by 922
    bool wellFormed = false;  // the block runs to the data's end and every field parses
};

// The control block among `codewords` (the length descriptor first); nothing
// when there is no 928.
std::optional<ParsedControlBlock> ParseControlBlock(const std::vector<int>& codewords);

}  // namespace pdf417::test

#endif
