// The Linux side of the Windows comparison: encodes the cases of the Wine
// host's file through the record interface of the shared library and writes
// each case's rows, then an empty line, as the Wine host does.
//   record_rows CASES ROWS_OUT
#include "case_line.h"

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
    while (std::fgets(line, sizeof line, cases) != nullptr) {
        if (IsCaseComment(line)) continue;
        InitWorkSpace(&record);
        if (!ApplyCaseLine(line, record)) return 2;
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
