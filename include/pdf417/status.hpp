// The outcome of an encode or a rendering, as a value.
#ifndef PDF417_STATUS_HPP
#define PDF417_STATUS_HPP

#include <pdf417/export.h>

namespace pdf417 {

// Every failure the library reports. Values are stable: the C API returns
// them as integers.
enum class Status : int {
    Ok = 0,
    InputTooLong = 1,     // the data needs more than 928 codewords
    TooManyRows = 2,      // more than 90 rows at the columns given
    InvalidLevel = 3,     // an error correction level other than -1 to 8
    InvalidColumns = 4,   // a column count other than 0 to 30
    InvalidStyle = 5,     // a module width or row height below 1, a negative quiet zone
    ImageTooLarge = 6,    // more pixels than an image may have
    InvalidArgument = 7,  // a null pointer or an unknown value where one is needed
    OutOfMemory = 8,
};

// A short English description of a status, for messages.
PDF417_EXPORT const char* Describe(Status status) noexcept;

}  // namespace pdf417

#endif
