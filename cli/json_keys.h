// The names of a batch's JSON line (--batch-format jsonl): the record's data
// and name, and the symbol options that it sets over the batch's.
#ifndef PDF417_CLI_JSON_KEYS_H
#define PDF417_CLI_JSON_KEYS_H

#include "json_line.h"
#include "options.h"

#include <string>

namespace pdf417::cli {

// Takes a JSON line's data (from "data" or "hex") and "name", and sets the
// options it names over `options`, the batch's. Returns an empty string on
// success, otherwise what is wrong.
std::string ApplyJsonLine(const JsonObject& object, Options& options, std::string& data, std::string& name);

// The optional names, quoted and listed for the help: "name", "level", ...
std::string JsonKeyList();

}  // namespace pdf417::cli

#endif
