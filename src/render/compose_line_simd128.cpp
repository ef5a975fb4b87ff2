#include "render/line_kernels.h"

#if PDF417_WASM_SIMD128_LINE_KERNELS

#include <wasm_simd128.h>

namespace pdf417 {

// Eight modules, sixteen pixels, four stores: a bar mask made from the eight
// characters in a register selects between the two colours.
std::int64_t ComposeModulesSimd128(const char* modules, std::int64_t count, const Colours<std::uint32_t>& colours,
                                   std::uint32_t* out) {
    const v128_t bar = wasm_u32x4_splat(colours.bar);
    const v128_t space = wasm_u32x4_splat(colours.space);
    const v128_t one = wasm_i8x16_splat('1');
    std::int64_t module = 0;
    for (; module + 8 <= count; module += 8, out += 16) {
        const v128_t isOne = wasm_i8x16_eq(wasm_v128_load64_zero(modules + module), one);
        // Byte m of the eight goes to the four bytes of pixels 2m and 2m + 1.
        const v128_t masks[4] = {
            wasm_i8x16_shuffle(isOne, isOne, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1),
            wasm_i8x16_shuffle(isOne, isOne, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3),
            wasm_i8x16_shuffle(isOne, isOne, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5),
            wasm_i8x16_shuffle(isOne, isOne, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7),
        };
        for (int i = 0; i < 4; ++i) wasm_v128_store(out + 4 * i, wasm_v128_bitselect(bar, space, masks[i]));
    }
    return module;
}

}  // namespace pdf417

#endif
