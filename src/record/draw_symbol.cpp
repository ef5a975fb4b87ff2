#include "record/draw_symbol.h"

#include "platform/platform.h"
#include "render/rasterize.h"

namespace pdf417 {

namespace {

// The two process-wide slots the record interface defines: the kept bitmap
// and the context it is selected into. Guarded by the KeptBitmapLock.
HBITMAP keptBitmap = nullptr;
DrawingContext* keptContext = nullptr;

constexpr int kModuleWidth = 2;
constexpr int kRowHeight = 4;

}  // namespace

HBITMAP KeptBitmap() { return keptBitmap; }

int ReleaseBitmap() {
    DeleteDrawingContext(keptContext);
    keptContext = nullptr;
    DeleteBitmap(keptBitmap);
    keptBitmap = nullptr;
    return 1;
}

HBITMAP DrawSymbol(const tagPDF417CONTEXT& record) {
    // symbolWidth and symbolRows come from the host's record: modules beyond
    // the rows field do not exist and are drawn as spaces.
    const ModuleGrid grid = {record.rows[0], sizeof record.rows[0], record.symbolWidth, record.symbolRows,
                             kPdf417RowCapacity, kPdf417MaxRows};
    const PixelGeometry geometry = {kModuleWidth, kRowHeight, record.margin};
    const ImageSize size = SizeOf(grid, geometry);

    // The previous pair is released first (the platform may use the old
    // bitmap's memory again), then the new pair is created and kept.
    DeleteDrawingContext(keptContext);
    keptContext = CreateDrawingContext();
    keptBitmap = ReplaceDisplayBitmap(keptBitmap, size.width, size.height);
    if (keptContext == nullptr || keptBitmap == nullptr) return keptBitmap;
    DrawingContext& context = *keptContext;
    Rgb* pixels = BeginDrawing(context, keptBitmap);
    if (pixels != nullptr) {
        // The colours as the display shows them; the quiet zone is always white.
        const Colours<Rgb> colours = {DeviceColour(record.barColor), DeviceColour(record.spaceColor), kWhite};
        Rasterize(grid, geometry, colours, pixels);
    }
    EndDrawing(context, keptBitmap);
    return keptBitmap;
}

}  // namespace pdf417
