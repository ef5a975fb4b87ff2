// The outcome of an encode or a rendering, as a value.
#ifndef PDF417_STATUS_HPP
#define PDF417_STATUS_HPP

#include <pdf417/export.h>
#include <pdf417/status_list.h>

namespace pdf417 {

// Every failure the library reports, from pdf417/status_list.h. Values are
// stable: the C API returns them as integers.
enum class Status : int {
#define PDF417_STATUS_ENUMERATOR(code, cName, name, text) name = code,
    PDF417_STATUS_LIST(PDF417_STATUS_ENUMERATOR)
#undef PDF417_STATUS_ENUMERATOR
};
inline constexpr int kStatusCount = PDF417_STATUS_COUNT;

// What an encode changed to make the data fit; a bit set each.
enum Warning : unsigned {
    kWarningNone = 0,
    kWarningColumnsChanged = 1,  // the columns given could not hold the data at up to 90 rows
    kWarningRowsChanged = 2,     // the rows given could not hold the data at up to 30 columns
};

// A short English description of a status, for messages.
PDF417_EXPORT const char* Describe(Status status) noexcept;

// The status's name as the C interface spells it without its prefix, e.g.
// "INPUT_TOO_LONG"; "UNKNOWN" for a value that is no status.
PDF417_EXPORT const char* StatusName(Status status) noexcept;

}  // namespace pdf417

#endif
