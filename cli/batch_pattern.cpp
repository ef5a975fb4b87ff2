#include "batch_pattern.h"

namespace pdf417::cli {

std::string CheckPattern(const std::string& pattern) {
    for (std::size_t at = pattern.find("{n:"); at != std::string::npos; at = pattern.find("{n:", at + 1)) {
        const std::size_t close = pattern.find('}', at);
        const std::string shown = "the -o pattern '" + pattern + "': ";
        if (close == std::string::npos) return shown + "{n: is not closed by }; write {n:W}, e.g. {n:4}";
        const std::string width = pattern.substr(at + 3, close - at - 3);
        if (width.empty() || width.find_first_not_of("0123456789") != std::string::npos) {
            return shown + "{n:" + width + "} takes a width in digits, e.g. {n:4}";
        }
        if (width.size() > 2 || std::stoi(width) < 1 || std::stoi(width) > kMaxPatternWidth) {
            return shown + "{n:" + width + "} takes a width of 1 to " + std::to_string(kMaxPatternWidth);
        }
    }
    return "";
}

std::string ExpandPattern(const std::string& pattern, long number, const std::string* name, std::string& error) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, 3, "{n}") == 0) {
            out += std::to_string(number);
            i += 3;
        } else if (pattern.compare(i, 3, "{n:") == 0) {
            const std::size_t close = pattern.find('}', i);
            const auto width = static_cast<std::size_t>(std::stoi(pattern.substr(i + 3, close - i - 3)));
            std::string digits = std::to_string(number);
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            out += digits;
            i = close + 1;
        } else if (pattern.compare(i, 6, "{name}") == 0) {
            if (name == nullptr || name->empty() || *name == "." || *name == ".." ||
                name->find('/') != std::string::npos || name->find('\0') != std::string::npos) {
                error = "\"name\" must be a plain file name for {name}";
                return "";
            }
            out += *name;
            i += 6;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace pdf417::cli
