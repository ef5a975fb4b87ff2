// The symbol character table read straight from data/pdf417-patterns.txt at
// run time, independent of the library's compile-time tables: the reference
// that the built-in tables and the rows are checked against.
#ifndef PDF417_TESTS_PATTERN_REFERENCE_H
#define PDF417_TESTS_PATTERN_REFERENCE_H

#include <pdf417/pdf417.h>

#include <string>
#include <vector>

namespace pdf417::test {

struct PatternReference {
    // widths[cluster / 3][codeword]: the eight bar/space widths as digits.
    std::vector<std::vector<std::string>> widths;

    static const PatternReference& Get();

    // The 17 modules of a symbol character, '1' bar and '0' space.
    std::string Modules(int clusterIndex, int codeword) const;

    // The codeword whose 17 modules are these in the cluster, -1 if none.
    int Codeword(int clusterIndex, const std::string& modules) const;
};

// Reads a row back into its symbol characters: the left row indicator, the
// data codewords and, on a full row, the right row indicator. Checks the
// start and stop patterns; returns an empty list for a malformed row.
std::vector<int> ReadRow(const std::string& row, int rowIndex, bool full);

// The codeword stream of a full symbol read back from the record's rows:
// the data columns of every row in order, without the row indicators.
std::vector<int> ReadStream(const tagPDF417CONTEXT& record);

}  // namespace pdf417::test

#endif
