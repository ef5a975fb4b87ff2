#include "json_keys.h"

#include "option_values.h"

#include <pdf417/limits.hpp>

#include <cstdint>
#include <optional>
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
    // The range first: converting a number beyond int is undefined.
    if (number == nullptr || !(*number >= low && *number <= high) || *number != static_cast<int>(*number)) {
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

// A value of the text form the tool's option takes (a length "0.33mm", CMYK
// "0,0,0,100"), read by `parse` into `target`.
template <typename T, typename Parse>
std::string SetParsedText(std::string_view key, const JsonValue& value, Parse parse, T& target, const char* what) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) return WrongKind(key);
    const auto parsed = parse(*text);
    if (!parsed) return Quoted(key) + " takes " + what;
    target = *parsed;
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
    // Print, as the tool's --xdim, --dpi, --bar-cmyk, --space-cmyk,
    // --ink-spread and --rotate; the batch checks them as it checks those.
    {"xdim", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         std::optional<double> mm;
         std::string error = SetParsedText(key, value, ParseLength, mm, "a length as 0.33mm, 10mil or 0.01in");
         if (error.empty() && *mm > kMaxXDimensionMm) error = Quoted(key) + " takes at most 10mm";
         if (error.empty()) line.options.xDimension = mm;
         return error;
     }},
    {"dpi", true,
     [](auto key, const JsonValue& value, JsonLine& line) { return SetWhole(key, value, 1, kMaxDpi, line.options.dpi); }},
    {"bar_cmyk", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         return SetParsedText(key, value, ParseCmyk, line.options.barCmyk, "C,M,Y,K, each 0 to 100");
     }},
    {"space_cmyk", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         return SetParsedText(key, value, ParseCmyk, line.options.spaceCmyk, "C,M,Y,K, each 0 to 100");
     }},
    {"ink_spread", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         if (const auto* pixels = std::get_if<double>(&value); pixels != nullptr && *pixels >= 0) {
             line.options.inkSpreadPixels = *pixels;
             line.options.inkSpreadMm = 0;
             return std::string();
         }
         std::optional<double> mm;
         std::string error = SetParsedText(key, value, ParseLength, mm, "pixels, or a length as 0.05mm");
         if (error.empty()) {
             line.options.inkSpreadMm = *mm;
             line.options.inkSpreadPixels = 0;
         }
         return error;
     }},
    {"rotate", true,
     [](auto key, const JsonValue& value, JsonLine& line) {
         int degrees = 0;
         std::string error = SetWhole(key, value, 0, 270, degrees);
         if (error.empty() && degrees % 90 != 0) error = Quoted(key) + " takes 0, 90, 180 or 270";
         if (error.empty()) line.options.rotation = degrees;
         return error;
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
