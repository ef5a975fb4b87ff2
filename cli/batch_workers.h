// The batch's workers: threads that take the records from the reader a
// chunk at a time through a bounded queue, so that memory stays bounded
// whatever the input's size.
#ifndef PDF417_CLI_BATCH_WORKERS_H
#define PDF417_CLI_BATCH_WORKERS_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pdf417::cli {

// One record of the input, numbered from 1.
struct Job {
    long number = 0;
    std::string record;
    bool tooLong = false;
};

// Records go to the workers a chunk at a time, so that handing them over
// costs little beside the work of a chunk.
using Chunk = std::vector<Job>;

// A queue of bounded length between the reader and the workers.
class ChunkQueue {
public:
    explicit ChunkQueue(std::size_t capacity) : capacity_(capacity) {}

    void Push(Chunk chunk);
    std::optional<Chunk> Pop();  // nothing once closed and empty
    void Close();

private:
    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::condition_variable notFull_;
    std::deque<Chunk> chunks_;
    bool closed_ = false;
};

// Runs `process` on every job handed in. With one job the reader does the
// work itself, with nothing to hand over; with more, that many threads.
class Workers {
public:
    Workers(int jobs, std::function<void(Job&)> process);
    ~Workers() { Finish(); }

    void Hand(Job job);
    // Hands over what is left and waits until every job is done.
    void Finish();

private:
    std::function<void(Job&)> process_;
    ChunkQueue queue_;
    std::vector<std::thread> threads_;
    Chunk chunk_;
    std::size_t chunkBytes_ = 0;
    bool finished_ = false;
};

}  // namespace pdf417::cli

#endif
