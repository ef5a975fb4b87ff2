#include "render/scanline_deflate.h"

namespace pdf417 {

namespace {

// A shorter match costs more than its literals: a length and a distance
// code with extra bits, against about four bits a literal (a byte of
// two-pixel modules takes one of 16 values).
constexpr std::size_t kMinMatchAbove = 4;

std::size_t CommonPrefix(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
    std::size_t n = 0;
    while (n < size && a[n] == b[n]) ++n;
    return n;
}

}  // namespace

ScanlineDeflater::ScanlineDeflater(std::string& out, std::size_t stride) : zlib_(out), stride_(stride) {}

void ScanlineDeflater::AddBand(const std::uint8_t* line, std::size_t count) {
    // Lines longer than the window cannot be copied: literals and runs only.
    if (stride_ > kDeflateWindow) {
        for (std::size_t copy = 0; copy < count; ++copy) zlib_.Add(line, stride_);
        return;
    }
    bool copying = false;  // whether the last bytes added were copied from the line above
    if (above_.empty()) {
        zlib_.Add(line, stride_);
    } else {
        const std::uint8_t* above = above_.data();
        std::size_t literals = 0;  // where the literals not yet added start
        for (std::size_t i = 0; i < stride_;) {
            if (line[i] != above[i]) {
                ++i;
                continue;
            }
            const std::size_t n = CommonPrefix(line + i, above + i, stride_ - i);
            // A copy that continues the one before (the end of the band
            // above) or goes on into the band's repeats costs nothing of
            // its own.
            const bool joins = (i == 0 && aboveCopied_) || i + n == stride_;
            if (n < kMinMatchAbove && !joins) {
                i += n;
                continue;
            }
            zlib_.Add(line + literals, i - literals);
            zlib_.AddCopy(line + i, n, stride_);
            i += n;
            literals = i;
        }
        copying = literals == stride_;
        zlib_.Add(line + literals, stride_ - literals);
    }
    if (count > 1) {
        zlib_.AddRepeat(line, stride_, count - 1);
        copying = true;
    }
    aboveCopied_ = copying;
    above_.assign(line, line + stride_);
}

void ScanlineDeflater::Finish() { zlib_.Finish(); }

}  // namespace pdf417
