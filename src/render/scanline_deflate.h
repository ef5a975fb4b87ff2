// The compressed scanlines of a PNG image whose lines come in bands of equal
// lines, as a barcode's do. All lines are filtered None. A band's first line
// is matched against the line above at the same place (the quiet zone, the
// start and stop patterns and any codeword that recurs in its column line up
// there); the rest of it are literals, runs of one byte as matches at
// distance 1. The band's other lines are a copy of the line above, which
// joins the match that ends the first line and the one that starts the next
// band, all at the distance of one line: few symbols, of the same distance.
#ifndef PDF417_RENDER_SCANLINE_DEFLATE_H
#define PDF417_RENDER_SCANLINE_DEFLATE_H

#include "render/deflate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pdf417 {

class ScanlineDeflater {
public:
    // Appends the zlib stream to `out`; each line is `stride` bytes, its
    // filter byte included.
    ScanlineDeflater(std::string& out, std::size_t stride);
    // Adds `count` (at least 1) copies of `line`.
    void AddBand(const std::uint8_t* line, std::size_t count);
    void Finish();

private:
    ZlibWriter zlib_;
    std::size_t stride_;
    std::vector<std::uint8_t> above_;  // the last line added; empty before the first
    bool aboveCopied_ = false;         // whether its last bytes were a copy of the line above it
};

}  // namespace pdf417

#endif
