#include "json_keys.h"

#include "option_values.h"

#include <pdf417/limits.hpp>

#include <cstdint>
#include <string_view>

namespace pdf417::cli {

namespace {

// What one JSON line sets.
struct JsonLine {
    Options& options;
    std::string& data;
    std::string& name;
    bool hasData = false;
};

// A name in double quotes, as messages show it (appended rather than added
// up, which GCC 12 mistakes for an overlapping copy).
std::string Quoted(std::string_view key) {
    std::string text = "\"";
    text.append(key).append("\"");
    return text;
}

std::string WrongKind(std::string_view key) { return "unknown name or wrong kind of value: " + Quoted(key); }

// A whole number from `low` to `high` into `target`.
std::string SetWhole(std::string_view key, const JsonValue& value, int low, int high, int& target) {
    const auto* number = std::get_if<double>(&value);
    if (number == nullptr || *number != static_cast<std::int32_t>(*number) || *number < low || *number > high) {
        return Quoted(key) + " takes a whole number " + std::to_string(low) + " to " + std::to_string(high);
    }
    target = static_cast<int>(*number);
    return "";
}

// A string into `target`.
std::string SetText(std::string_view key, const JsonValue& value, std::string& target) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) return WrongKind(key);
    target = *text;
    return "";
}

std::string SetFlag(std::string_view key, const JsonValue& value, bool& target) {
    const auto* flag = std::get_if<bool>(&value);
    if (flag == nullptr) return WrongKind(key);
    target = *flag;
    return "";
}

struct JsonKey {
    std::string_view key;
    bool optional;  // listed in the help as optional; the others give the data
    std::string (*set)(std::string_view key, const JsonValue& value, JsonLine& line);
};

// -1 and 0 are the automatic level, columns and rows, as in pdf417::Options.
constexpr JsonKey kJsonKeys[] = {
    {"data", false,
     [](auto key, const JsonValue& value, JsonLine& line) {
         std::string error = SetText(key, value, line.data);
         line.hasData = error.empty();
         return error;
     }},
    {"hex", false,
     [](auto key, const JsonValue& value, JsonLine& line) {
         std::string hex;
         if (std::string error = SetText(key, value, hex); !error.empty()) return error;
         const auto bytes = DecodeHex(hex);
         if (!bytes) return std::string("\"hex\" takes pairs of hexadecimal digits");
         line.data = *bytes;
         line.hasData = true;
         return std::string();
     }},
    {"name", true, [](auto key, const JsonValue& value, JsonLine& line) { return SetText(key, value, line.name); }},
    {"level", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         return SetWhole(key, value, -1, kMaxLevel, line.options.symbol.level);
     }},
    {"columns", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         return SetWhole(key, value, 0, kMaxColumns, line.options.symbol.columns);
     }},
    {"rows", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         return SetWhole(key, value, 0, kMaxRows, line.options.symbol.rows);
     }},
    {"aspect", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         const auto* number = std::get_if<double>(&value);
         if (number == nullptr || !(*number >= 0)) return WrongKind(key);
         line.options.symbol.aspect = *number;
         return std::string();
     }},
    {"compact", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         return SetFlag(key, value, line.options.symbol.compact);
     }},
    {"eci", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         return SetWhole(key, value, -1, kMaxEci, line.options.symbol.eci);
     }},
    {"reader_init", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         return SetFlag(key, value, line.options.symbol.readerInit);
     }},
    {"micro", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         bool micro = false;
         std::string error = SetFlag(key, value, micro);
         if (error.empty()) line.options.symbol.layout = micro ? Layout::MicroPdf417 : Layout::Pdf417;
         return error;
     }},
};

}  // namespace

std::string ApplyJsonLine(const JsonObject& object, Options& options, std::string& data, std::string& name) {
    JsonLine line{options, data, name};
    for (const auto& [key, value] : object) {
        const JsonKey* known = nullptr;
        for (const JsonKey& row : kJsonKeys) {
            if (row.key == key) known = &row;
        }
        if (known == nullptr) return WrongKind(key);
        if (const std::string error = known->set(key, value, line); !error.empty()) return error;
    }
    if (!line.hasData) return "a JSON line needs \"data\" or \"hex\"";
    return "";
}

std::string JsonKeyList() {
    std::string list;
    for (const JsonKey& row : kJsonKeys) {
        if (!row.optional) continue;
        if (!list.empty()) list += ", ";
        list += Quoted(row.key);
    }
    return list;
}

}  // namespace pdf417::cli
