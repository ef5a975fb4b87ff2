// The modern interface runs on a 64 KiB thread stack, as worker pools and
// some platforms give, for the largest inputs: every call below runs on such
// a thread with a guard page under it (an overflow crashes the test), and the
// stack it used is measured by painting the stack first.
#include <pdf417/encoder.hpp>
#include <pdf417/macro.hpp>
#include <pdf417/pdf417_c.h>
#include <pdf417/render.hpp>

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace pdf417::test {
namespace {

// The address and undefined behaviour sanitizers put redzones around every
// local, and ThreadSanitizer its own frames: their stacks are several times
// larger, so the bound is checked in plain builds only.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr std::size_t kStackBytes = 64 * 1024;
// What pdf417/encoder.hpp promises.
constexpr std::size_t kStatedBound = 48 * 1024;
constexpr unsigned char kPaint = 0xA5;

// Runs `work` on a thread whose stack is kStackBytes above a guard page, and
// returns how many bytes of that stack were touched.
std::size_t StackUsedBy(const std::function<void()>& work) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* mapping = mmap(nullptr, page + kStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return SIZE_MAX;
    auto* guard = static_cast<unsigned char*>(mapping);
    unsigned char* stack = guard + page;
    mprotect(guard, page, PROT_NONE);
    std::memset(stack, kPaint, kStackBytes);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, kStackBytes);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    std::size_t used = SIZE_MAX;
    if (pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)) == 0) {
        pthread_join(thread, nullptr);
        std::size_t untouched = 0;
        while (untouched < kStackBytes && stack[untouched] == kPaint) ++untouched;
        used = kStackBytes - untouched;
    }
    pthread_attr_destroy(&attributes);
    munmap(mapping, page + kStackBytes);
    return used;
}

std::string RandomBytes(std::size_t size) {
    std::mt19937 random(417);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

struct Case {
    const char* purpose;
    std::string data;
    Options options;
};

TEST(SmallStack, TheLargestEncodesAndTheirImagesFitA64KiBStack) {
    if (kSanitized) GTEST_SKIP() << "sanitizer frames are larger than a plain build's";
    const Case cases[] = {
        {"1000 random bytes", RandomBytes(1000), {}},
        {"2700 digits", std::string(2700, '7'), {}},
        {"1800 capital letters", std::string(1800, 'Q'), {}},
        {"1000 random bytes, classic", RandomBytes(1000), {.level = 4, .classic = true}},
        {"1500 digits, classic", std::string(1500, '7'), {.level = 0, .classic = true}},
    };
    for (const Case& c : cases) {
        bool built = false;
        const std::size_t used = StackUsedBy([&] {
            const Result result = Encode(c.data, c.options);
            built = result && ToPng(result.symbol) && ToSvg(result.symbol) && ToBmp(result.symbol, {}, 8) &&
                    Render(result.symbol);
        });
        EXPECT_TRUE(built) << c.purpose;
        EXPECT_LT(used, kStatedBound) << c.purpose;
        std::printf("%s: %zu bytes of stack\n", c.purpose, used);
    }
}

TEST(SmallStack, SegmentsMacroAndTheCInterfaceFitA64KiBStack) {
    if (kSanitized) GTEST_SKIP() << "sanitizer frames are larger than a plain build's";
    const std::string digits(1300, '4');
    const std::string bytes = RandomBytes(20000);
    bool built = false;
    const std::size_t used = StackUsedBy([&] {
        const Segment segments[] = {{std::span(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 3},
                                    {std::span(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 26}};
        const Result result = Encode(segments);
        const MacroResult macro = EncodeMacro(bytes);
        pdf417_symbol* symbol = nullptr;
        const int status = pdf417_encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), 1000, nullptr, &symbol);
        built = result && macro && macro.symbols.size() > 10 && status == PDF417_OK;
        pdf417_symbol_free(symbol);
    });
    EXPECT_TRUE(built);
    EXPECT_LT(used, kStatedBound);
    std::printf("segments, Macro and the C interface: %zu bytes of stack\n", used);
}

}  // namespace
}  // namespace pdf417::test
