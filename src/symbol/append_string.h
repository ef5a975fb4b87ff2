// Appends one NUL-terminated string, terminator included, to another in the
// destination's own buffer, which must have room for both.
#ifndef PDF417_SYMBOL_APPEND_STRING_H
#define PDF417_SYMBOL_APPEND_STRING_H

namespace pdf417 {

constexpr void AppendString(char* destination, const char* source) {
    while (*destination != '\0') ++destination;
    while ((*destination++ = *source++) != '\0') {
    }
}

}  // namespace pdf417

#endif
