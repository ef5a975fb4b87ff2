/*
 * Turns the text of a single option value into a typed value, or into nullopt when the text does
 * not fit. The parsers keep no state between calls and give no reason for a refusal, so the
 * wording of an error is left to the caller. Numbers count only when std::from_chars uses up the
 * whole text, colours are built on DecodeHex, and FormatFromPath hands the extension to
 * ParseFormat, so a format name added there also becomes a file extension.
 */
#include "option_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace pdf417::cli {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> ParseWhole(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so comparing ptr with the end
    // is what refuses "12x"; 2147483648 fails through error instead, being one too large for 32
    // bits.
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<Colour> ParseColour(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    const auto bytes = DecodeHex(text);
    if (!bytes) return std::nullopt;
    return Colour{static_cast<std::uint8_t>((*bytes)[0]), static_cast<std::uint8_t>((*bytes)[1]),
                  static_cast<std::uint8_t>((*bytes)[2])};
}

std::optional<double> ParseAspect(std::string_view text) {
    auto number = [](std::string_view part) -> std::optional<double> {
        double value = 0;
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Written as !(value > 0) so that NaN, which from_chars can read, is refused too; the
        // upper bound does the same for infinity.
        if (error != std::errc() || ptr != part.data() + part.size() || !(value > 0) || value > 1000) return std::nullopt;
        return value;
    };
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return number(text);
    const auto width = number(text.substr(0, colon));
    const auto height = number(text.substr(colon + 1));
    if (!width || !height) return std::nullopt;
    return *width / *height;
}

std::optional<bool> ParseOnOff(std::string_view text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

std::optional<std::int64_t> ParseTimeStamp(std::string_view text) {
    if (text == "now") return static_cast<std::int64_t>(std::time(nullptr));
    std::int64_t seconds = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // A date also begins with digits, but from_chars stops at its first '-', so ptr falls short of
    // the end and the date form below gets its turn.
    if (error == std::errc() && ptr == text.data() + text.size() && !text.empty()) {
        return seconds >= 0 ? std::optional(seconds) : std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char zone = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &zone) != 7 || zone != 'Z' || copy.size() != 20 || year < 1970 || month < 1 || month > 12 ||
        day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    // Days since 1970-01-01 of the proleptic Gregorian date, in 64 bits, so
    // that a 32-bit time_t's end in 2038 does not matter.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    // Years are counted from March here, so a leap day ends its year. 1970-01-01 becomes y 1969,
    // era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080; 4 * 146097 + 135080 - 719468 is 0.
    const std::int64_t era = y / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = era * 146097 + dayOfEra - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::optional<Format> ParseFormat(std::string_view name) {
    if (name == "rows") return Format::Rows;
    if (name == "json") return Format::Json;
    if (name == "terminal") return Format::Terminal;
    if (name == "png") return Format::Png;
    if (name == "svg") return Format::Svg;
    if (name == "bmp") return Format::Bmp;
    return std::nullopt;
}

std::optional<BatchFormat> ParseBatchFormat(std::string_view name) {
    if (name == "lines") return BatchFormat::Lines;
    if (name == "nul") return BatchFormat::Nul;
    if (name == "jsonl") return BatchFormat::JsonLines;
    return std::nullopt;
}

std::optional<std::string> DecodeHex(std::string_view hex) {
    // The even length lets the loop read hex[i + 1] without a further check; empty text passes and
    // gives an empty string, not nullopt.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::optional<Format> FormatFromPath(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a directory, so "out.d/label" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "txt") return Format::Rows;
    return ParseFormat(extension);
}

}  // namespace pdf417::cli
