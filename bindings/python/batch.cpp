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
    const std::size_t helpers = std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), inputs.size());
    // Each thread claims the next run of unclaimed inputs until none is
    // left: runs short enough that a slow input holds up only its own
    // thread, long enough that threads seldom write results side by side.
    const std::size_t run = std::max<std::size_t>(1, inputs.size() / (8 * std::max<std::size_t>(helpers, 1)));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t first = next.fetch_add(run); first < inputs.size(); first = next.fetch_add(run)) {
            const std::size_t end = std::min(first + run, inputs.size());
            for (std::size_t i = first; i < end; ++i) Run(inputs[i], request, items[i]);
        }
    };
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
