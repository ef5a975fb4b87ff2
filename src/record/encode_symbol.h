// The record interface's encode: the record's options and text into the core,
// the symbol and the message texts back into the record.
#ifndef PDF417_RECORD_ENCODE_SYMBOL_H
#define PDF417_RECORD_ENCODE_SYMBOL_H

#include <pdf417/pdf417.h>

namespace pdf417 {

inline constexpr char kWarningSecurityLevel[] = "warning: security value out of range";
inline constexpr char kWarningColumns[] = "warning: number of columns out of range";
inline constexpr char kErrorInputTooLong[] = "error: input string too long (PDF error 2)";
inline constexpr char kErrorTooManyRows[] = "error: data too long for specified number of columns (PDF error 4)";

// The result codes of a build, as the record interface numbers its errors.
inline constexpr int kBuildOk = 0;
inline constexpr int kBuildInputTooLong = 2;
inline constexpr int kBuildTooManyRows = 4;

// Builds the symbol of `text` (the record's own text, read up to its first
// NUL or the end of the field) into the record. On entry securityLevel is -1
// or 0 to 8 and columns 0 to 30. Writes back the level and columns it
// chooses, also when the build fails. Returns kBuildOk, kBuildInputTooLong
// (more than 928 codewords) or kBuildTooManyRows (more than 90 rows); on
// failure rows, symbolWidth and symbolRows are untouched.
int BuildSymbol(tagPDF417CONTEXT& record, const char* text);

// Resets an out-of-range securityLevel or columns to automatic with a warning,
// builds the symbol and reports a failed build as an error text in `message`.
// Nothing else writes `message`.
void EncodeSymbol(tagPDF417CONTEXT& record, const char* text);

}  // namespace pdf417

#endif
