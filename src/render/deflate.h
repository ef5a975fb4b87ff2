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
    // Ends the block and appends the checksum; nothing may be added after.
    void Finish();

private:
    void PutBits(std::uint32_t value, int count);
    void PutCode(std::uint32_t code, int length);  // a Huffman code, most significant bit first
    void Literal(std::uint8_t byte);
    void Match(int length);
    void FlushRun();

    std::string& out_;
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::uint32_t adlerA_ = 1;
    std::uint32_t adlerB_ = 0;
    int previous_ = -1;  // the last byte written, -1 before the first
    int run_ = 0;        // repeats of previous_ not yet written
};

}  // namespace pdf417

#endif
