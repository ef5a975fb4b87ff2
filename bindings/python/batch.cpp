#include "batch.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>

namespace pdf417::python {

namespace {

BytesResult Render(const Symbol& symbol, const BatchRequest& request) {
    switch (request.format) {
        case BatchFormat::Png: return ToPng(symbol, request.style);
        case BatchFormat::Svg: return ToSvg(symbol, request.style);
        case BatchFormat::Bmp: return ToBmp(symbol, request.style, request.bitsPerPixel);
        case BatchFormat::Symbol: break;
    }
    return {};
}

void Run(const Input& input, const BatchRequest& request, BatchItem& item) {
    Result result = EncodeInput(input, request.options);
    item.status = result.status;
    item.warnings = result.warnings;
    if (!result) return;
    if (request.format == BatchFormat::Symbol) {
        item.symbol = std::move(result.symbol);
        return;
    }
    BytesResult file = Render(result.symbol, request);
    item.status = file.status;
    item.bytes = std::move(file.bytes);
}

}  // namespace

std::vector<BatchItem> RunBatch(const std::vector<Input>& inputs, const BatchRequest& request, int threads) {
    std::vector<BatchItem> items(inputs.size());
    // Each thread takes the next unclaimed input until none is left, so a
    // slow input holds up only its own thread.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < inputs.size(); i = next++) Run(inputs[i], request, items[i]);
    };
    const std::size_t helpers = std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), inputs.size());
    std::vector<std::thread> pool;
    pool.reserve(helpers);
    for (std::size_t t = 1; t < helpers; ++t) {
        // A thread the system refuses is one fewer helper, not a failure.
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& thread : pool) thread.join();
    return items;
}

}  // namespace pdf417::python
