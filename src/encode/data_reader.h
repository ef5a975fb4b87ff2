// A constexpr reader for the project's data files: lines of fields separated
// by single spaces, with '#' lines as comments. The built-in tables of the
// standard are computed from these files at compile time.
#ifndef PDF417_ENCODE_DATA_READER_H
#define PDF417_ENCODE_DATA_READER_H

#include <string_view>

namespace pdf417 {

class DataReader {
public:
    constexpr explicit DataReader(std::string_view text) : text_(text) { SkipComments(); }

    constexpr bool AtEnd() const { return position_ >= text_.size(); }

    // The next field of the current line, empty at the end of the line.
    constexpr std::string_view Field() {
        while (position_ < text_.size() && text_[position_] == ' ') ++position_;
        const std::size_t begin = position_;
        while (position_ < text_.size() && text_[position_] != ' ' && text_[position_] != '\n') ++position_;
        return text_.substr(begin, position_ - begin);
    }

    // The next field read as a non-negative decimal number, -1 when it is not one.
    constexpr int Number() {
        const std::string_view field = Field();
        if (field.empty()) return -1;
        int value = 0;
        for (char c : field) {
            if (c < '0' || c > '9') return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    }

    // Moves to the start of the next line that is not a comment.
    constexpr void NextLine() {
        while (position_ < text_.size() && text_[position_] != '\n') ++position_;
        if (position_ < text_.size()) ++position_;
        SkipComments();
    }

private:
    constexpr void SkipComments() {
        while (position_ < text_.size() && (text_[position_] == '#' || text_[position_] == '\n')) {
            while (position_ < text_.size() && text_[position_] != '\n') ++position_;
            if (position_ < text_.size()) ++position_;
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace pdf417

#endif
