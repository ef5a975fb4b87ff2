#include "raster/draw_symbol.h"

#include "raster/bitmap.h"

#include <algorithm>
#include <cstdint>

namespace pdf417 {

namespace {

// The two library-wide slots: the kept bitmap and the context it is selected
// into. There is only ever one context, so it needs no allocation.
HBITMAP keptBitmap = nullptr;
DrawingContext* keptContext = nullptr;
DrawingContext contextStorage;

constexpr int kModuleWidth = 2;
constexpr int kModuleHeight = 4;

bool IsBar(const tagPDF417CONTEXT& record, std::int64_t row, std::int64_t module) {
    // symbolWidth and symbolRows come from the host's record: modules beyond
    // the rows field do not exist and are drawn as spaces.
    return row < kPdf417MaxRows && module < kPdf417RowCapacity && record.rows[row][module] == '1';
}

// Draws pixel line y of symbol row `row`, clipped to the bitmap.
void DrawModuleLine(DrawingContext& context, const tagPDF417CONTEXT& record, std::int64_t row, std::int64_t y,
                    std::int64_t firstModule, std::int64_t endModule) {
    const std::int64_t margin = record.margin;
    std::int64_t runStart = firstModule;
    for (std::int64_t module = firstModule; module < endModule; ++module) {
        const bool bar = IsBar(record, row, module);
        if (module + 1 == endModule || IsBar(record, row, module + 1) != bar) {
            SetPixels(context, margin + kModuleWidth * runStart, y, kModuleWidth * (module + 1 - runStart),
                      bar ? record.barColor : record.spaceColor);
            runStart = module + 1;
        }
    }
}

}  // namespace

HBITMAP KeptBitmap() { return keptBitmap; }

int ReleaseBitmap() {
    if (keptContext != nullptr) keptContext->selected = nullptr;
    keptContext = nullptr;
    DeleteBitmap(keptBitmap);
    keptBitmap = nullptr;
    return 1;
}

HBITMAP DrawSymbol(const tagPDF417CONTEXT& record) {
    const std::int64_t margin = record.margin;
    const std::int64_t modules = record.symbolWidth;
    const std::int64_t rows = record.symbolRows;
    const std::int64_t width = 2 * (margin + modules);
    const std::int64_t height = 2 * (margin + 2 * rows);

    ReleaseBitmap();
    keptContext = &contextStorage;
    keptBitmap = CreateDisplayBitmap(width, height);
    DrawingContext& context = *keptContext;
    context.selected = keptBitmap;
    if (keptBitmap == nullptr) return nullptr;
    ClearToWhite(context);

    // Only the modules and rows that fall inside the bitmap are visited.
    const auto firstVisible = [](std::int64_t offset, int size) {
        return offset >= 0 ? 0 : (-offset) / size;
    };
    const std::int64_t firstModule = firstVisible(margin, kModuleWidth);
    const std::int64_t endModule = std::min(modules, (width - margin) / kModuleWidth + 1);
    const std::int64_t firstRow = firstVisible(margin, kModuleHeight);
    const std::int64_t endRow = std::min(rows, (height - margin) / kModuleHeight + 1);
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const std::int64_t top = margin + kModuleHeight * row;
        if (top >= 0 && top + kModuleHeight <= height) {
            // The four pixel lines of a row are the same: draw one, copy it.
            DrawModuleLine(context, record, row, top, firstModule, endModule);
            for (int line = 1; line < kModuleHeight; ++line) CopyPixelRow(context, top, top + line);
        } else {
            for (int line = 0; line < kModuleHeight; ++line) {
                DrawModuleLine(context, record, row, top + line, firstModule, endModule);
            }
        }
    }
    return keptBitmap;
}

}  // namespace pdf417
