// A zlib stream whose matches the caller chooses: bytes added as literals
// (repeats of one byte become matches at distance 1), copies of bytes that
// the caller knows occurred earlier, and repeats of the last bytes. The
// symbols are kept until a block is full and written with the Huffman codes
// made for that block, or the fixed codes where those come out shorter.
#ifndef PDF417_RENDER_DEFLATE_H
#define PDF417_RENDER_DEFLATE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pdf417 {

// Matches may reach this far back.
inline constexpr std::size_t kDeflateWindow = 32768;

class ZlibWriter {
public:
    // Appends the compressed stream to `out`.
    explicit ZlibWriter(std::string& out);
    void Add(const std::uint8_t* data, std::size_t size);
    // Adds `count` copies of `byte` at the cost of one run, whatever the count.
    void AddRun(std::uint8_t byte, std::size_t count);
    // Adds `bytes`, which equal the `size` bytes that start `distance` back
    // (1 to kDeflateWindow, at most the bytes added so far). A copy too
    // short for a match of its own still joins a copy of the same distance
    // just before or after it; otherwise it becomes literals.
    void AddCopy(const std::uint8_t* bytes, std::size_t size, std::size_t distance);
    // Adds `count` more copies of the last `size` bytes added (at most
    // kDeflateWindow), which are `bytes`.
    void AddRepeat(const std::uint8_t* bytes, std::size_t size, std::size_t count);
    // Ends the last block and appends the checksum; nothing may be added after.
    void Finish();

private:
    void Literal(std::uint8_t byte);
    void PushSymbol(std::uint32_t symbol);
    // A copy of `length` bytes from `distance` back, which start with
    // `bytes`. It joins the copy before when that has the same distance: one
    // long copy, whose matches take fewer symbols.
    void Match(std::size_t distance, std::size_t length, const std::uint8_t* bytes);
    // Writes the copy as matches, or as literals when it is shorter than one.
    void FlushMatch();
    void FlushRun();
    void Checksum(const std::uint8_t* data, std::size_t size);
    void WriteBlock(bool last);

    std::string& out_;
    std::uint64_t bits_ = 0;  // bits not yet in `out_`, the first in bit 0
    int bitCount_ = 0;
    std::uint32_t adlerA_ = 1;
    std::uint32_t adlerB_ = 0;
    int previous_ = -1;     // the last byte added, -1 before the first
    std::size_t run_ = 0;   // repeats of previous_ not yet written
    std::size_t matchDistance_ = 0;  // the copy not yet written, if its length is not 0
    std::size_t matchLength_ = 0;
    std::uint8_t matchStart_[2] = {};  // its first bytes, for a copy too short for a match
    // The block's symbols: a literal byte, or kMatchFlag | length << 16 | distance.
    std::vector<std::uint32_t> symbols_;
};

}  // namespace pdf417

#endif
