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
    InvalidRows = 9,      // a row count other than 0 to 90
    InvalidAspect = 10,   // an aspect ratio that is negative or not a number, or a row height below 1
    InvalidEci = 11,      // an ECI number other than -1 to 811799
    LevelTooHigh = 12,    // the data fits a symbol, but not at the error correction level given
    ShapeTooSmall = 13,   // the columns and rows given cannot hold the data
    TooManySegments = 14,    // Macro PDF417: the data needs more than 99999 symbols
    InvalidMacroField = 15,  // Macro PDF417: a file ID codeword above 899, a negative time stamp, a
                             // text field with a character text compaction lacks
};

// What an encode changed to make the data fit; a bit set each.
enum Warning : unsigned {
    kWarningNone = 0,
    kWarningColumnsChanged = 1,  // the columns given could not hold the data at up to 90 rows
    kWarningRowsChanged = 2,     // the rows given could not hold the data at up to 30 columns
};

// A short English description of a status, for messages.
PDF417_EXPORT const char* Describe(Status status) noexcept;

}  // namespace pdf417

#endif
