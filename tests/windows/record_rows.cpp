// The Linux side of the Windows comparison: encodes the cases of the Wine
// host's file through the record interface of the shared library and writes
// each case's rows, then an empty line, as the Wine host does.
//   record_rows CASES ROWS_OUT
#include <pdf417/pdf417.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: record_rows CASES ROWS_OUT\n");
        return 2;
    }
    FILE* cases = std::fopen(argv[1], "r");
    FILE* rowsOut = std::fopen(argv[2], "wb");
    if (cases == nullptr || rowsOut == nullptr) return 2;
    static tagPDF417CONTEXT record;
    static char line[20000];
    static char hex[14000];
    while (std::fgets(line, sizeof line, cases) != nullptr) {
        if (line[0] == '#' || line[0] == '\n') continue;
        int type = 0, level = 0, columns = 0, margin = 0;
        unsigned bar = 0, space = 0;
        hex[0] = '\0';
        if (std::sscanf(line, "%d %d %d %d %x %x %13999s", &type, &level, &columns, &margin, &bar, &space, hex) < 6) {
            return 2;
        }
        InitWorkSpace(&record);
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
        PDF417Encode2Bitmap(&record);
        for (int row = 0; row < record.symbolRows; ++row) {
            std::fwrite(record.rows[row], 1, static_cast<std::size_t>(record.symbolWidth), rowsOut);
            std::fputc('\n', rowsOut);
        }
        std::fputc('\n', rowsOut);
    }
    FreeWorkSpace();
    std::fclose(cases);
    return std::fclose(rowsOut) == 0 ? 0 : 2;
}
