// Turning a Symbol into pixels and image files. Pure functions: the same
// symbol and style always give the same bytes, on any thread.
#ifndef PDF417_RENDER_HPP
#define PDF417_RENDER_HPP

#include <pdf417/encoder.hpp>
#include <pdf417/export.h>
#include <pdf417/status.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace pdf417 {

// A colour in device CMYK: each ink in per cent, 0 to 100. PDF and EPS
// write it as it is; PNG, SVG and BMP show it as RGB by CmykToRgb.
struct Cmyk {
    double cyan = 0;
    double magenta = 0;
    double yellow = 0;
    double black = 0;
};

// Colours are 0xRRGGBB.
struct Style {
    int moduleWidth = 2;  // pixels per module across, at least 1
    int rowHeight = 6;    // pixels per row, at least 1
    int quietZone = 4;    // pixels of background on every side, at least 0
    std::uint32_t bar = 0x000000;
    std::uint32_t space = 0xFFFFFF;
    std::uint32_t background = 0xFFFFFF;  // the quiet zone

    // Print. The X-dimension is the printed width of one module in mm. With
    // it, PNG and BMP draw a module round(xDimension * dpi / 25.4) pixels
    // across (at least 1) and scale rowHeight and quietZone by the same
    // factor as moduleWidth; PDF, EPS and SVG are sized so that moduleWidth
    // pixels print as one X-dimension. Without it (0), PNG and BMP draw the
    // pixels given and PDF and EPS print a pixel as 1/dpi inch.
    double xDimension = 0;
    int dpi = 300;  // pixels per inch, written into PNG and BMP files
    // How much narrower every bar is drawn, against ink gain: in pixels for
    // PNG and BMP, in mm for SVG, PDF and EPS; it must leave every bar wider
    // than nothing.
    double inkSpread = 0;  // SVG: to a hundredth of a unit (its viewBox then counts hundredths)
    int rotation = 0;  // degrees clockwise: 0, 90, 180 or 270
    // Device CMYK for the bars and spaces instead of `bar` and `space`. PDF
    // and EPS paint the spaces (and quiet zone) only with a spaceCmyk or a
    // space colour other than white.
    bool useBarCmyk = false;
    Cmyk barCmyk{};
    bool useSpaceCmyk = false;
    Cmyk spaceCmyk{};
};

// 0xRRGGBB of a CMYK colour: R = 255 x (1 - C) x (1 - K), G and B likewise
// from M and Y, rounded (inks as fractions of 1).
PDF417_EXPORT std::uint32_t CmykToRgb(const Cmyk& colour);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row 0 at the top
};

struct ImageResult {
    Status status = Status::Ok;
    Image image;
    explicit operator bool() const noexcept { return status == Status::Ok; }
};

struct BytesResult {
    Status status = Status::Ok;
    std::string bytes;
    explicit operator bool() const noexcept { return status == Status::Ok; }
};

// The symbol as pixels.
PDF417_EXPORT ImageResult Render(const Symbol& symbol, const Style& style = {});

// A PNG file: one bit a pixel in grey for black bars on white, otherwise a
// palette of the style's colours.
PDF417_EXPORT BytesResult ToPng(const Symbol& symbol, const Style& style = {});

// An SVG document: the background, then one path of bars a row, in pixels.
PDF417_EXPORT BytesResult ToSvg(const Symbol& symbol, const Style& style = {});

// A PDF file of one page exactly the symbol and its quiet zone, bars as
// filled rectangles in vector form.
PDF417_EXPORT BytesResult ToPdf(const Symbol& symbol, const Style& style = {});

// An EPS file (EPSF-3.0) of the symbol and its quiet zone, its bounding box
// in points.
PDF417_EXPORT BytesResult ToEps(const Symbol& symbol, const Style& style = {});

// An uncompressed BMP file of `bitsPerPixel` 1, 4, 8, 24 or 32 (16 is written
// as 24 with its colours kept at 5-6-5 bits). At 1, 4 and 8 bits the colours
// become the nearest of the fixed palettes described in pdf417/raster.h.
PDF417_EXPORT BytesResult ToBmp(const Symbol& symbol, const Style& style = {}, int bitsPerPixel = 32);

// The colour a BMP file of `bitsPerPixel` holds for `colour`: the nearest
// palette entry at 1, 4 and 8 bits, 5-6-5 bits at 16, the colour itself above.
PDF417_EXPORT std::uint32_t BmpColour(std::uint32_t colour, int bitsPerPixel);

// The symbol contrast of a colour pair: the relative luminance (0 black to 1
// white) of the space less that of the bar. Scanners need dark bars on light
// spaces; below kMinSymbolContrast (the lowest contrast that print quality
// grading still passes; in pdf417/limits.hpp) bars and spaces are too alike
// to read reliably.
PDF417_EXPORT double SymbolContrast(std::uint32_t bar, std::uint32_t space);

}  // namespace pdf417

#endif
