// The batch's -o pattern: {n} (the record's number), {n:W} (the number
// zero-padded to W digits) and {name} (a JSON line's "name").
#ifndef PDF417_CLI_BATCH_PATTERN_H
#define PDF417_CLI_BATCH_PATTERN_H

#include <string>

namespace pdf417::cli {

// The widest {n:W}: wider than any record number needs, short enough that
// a file name of it is never a burden.
inline constexpr int kMaxPatternWidth = 9;

// What is wrong with the pattern's placeholders, or an empty string: a {n:
// that is not closed, a width that is not 1 to kMaxPatternWidth digits.
std::string CheckPattern(const std::string& pattern);

// The pattern's placeholders filled for one record (the pattern passed
// CheckPattern); empty with the reason in `error` where a {name} is missing
// or not a plain file name.
std::string ExpandPattern(const std::string& pattern, long number, const std::string* name, std::string& error);

}  // namespace pdf417::cli

#endif
