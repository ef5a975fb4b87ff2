// A zlib stream of one deflate block with the fixed Huffman codes, where
// repeats are matches at distance 1. Barcode images are long runs of one
// byte (and, filtered against the line above, whole lines of zeros), which
// this packs to a few bits per run without any search or window.
#ifndef PDF417_RENDER_DEFLATE_H
#define PDF417_RENDER_DEFLATE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace pdf417 {

class ZlibWriter {
public:
    // Appends the compressed stream to `out`.
    explicit ZlibWriter(std::string& out);
    void Add(const std::uint8_t* data, std::size_t size);
    // Adds `count` copies of `byte` at the cost of one run, whatever the count.
    void AddRun(std::uint8_t byte, std::size_t count);
    // Ends the block and appends the checksum; nothing may be added after.
    void Finish();

private:
    void PutBits(std::uint64_t value, int count);
    void Literal(std::uint8_t byte);
    void FlushRun();

    std::string& out_;
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::uint32_t adlerA_ = 1;
    std::uint32_t adlerB_ = 0;
    int previous_ = -1;     // the last byte written, -1 before the first
    std::size_t run_ = 0;   // repeats of previous_ not yet written
};

}  // namespace pdf417

#endif
