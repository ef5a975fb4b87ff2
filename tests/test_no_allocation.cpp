// Encoding allocates nothing from the heap: every allocation function is
// replaced by one that counts while an encode runs.
#include "record/encode_symbol.h"

#include <pdf417/encoder.hpp>
#include <pdf417/pdf417.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
extern "C" void __libc_free(void*);

namespace {
bool counting = false;
int allocations = 0;
void Count() {
    if (counting) ++allocations;
}
// MicroPDF417 finishes on the same path: the Symbol only, and the search's
// scratch block above 256 bytes.
TEST(NoAllocation, MicroPdf417AllocatesOnlyTheSymbol) {
    pdf417::Options options;
    options.layout = pdf417::Layout::MicroPdf417;
    for (const std::string& text : {std::string("LOT:A17-3 EXP:2027-12"), std::string(300, '7')}) {
        allocations = 0;
        counting = true;
        const pdf417::Result result = pdf417::Encode(text, options);
        counting = false;
        EXPECT_TRUE(result) << text;
        EXPECT_EQ(allocations, text.size() <= 256 ? 1 : 2) << text;
    }
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, std::size_t size) {
    Count();
    return __libc_realloc(pointer, size);
}
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* operator new(std::size_t size) {
    Count();
    if (void* pointer = __libc_malloc(size == 0 ? 1 : size)) return pointer;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* pointer) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { __libc_free(pointer); }

namespace {

TEST(NoAllocation, EncodingTheCorpusAllocatesNothing) {
    static tagPDF417CONTEXT record;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        std::ifstream file(std::string(PDF417_BENCH_CORPUS) + "/" + name + ".bin", std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(file), {});
        ASSERT_FALSE(text.empty()) << name;
        for (const int level : {-1, 4, 0}) {
            InitWorkSpace(&record);
            text.copy(record.text, text.size());
            record.securityLevel = level;
            allocations = 0;
            counting = true;
            pdf417::EncodeSymbol(record, record.text);
            counting = false;
            EXPECT_EQ(allocations, 0) << name << " at level " << level << ": " << record.message;
        }
    }
    // The counting itself works.
    counting = true;
    void* probe = std::malloc(16);
    counting = false;
    std::free(probe);
    EXPECT_EQ(allocations, 1);
}

// The C++ interface allocates the Symbol it returns (one block for its
// codewords and modules) and, for data too long for the search's storage on
// the stack (more than 256 bytes), one scratch block.
TEST(NoAllocation, TheCppInterfaceAllocatesOnlyTheSymbol) {
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) {
        std::ifstream file(std::string(PDF417_BENCH_CORPUS) + "/" + name + ".bin", std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(file), {});
        allocations = 0;
        counting = true;
        const pdf417::Result result = pdf417::Encode(text, {name[0] == 'e' ? 4 : -1, 0, false});
        counting = false;
        EXPECT_TRUE(result) << name;
        EXPECT_EQ(allocations, text.size() <= 256 ? 1 : 2) << name;
    }
}

}  // namespace
