// Eight threads encode different data at once through the C++ interface,
// the C interface and separate records (with the kept bitmap in play); every
// result must equal the one made alone. Built with ThreadSanitizer
// (PDF417_TSAN) this also proves there is no data race.
#include "support/record.h"

#include <pdf417/encoder.hpp>
#include <pdf417/pdf417_c.h>
#include <pdf417/raster.h>
#include <pdf417/render.hpp>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace pdf417::test {
namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 40;

std::string Data(int thread, int round) {
    std::string data = "thread " + std::to_string(thread) + " round " + std::to_string(round) + ": ";
    for (int i = 0; i < (thread * 37 + round * 11) % 300; ++i) {
        data += static_cast<char>(i % 3 == 0 ? '0' + i % 10 : i % 3 == 1 ? 'a' + i % 26 : 0x80 + i % 100);
    }
    return data;
}

// What one encode of the data yields, by the route the thread takes.
std::string Encoded(int route, const std::string& data) {
    std::string out;
    if (route == 0) {
        const Result result = pdf417::Encode(data);
        out.assign(result.symbol.modules());
        out += ToPng(result.symbol).bytes;
    } else if (route == 1) {
        pdf417_symbol* symbol = nullptr;
        if (pdf417_encode(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), nullptr, &symbol) != 0) {
            return "failed";
        }
        for (int row = 0; row < pdf417_symbol_rows(symbol); ++row) {
            out.append(pdf417_symbol_row(symbol, row), static_cast<std::size_t>(pdf417_symbol_width(symbol)));
        }
        pdf417_symbol_free(symbol);
    } else {
        // Separate records; the bitmap export shares the kept bitmap.
        auto record = MakeRecord(data.substr(0, data.find('\0')));
        if (PDF417Encode2Bitmap(record.get()) == nullptr) return "no bitmap";
        for (const std::string& row : Rows(*record)) out += row;
    }
    return out;
}

TEST(Threads, ConcurrentEncodesEqualTheSingleThreadedOnes) {
    std::vector<std::vector<std::string>> expected(kThreads, std::vector<std::string>(kRounds));
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int round = 0; round < kRounds; ++round) expected[thread][round] = Encoded(thread % 3, Data(thread, round));
    }
    std::vector<std::vector<std::string>> actual(kThreads, std::vector<std::string>(kRounds));
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([thread, &actual] {
            for (int round = 0; round < kRounds; ++round) actual[thread][round] = Encoded(thread % 3, Data(thread, round));
        });
    }
    for (std::thread& t : threads) t.join();
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int round = 0; round < kRounds; ++round) {
            EXPECT_EQ(actual[thread][round], expected[thread][round]) << "thread " << thread << " round " << round;
        }
    }
    FreeWorkSpace();
}

}  // namespace
}  // namespace pdf417::test
