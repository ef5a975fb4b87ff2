// The wide-store line kernels give exactly the pixels of the plain loop:
// every module a bar when its character is '1' and a space for any other
// byte, over lengths that leave every remainder.
#include "render/line_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pdf417 {
namespace {

#if PDF417_X86_64_LINE_KERNELS || PDF417_WASM_SIMD128_LINE_KERNELS
using Kernel = std::int64_t (*)(const char*, std::int64_t, const Colours<std::uint32_t>&, std::uint32_t*);

void ExpectPlainPixels(Kernel kernel, int groupSize, const char* name) {
    const Colours<std::uint32_t> colours = {0x102030, 0xF0E0D0, 0x00FF00};
    std::mt19937 random(1215);
    for (int trial = 0; trial < 300; ++trial) {
        const auto count = static_cast<std::int64_t>(random() % 80);
        std::string modules;
        for (std::int64_t m = 0; m < count; ++m) {
            // Mostly '0' and '1'; now and then a byte that is neither.
            modules += random() % 10 == 0 ? static_cast<char>(random()) : static_cast<char>('0' + random() % 2);
        }
        const std::uint32_t guard = 0xDEADBEEF;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(2 * count + 1), guard);
        const std::int64_t done = kernel(modules.data(), count, colours, out.data());
        SCOPED_TRACE(std::string(name) + ", " + std::to_string(count) + " modules");
        EXPECT_EQ(done, count / groupSize * groupSize);
        for (std::int64_t m = 0; m < done; ++m) {
            const std::uint32_t expected = modules[static_cast<std::size_t>(m)] == '1' ? colours.bar : colours.space;
            ASSERT_EQ(out[static_cast<std::size_t>(2 * m)], expected) << "module " << m;
            ASSERT_EQ(out[static_cast<std::size_t>(2 * m + 1)], expected) << "module " << m;
        }
        for (std::size_t i = static_cast<std::size_t>(2 * done); i < out.size(); ++i) {
            ASSERT_EQ(out[i], guard) << "written past what the kernel reports, pixel " << i;
        }
    }
}
#endif

#if PDF417_X86_64_LINE_KERNELS
TEST(LineKernels, Avx2GivesThePlainPixels) {
    if (!HasAvx2LineKernel()) GTEST_SKIP() << "this processor has no AVX2";
    ExpectPlainPixels(ComposeModulesAvx2, 4, "AVX2");
}

TEST(LineKernels, Avx512GivesThePlainPixels) {
    if (!HasAvx512LineKernel()) GTEST_SKIP() << "this processor has no AVX-512 F and BW";
    ExpectPlainPixels(ComposeModulesAvx512, 8, "AVX-512");
}
#endif

#if PDF417_WASM_SIMD128_LINE_KERNELS
TEST(LineKernels, Simd128GivesThePlainPixels) { ExpectPlainPixels(ComposeModulesSimd128, 8, "SIMD128"); }
#endif

}  // namespace
}  // namespace pdf417
