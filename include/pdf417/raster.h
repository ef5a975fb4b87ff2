// The library's stand-in for a display: the depth that bitmaps and BMP files
// follow, and read access to the bitmaps that PDF417Encode2Bitmap returns.
//
// Display depth D (bits per pixel, default 32) sets how colours are stored
// and the BMP file's bits per pixel B:
//   D = 1   B = 1,  colour table of 2:   black, white
//   D = 4   B = 4,  colour table of 16:  the 16 standard colours
//                   000000 800000 008000 808000 000080 800080 008080 C0C0C0
//                   808080 FF0000 00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF (as RRGGBB)
//   D = 8   B = 8,  colour table of 256: the 20 static colours in entries 0-9
//                   (000000 800000 008000 808000 000080 800080 008080 C0C0C0
//                   C0DCC0 A6CAF0) and 246-255 (FFFBF0 A0A0A4 808080 FF0000
//                   00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF); entries 10-245
//                   are black and never chosen
//   D = 16  B = 24, colours kept with 5 bits of red and blue and 6 of green
//   D = 24  B = 24, D = 32  B = 32, colours kept exactly
// At 1, 4 and 8 bits a colour becomes the nearest palette entry (Euclidean
// distance in RGB, the first entry on a tie). Black and white stay exactly
// black and white at every depth.
#ifndef PDF417_RASTER_H
#define PDF417_RASTER_H

#include <pdf417/pdf417.h>

#include <cstdint>

// Sets the display depth to 1, 4, 8, 16, 24 or 32 bits per pixel and returns
// 1; any other value leaves the depth unchanged and returns 0. Bitmaps keep
// the colours they were drawn with; BMP files take B from the depth at the
// time they are written.
PDF417_API int SetDisplayBitsPerPixel(int bitsPerPixel);
PDF417_API int GetDisplayBitsPerPixel();

// Width and height in pixels of the bitmap the library keeps now; 0 for any
// other handle (null, or one released by a later rendering).
PDF417_API int GetBitmapWidth(HBITMAP bitmap);
PDF417_API int GetBitmapHeight(HBITMAP bitmap);

// Copies the kept bitmap's pixels as 0x00RRGGBB values, row 0 at the top, left
// to right, into `pixels`, which holds `capacity` values. Returns the number
// of pixels copied (width * height), or 0 when the handle is not the kept
// bitmap or `capacity` is too small.
PDF417_API int GetBitmapPixels(HBITMAP bitmap, std::uint32_t* pixels, int capacity);

#endif
