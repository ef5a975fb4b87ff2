// The statuses' descriptions and names, from the one list of them.
#include <pdf417/pdf417_c.h>
#include <pdf417/status.hpp>

namespace pdf417 {

const char* Describe(Status status) noexcept {
    switch (status) {
#define PDF417_STATUS_DESCRIPTION(code, cName, name, text) \
    case Status::name: return text;
        PDF417_STATUS_LIST(PDF417_STATUS_DESCRIPTION)
#undef PDF417_STATUS_DESCRIPTION
    }
    return "unknown status";
}

const char* StatusName(Status status) noexcept {
    switch (status) {
#define PDF417_STATUS_NAME(code, cName, name, text) \
    case Status::name: return #cName;
        PDF417_STATUS_LIST(PDF417_STATUS_NAME)
#undef PDF417_STATUS_NAME
    }
    return "UNKNOWN";
}

}  // namespace pdf417

extern "C" const char* pdf417_status_text(int status) {
    return pdf417::Describe(static_cast<pdf417::Status>(status));
}

extern "C" const char* pdf417_status_name(int status) {
    return pdf417::StatusName(static_cast<pdf417::Status>(status));
}
