// The encode driver between the exports and the symbol builder.
#ifndef PDF417_API_ENCODE_SYMBOL_H
#define PDF417_API_ENCODE_SYMBOL_H

#include <pdf417/pdf417.h>

namespace pdf417 {

inline constexpr char kWarningSecurityLevel[] = "warning: security value out of range";
inline constexpr char kWarningColumns[] = "warning: number of columns out of range";
inline constexpr char kErrorInputTooLong[] = "error: input string too long (PDF error 2)";
inline constexpr char kErrorTooManyRows[] = "error: data too long for specified number of columns (PDF error 4)";

// Resets an out-of-range securityLevel or columns to automatic with a warning,
// builds the symbol of `text` (the record's own text) and reports a failed
// build as an error text in `message`. Nothing else writes `message`.
void EncodeSymbol(tagPDF417CONTEXT& record, const char* text);

}  // namespace pdf417

#endif
