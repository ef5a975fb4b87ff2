// One line of cases.txt: "TYPE LEVEL COLUMNS MARGIN BAR SPACE [HEX]", the
// record's options and its text as hexadecimal pairs. Both sides of the
// Windows comparison read the cases through this, so they encode the same
// records.
#ifndef PDF417_TESTS_WINDOWS_CASE_LINE_H
#define PDF417_TESTS_WINDOWS_CASE_LINE_H

#include <pdf417/pdf417.h>

#include <cstdio>
#include <cstdlib>

// Whether the line is a comment or empty, and holds no case.
inline bool IsCaseComment(const char* line) { return line[0] == '#' || line[0] == '\n'; }

// Sets the options and the text of a record that the caller has just
// initialised; false for a malformed line.
inline bool ApplyCaseLine(const char* line, tagPDF417CONTEXT& record) {
    int type = 0, level = 0, columns = 0, margin = 0;
    unsigned bar = 0, space = 0;
    char hex[14000] = "";
    if (std::sscanf(line, "%d %d %d %d %x %x %13999s", &type, &level, &columns, &margin, &bar, &space, hex) < 6) {
        return false;
    }
    record.symbolType = type;
    record.securityLevel = level;
    record.columns = columns;
    record.margin = margin;
    record.barColor = bar;
    record.spaceColor = space;
    for (std::size_t i = 0; hex[2 * i] != '\0' && hex[2 * i + 1] != '\0'; ++i) {
        const char pair[3] = {hex[2 * i], hex[2 * i + 1], '\0'};
        record.text[i] = static_cast<char>(std::strtoul(pair, nullptr, 16));
    }
    return true;
}

#endif
