// A program as a user of the installed library writes one, with the C++
// interface: encodes TEXT and prints the symbol's module rows, one line of
// '1' (bar) and '0' (space) a row, as the tool's rows format does. Built
// with no C++ standard of its own: the package's flags must supply it.
//   encode_rows TEXT
#include <pdf417/encoder.hpp>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: encode_rows TEXT\n");
        return 2;
    }
    const pdf417::Result result = pdf417::Encode(std::string_view(argv[1]));
    if (!result) {
        std::fprintf(stderr, "encode_rows: %s\n", pdf417::Describe(result.status));
        return 1;
    }
    for (int r = 0; r < result.symbol.rows(); ++r) {
        const std::string_view row = result.symbol.row(r);
        std::fwrite(row.data(), 1, row.size(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
