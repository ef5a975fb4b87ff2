// Writing an encoded record in the tool's output formats.
#ifndef PDF417_CLI_OUTPUT_H
#define PDF417_CLI_OUTPUT_H

#include <pdf417/pdf417.h>

#include <ostream>

namespace pdf417::cli {

// One line of '1' and '0' per row of the symbol.
void WriteRows(std::ostream& out, const tagPDF417CONTEXT& record);

// One JSON object with the options used, the size, the message and the rows;
// `built` false gives an empty row array.
void WriteJson(std::ostream& out, const tagPDF417CONTEXT& record, bool built);

}  // namespace pdf417::cli

#endif
