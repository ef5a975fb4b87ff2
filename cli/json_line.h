// One line of JSON lines: a flat object whose values are strings, numbers,
// true, false or null, as batch inputs carry them.
#ifndef PDF417_CLI_JSON_LINE_H
#define PDF417_CLI_JSON_LINE_H

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace pdf417::cli {

using JsonValue = std::variant<std::nullptr_t, bool, double, std::string>;
using JsonObject = std::map<std::string, JsonValue, std::less<>>;

// Parses `text` as one JSON object of plain values (strings are decoded to
// UTF-8). Returns an empty string on success, otherwise what is wrong.
std::string ParseJsonObject(std::string_view text, JsonObject& object);

}  // namespace pdf417::cli

#endif
