#include "json_line.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace pdf417::cli {

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::string Object(JsonObject& object) {
        SkipSpace();
        if (!Take('{')) return "a JSON line must be an object";
        SkipSpace();
        if (Take('}')) return End();
        while (true) {
            SkipSpace();
            std::string key;
            if (const std::string error = String(key); !error.empty()) return error;
            SkipSpace();
            if (!Take(':')) return "a ':' must follow the name \"" + key + "\"";
            SkipSpace();
            JsonValue value;
            if (const std::string error = Value(key, value); !error.empty()) return error;
            object[key] = std::move(value);
            SkipSpace();
            if (Take('}')) return End();
            if (!Take(',')) return "a ',' or '}' must follow the value of \"" + key + "\"";
        }
    }

private:
    std::string End() {
        SkipSpace();
        return at_ == text_.size() ? "" : "the JSON line goes on after its object";
    }

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
    }

    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool TakeWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    std::string Value(const std::string& key, JsonValue& value) {
        if (at_ < text_.size() && text_[at_] == '"') {
            std::string text;
            if (const std::string error = String(text); !error.empty()) return error;
            value = std::move(text);
            return "";
        }
        if (TakeWord("true")) {
            value = true;
        } else if (TakeWord("false")) {
            value = false;
        } else if (TakeWord("null")) {
            value = nullptr;
        } else {
            // A JSON number starts with a digit or a minus and a digit: no
            // NaN, Infinity or hexadecimal, which from_chars would take.
            const std::string_view rest = text_.substr(at_);
            const std::size_t digit = !rest.empty() && rest[0] == '-' ? 1 : 0;
            if (rest.size() <= digit || rest[digit] < '0' || rest[digit] > '9') {
                return "the value of \"" + key + "\" must be a string, a number, true, false or null";
            }
            double number = 0;
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
            if (error != std::errc() || !std::isfinite(number)) {
                return "the value of \"" + key + "\" is a number beyond what a double holds";
            }
            at_ += static_cast<std::size_t>(end - rest.data());
            value = number;
        }
        return "";
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Hex4(std::uint32_t& code) {
        if (at_ + 4 > text_.size()) return false;
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
        if (error != std::errc() || end != text_.data() + at_ + 4) return false;
        at_ += 4;
        return true;
    }

    std::string String(std::string& out) {
        if (!Take('"')) return "a name must be a string in double quotes";
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return "";
            if (static_cast<unsigned char>(c) < 0x20) return "a string holds a control character; escape it";
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) break;
            const char escaped = text_[at_++];
            switch (escaped) {
                case '"': case '\\': case '/': out += escaped; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!Hex4(code)) return "\\u takes four hexadecimal digits";
                    if (code >= 0xD800 && code < 0xDC00) {
                        std::uint32_t low = 0;
                        if (!TakeWord("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000) {
                            return "a high surrogate must be followed by a low one";
                        }
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code < 0xE000) {
                        return "a low surrogate without a high one";
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: return std::string("unknown escape \\") + escaped;
            }
        }
        return "a string is not closed";
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string ParseJsonObject(std::string_view text, JsonObject& object) { return Parser(text).Object(object); }

}  // namespace pdf417::cli
