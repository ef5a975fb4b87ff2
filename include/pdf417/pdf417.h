// Public interface of the PDF417 library.
//
// A host owns one tagPDF417CONTEXT per symbol it wants to produce. It calls
// InitWorkSpace on it, sets the options and copies its text into `text`, and
// then encodes. Every result comes back through the record: the module rows,
// the symbol's size, the options actually used and the last warning or error
// text. The layout of the record is binding: hosts written against it in other
// languages rely on every offset below.
//
// Threads: encoding touches only the caller's record, so separate records
// may be encoded on several threads at once; one record must not be used by
// two threads at the same time. The bitmap the library keeps is one for the
// whole process: PDF417Encode2Bitmap, PDF417Encode2File, FreeWorkSpace and
// the accessors of pdf417/raster.h take turns on it under a lock, so
// concurrent calls never corrupt it, but each rendering releases the bitmap
// before it, whichever thread asked for that one. The display depth is
// process-wide as well. Hosts that need a bitmap of their own per thread use
// the C++ interface (pdf417/encoder.hpp, pdf417/render.hpp) or the C one.
#ifndef PDF417_PDF417_H
#define PDF417_PDF417_H

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// The DLL exports its functions through a module-definition file, under the
// names the platform's compiler gives them; COLORREF and HBITMAP are GDI's.
#include <windows.h>
#define PDF417_API
#else
#define PDF417_API __attribute__((visibility("default")))
// A colour as 0x00BBGGRR: red in the lowest byte. The high byte is ignored.
typedef std::uint32_t COLORREF;
// A bitmap owned by the library; see pdf417/raster.h for reading it.
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
#endif

inline constexpr int kPdf417MaxRows = 90;
inline constexpr int kPdf417RowCapacity = 1000;
inline constexpr int kPdf417MessageCapacity = 100;
// The text ends at its first NUL, so it holds at most 6999 characters.
inline constexpr int kPdf417TextCapacity = 7000;

struct tagPDF417CONTEXT {
    // 55: full symbol; 56: truncated symbol (no right row indicator, the stop
    // pattern reduced to one bar). Any other value yields rows holding only
    // the start pattern and one bar module.
    std::int32_t symbolType;
    std::uint32_t reserved;        // zeroed by InitWorkSpace, otherwise untouched
    std::int32_t symbolWidth;      // out: modules per row of the last symbol built
    std::int32_t symbolRows;       // out: rows of the last symbol built, 3 to 90
    std::int32_t columns;          // in/out: data columns 1 to 30; 0 = automatic
    std::int32_t securityLevel;    // in/out: error correction level 0 to 8; -1 = automatic
    std::int32_t margin;           // in: quiet zone in pixels around the bitmap
    COLORREF barColor;             // in: colour of bar modules, default black
    COLORREF spaceColor;           // in: colour of space modules, default white
    // out: row r holds symbolWidth characters '1' (bar) and '0' (space), with
    // no terminator; characters and rows beyond the symbol keep older content.
    char rows[kPdf417MaxRows][kPdf417RowCapacity];
    char message[kPdf417MessageCapacity];  // out: last warning or error, NUL-terminated
    char text[kPdf417TextCapacity];        // in: the text, bytes 1 to 255 up to the first NUL
};

static_assert(sizeof(tagPDF417CONTEXT) == 97136, "the record is 97136 bytes");
static_assert(offsetof(tagPDF417CONTEXT, symbolType) == 0);
static_assert(offsetof(tagPDF417CONTEXT, reserved) == 4);
static_assert(offsetof(tagPDF417CONTEXT, symbolWidth) == 8);
static_assert(offsetof(tagPDF417CONTEXT, symbolRows) == 12);
static_assert(offsetof(tagPDF417CONTEXT, columns) == 16);
static_assert(offsetof(tagPDF417CONTEXT, securityLevel) == 20);
static_assert(offsetof(tagPDF417CONTEXT, margin) == 24);
static_assert(offsetof(tagPDF417CONTEXT, barColor) == 28);
static_assert(offsetof(tagPDF417CONTEXT, spaceColor) == 32);
static_assert(offsetof(tagPDF417CONTEXT, rows) == 36);
static_assert(offsetof(tagPDF417CONTEXT, message) == 90036);
static_assert(offsetof(tagPDF417CONTEXT, text) == 90136);

// Resets the record to its defaults: every byte zero, then symbolType 55,
// securityLevel -1, margin 6, barColor 0 (black), spaceColor 0xFFFFFF (white).
// A bitmap the library keeps is not touched.
PDF417_API void InitWorkSpace(tagPDF417CONTEXT* context);

// Encodes the record's text and draws the record's symbol into a new bitmap:
// 2 x 4 pixels a module inside a white quiet zone of `margin` pixels, so
// 2 * (margin + symbolWidth) by 2 * (margin + 2 * symbolRows) pixels. Bars take
// barColor, spaces spaceColor; the quiet zone is always white.
//
// The drawing happens whether or not the encode succeeded (see `message`): a
// failed encode draws the symbol the record still holds from its last
// successful one, or none at all. The returned bitmap belongs to the library
// and stays valid until the next PDF417Encode2Bitmap, PDF417Encode2File or
// FreeWorkSpace; the host never deletes it. Null when the bitmap cannot be
// created (a width or height that is not positive, or more than 256 MiB of
// pixels).
PDF417_API HBITMAP PDF417Encode2Bitmap(tagPDF417CONTEXT* context);

// PDF417Encode2Bitmap, then writes the bitmap to `path` as an uncompressed
// BMP file whose depth follows the display (pdf417/raster.h), replacing any
// file there. Returns 1 when the whole file was written, 0 when it could not
// be created or written (a short write removes the partial file it created).
// The bitmap stays kept as after PDF417Encode2Bitmap.
PDF417_API int PDF417Encode2File(tagPDF417CONTEXT* context, const char* path);

// Releases the bitmap the library keeps, if any. Always returns 1.
PDF417_API int FreeWorkSpace();

#endif
