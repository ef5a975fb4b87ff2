#include "batch_workers.h"

namespace pdf417::cli {

namespace {

constexpr std::size_t kChunkRecords = 64;
constexpr std::size_t kChunkBytes = 256 * 1024;

}  // namespace

void ChunkQueue::Push(Chunk chunk) {
    std::unique_lock lock(mutex_);
    notFull_.wait(lock, [&] { return chunks_.size() < capacity_; });
    chunks_.push_back(std::move(chunk));
    notEmpty_.notify_one();
}

std::optional<Chunk> ChunkQueue::Pop() {
    std::unique_lock lock(mutex_);
    notEmpty_.wait(lock, [&] { return !chunks_.empty() || closed_; });
    if (chunks_.empty()) return std::nullopt;
    Chunk chunk = std::move(chunks_.front());
    chunks_.pop_front();
    notFull_.notify_one();
    return chunk;
}

void ChunkQueue::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    notEmpty_.notify_all();
}

Workers::Workers(int jobs, std::function<void(Job&)> process)
    : process_(std::move(process)), queue_(static_cast<std::size_t>(2 * jobs)) {
    if (jobs <= 1) return;
    for (int i = 0; i < jobs; ++i) {
        threads_.emplace_back([this] {
            while (std::optional<Chunk> chunk = queue_.Pop()) {
                for (Job& job : *chunk) process_(job);
            }
        });
    }
}

void Workers::Hand(Job job) {
    if (threads_.empty()) {
        process_(job);
        return;
    }
    chunkBytes_ += job.record.size();
    chunk_.push_back(std::move(job));
    if (chunk_.size() == kChunkRecords || chunkBytes_ >= kChunkBytes) {
        queue_.Push(std::move(chunk_));
        chunk_ = Chunk();
        chunkBytes_ = 0;
    }
}

void Workers::Finish() {
    if (finished_) return;
    finished_ = true;
    if (!chunk_.empty()) queue_.Push(std::move(chunk_));
    queue_.Close();
    for (std::thread& thread : threads_) thread.join();
}

}  // namespace pdf417::cli
