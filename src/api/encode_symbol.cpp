/*
 * Drives the build of one record: both range checks reset their field before BuildSymbol reads it,
 * and since warnings and errors share the one message, a later text replaces an earlier one.
 */
#include "api/encode_symbol.h"

#include "symbol/build_symbol.h"

#include <cstring>

namespace pdf417 {

namespace {

template <std::size_t N>
void SetMessage(tagPDF417CONTEXT& record, const char (&text)[N]) {
    static_assert(N <= sizeof record.message);
    // N counts the terminating zero, so the copied text is terminated.
    std::memcpy(record.message, text, N);
}

}  // namespace

void EncodeSymbol(tagPDF417CONTEXT& record, const char* text) {
    if (record.securityLevel < -1 || record.securityLevel > 8) {
        SetMessage(record, kWarningSecurityLevel);
        record.securityLevel = -1;
    }
    if (record.columns < 0 || record.columns > kMaxColumns) {
        SetMessage(record, kWarningColumns);
        record.columns = 0;
    }
    switch (BuildSymbol(record, text)) {
        case kBuildInputTooLong: SetMessage(record, kErrorInputTooLong); break;
        case kBuildTooManyRows: SetMessage(record, kErrorTooManyRows); break;
        default: break;
    }
}

}  // namespace pdf417
