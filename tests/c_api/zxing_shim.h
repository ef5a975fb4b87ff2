/* zxing-cpp, the independent decoder, for a test written in C. */
#ifndef PDF417_TESTS_C_API_ZXING_SHIM_H
#define PDF417_TESTS_C_API_ZXING_SHIM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Decodes 0xRRGGBB pixels (row 0 at the top) as PDF417. Returns the number of
 * bytes decoded, copying at most `capacity` of them to `out`, or -1 when no
 * symbol is found. */
long test_decode_pixels(const uint32_t* pixels, int width, int height, unsigned char* out, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif
