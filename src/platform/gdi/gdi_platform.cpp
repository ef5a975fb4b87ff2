// The raster layer on Windows: bitmaps are GDI's compatible bitmaps in the
// screen's format, drawn through a memory device context and read back with
// the stock default palette.
#include "render/bitmap_format.h"
#include "platform/platform.h"

#include <cstdlib>

namespace pdf417 {

struct DrawingContext {
    HDC dc = nullptr;
    Rgb* staging = nullptr;  // the pixels being drawn, until EndDrawing
    int width = 0;
    int height = 0;
};

namespace {

// The one memory device context there ever is, in its slot.
DrawingContext keptContext;

}  // namespace

DrawingContext* CreateDrawingContext() {
    HDC screen = GetDC(nullptr);
    keptContext.dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    return &keptContext;
}

void DeleteDrawingContext(DrawingContext* context) {
    if (context == nullptr) return;
    if (context->dc != nullptr) DeleteDC(context->dc);
    context->dc = nullptr;
    std::free(context->staging);
    context->staging = nullptr;
}

void DeleteBitmap(HBITMAP bitmap) {
    if (bitmap != nullptr) DeleteObject(bitmap);
}

HBITMAP ReplaceDisplayBitmap(HBITMAP previous, std::int64_t width, std::int64_t height) {
    DeleteBitmap(previous);
    if (PixelCount(width, height) == 0) return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, static_cast<int>(width), static_cast<int>(height));
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// A 32-bit device-independent pixel is blue, green, red, 0 in memory, the
// same as the Rgb value; the device maps it to its nearest colour itself.
Rgb DeviceColour(COLORREF colour) {
    return static_cast<Rgb>(GetRValue(colour)) << 16 | static_cast<Rgb>(GetGValue(colour)) << 8 | GetBValue(colour);
}

BitmapSize GetBitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

Rgb* BeginDrawing(DrawingContext& context, HBITMAP bitmap) {
    const BitmapSize size = GetBitmapSize(bitmap);
    context.width = size.width;
    context.height = size.height;
    std::free(context.staging);
    context.staging = static_cast<Rgb*>(std::malloc(PixelCount(size.width, size.height) * sizeof(Rgb)));
    return context.staging;
}

// The whole drawing goes into the bitmap with one call, before it is
// selected into the memory device context (a bitmap must not be selected
// while its bits are set).
void EndDrawing(DrawingContext& context, HBITMAP bitmap) {
    if (context.staging != nullptr) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = context.width;
        info.bmiHeader.biHeight = -context.height;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        SetDIBits(screen, bitmap, 0, static_cast<UINT>(context.height), context.staging, &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        std::free(context.staging);
        context.staging = nullptr;
    }
    if (context.dc != nullptr) SelectObject(context.dc, bitmap);
}

int DisplayDepth() {
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const int depth = GetDeviceCaps(display, PLANES) * GetDeviceCaps(display, BITSPIXEL);
    DeleteDC(display);
    return depth;
}

void ReadPixelRows(HBITMAP bitmap, unsigned char* info, unsigned char* rows) {
    const BitmapSize size = GetBitmapSize(bitmap);
    HPALETTE palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    HDC screen = GetDC(nullptr);
    HPALETTE previous = palette != nullptr ? SelectPalette(screen, palette, FALSE) : nullptr;
    if (previous != nullptr) RealizePalette(screen);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.height), rows, reinterpret_cast<BITMAPINFO*>(info),
              DIB_RGB_COLORS);
    if (previous != nullptr) {
        SelectPalette(screen, previous, TRUE);
        RealizePalette(screen);
    }
    ReleaseDC(nullptr, screen);
}

// GDI keeps the pixels in its own format: the file is always read through
// GetDIBits.
const unsigned char* DirectPixelRow(HBITMAP, int) { return nullptr; }

}  // namespace pdf417
