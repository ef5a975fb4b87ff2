// The C++ interface's print files: PDF and EPS of a Symbol.
#include <pdf417/limits.hpp>
#include <pdf417/render.hpp>

#include "api/style_geometry.h"
#include "render/eps.h"
#include "render/pdf.h"
#include "render/vector.h"

namespace pdf417 {

namespace {

// 72 points to the inch, 25.4 mm to the inch.
constexpr double kPointsPerMm = 72 / 25.4;

// CMYK arrives in percent and leaves as fractions, 50 becoming 0.5; the top byte of the RGB value
// is dropped.
Paint PaintOf(bool useCmyk, const Cmyk& cmyk, std::uint32_t rgb) {
    return {useCmyk, {cmyk.cyan / 100, cmyk.magenta / 100, cmyk.yellow / 100, cmyk.black / 100}, rgb & 0xFFFFFF};
}

// The other members are usable only when status is Ok.
struct Laid {
    Status status;
    VectorImage image;
    double pointsPerUnit;
    VectorColours colours;
};

// The bars in the style's pixel units, a unit printed as moduleWidth units to
// the X-dimension (or 1/dpi inch without one).
Laid LayOut(const Symbol& symbol, const Style& style) {
    Laid laid{Status::Ok, {}, 0, {}};
    if (style.moduleWidth < 1 || style.rowHeight < 1 || style.quietZone < 0 || !PrintValuesValid(style)) {
        laid.status = Status::InvalidStyle;
        return laid;
    }
    // With an X-dimension of 0.254 mm and moduleWidth 3, a module is 0.72 points and a unit 0.24;
    // 300 dpi without an X-dimension gives the same 0.24.
    laid.pointsPerUnit = style.xDimension > 0 ? style.xDimension * kPointsPerMm / style.moduleWidth
                                              : 72.0 / style.dpi;
    // Brings the ink spread from millimetres to units: 0.0254 mm is 0.072 points, or 0.3 units of
    // 0.24. A spread as wide as a module would leave nothing of a one-module bar.
    const double spread = style.inkSpread * kPointsPerMm / laid.pointsPerUnit;
    // The narrowest bar is one module.
    if (spread >= style.moduleWidth) {
        laid.status = Status::InvalidStyle;
        return laid;
    }
    laid.image = LayOutBars(GridOf(symbol), {style.moduleWidth, style.rowHeight, style.quietZone}, spread,
                            style.rotation);
    laid.colours.bar = PaintOf(style.useBarCmyk, style.barCmyk, style.bar);
    laid.colours.space = PaintOf(style.useSpaceCmyk, style.spaceCmyk, style.space);
    // White spaces are left unpainted, unless a CMYK colour is asked for.
    laid.colours.paintSpace = style.useSpaceCmyk || (style.space & 0xFFFFFF) != 0xFFFFFF;
    return laid;
}

}  // namespace

BytesResult ToPdf(const Symbol& symbol, const Style& style) {
    const Laid laid = LayOut(symbol, style);
    if (laid.status != Status::Ok) return {laid.status, {}};
    return {Status::Ok, EncodePdf(laid.image, laid.pointsPerUnit, laid.colours)};
}

BytesResult ToEps(const Symbol& symbol, const Style& style) {
    const Laid laid = LayOut(symbol, style);
    if (laid.status != Status::Ok) return {laid.status, {}};
    return {Status::Ok, EncodeEps(laid.image, laid.pointsPerUnit, laid.colours)};
}

}  // namespace pdf417
