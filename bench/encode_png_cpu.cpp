// The native floor of the WebAssembly package's benchmark (js/bench/compare.mjs):
// Encode then ToPng of one input file at a given level and columns, with the
// package's default style, repeated; prints the processor time a call in
// microseconds (user and system time of this process over the calls).
//   pdf417_encode_png_cpu FILE LEVEL COLUMNS CALLS
#include <pdf417/encoder.hpp>
#include <pdf417/render.hpp>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FILE LEVEL COLUMNS CALLS\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    pdf417::Options options;
    options.level = std::atoi(argv[2]);
    options.columns = std::atoi(argv[3]);
    const long calls = std::atol(argv[4]);
    // moduleWidth 2, rows 3 modules high, a quiet zone of 2 modules, as the package's defaults.
    pdf417::Style style;
    style.moduleWidth = 2;
    style.rowHeight = 6;
    style.quietZone = 4;
    std::size_t bytes = 0;
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    for (long i = 0; i < calls; ++i) {
        const pdf417::Result symbol = pdf417::Encode(data, options);
        if (!symbol) return 1;
        bytes += pdf417::ToPng(symbol.symbol, style).bytes.size();
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    const double seconds = static_cast<double>(end.tv_sec - start.tv_sec) + 1e-9 * static_cast<double>(end.tv_nsec - start.tv_nsec);
    std::printf("%.3f %zu\n", seconds * 1e6 / static_cast<double>(calls), bytes / static_cast<std::size_t>(calls));
    return 0;
}
