#include "output.h"

#include <cstdio>
#include <string_view>

namespace pdf417::cli {

namespace {

std::string_view Row(const tagPDF417CONTEXT& record, int row) {
    return {record.rows[row], static_cast<std::size_t>(record.symbolWidth)};
}

void WriteJsonString(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}

}  // namespace

void WriteRows(std::ostream& out, const tagPDF417CONTEXT& record) {
    for (int row = 0; row < record.symbolRows; ++row) out << Row(record, row) << '\n';
}

void WriteJson(std::ostream& out, const tagPDF417CONTEXT& record, bool built) {
    out << "{\"securityLevel\": " << record.securityLevel << ", \"columns\": " << record.columns
        << ", \"symbolWidth\": " << record.symbolWidth << ", \"symbolRows\": " << record.symbolRows
        << ", \"message\": ";
    WriteJsonString(out, record.message);
    out << ", \"rows\": [";
    for (int row = 0; built && row < record.symbolRows; ++row) {
        out << (row == 0 ? "\n  " : ",\n  ");
        WriteJsonString(out, Row(record, row));
    }
    out << (built && record.symbolRows > 0 ? "\n]}\n" : "]}\n");
}

}  // namespace pdf417::cli
