// Wide-store ways of composing the modules of a line in 32-bit pixels, for
// processors that have them (x86-64 with AVX2 or AVX-512, not Windows; the
// WebAssembly module built with 128-bit SIMD); the rasterizer's own loop
// serves every other case.
#ifndef PDF417_RENDER_LINE_KERNELS_H
#define PDF417_RENDER_LINE_KERNELS_H

#include "render/rasterize.h"

#include <cstdint>

#if defined(__x86_64__) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))
#define PDF417_X86_64_LINE_KERNELS 1
#else
#define PDF417_X86_64_LINE_KERNELS 0
#endif

// The WebAssembly module built with -msimd128 loads only where the runtime
// validates SIMD, so its kernel needs no check at run time.
#if defined(__wasm_simd128__)
#define PDF417_WASM_SIMD128_LINE_KERNELS 1
#else
#define PDF417_WASM_SIMD128_LINE_KERNELS 0
#endif

namespace pdf417 {

#if PDF417_X86_64_LINE_KERNELS
bool HasAvx2LineKernel();
bool HasAvx512LineKernel();
// `count` two-pixel modules ('1' a bar) from `modules` into `out`; returns
// how many it composed (a multiple of four), the rest is the caller's.
std::int64_t ComposeModulesAvx2(const char* modules, std::int64_t count, const Colours<std::uint32_t>& colours,
                                std::uint32_t* out);
// The same, eight modules a store; returns a multiple of eight.
std::int64_t ComposeModulesAvx512(const char* modules, std::int64_t count, const Colours<std::uint32_t>& colours,
                                  std::uint32_t* out);
#endif
#if PDF417_WASM_SIMD128_LINE_KERNELS
// As ComposeModulesAvx2, eight modules in four 128-bit stores; returns a
// multiple of eight.
std::int64_t ComposeModulesSimd128(const char* modules, std::int64_t count, const Colours<std::uint32_t>& colours,
                                   std::uint32_t* out);
#endif

}  // namespace pdf417

#endif
