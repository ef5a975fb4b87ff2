// Prefix codes for deflate's dynamic blocks: code lengths from symbol
// frequencies, limited to a longest code, and the canonical codes of those
// lengths.
#ifndef PDF417_RENDER_HUFFMAN_H
#define PDF417_RENDER_HUFFMAN_H

#include <cstdint>

namespace pdf417 {

// The code lengths of a Huffman code for `count` symbols (at most 320) of
// the frequencies `frequencies`, none longer than `maxLength`: 0 for a
// symbol of frequency 0, except that at least two symbols always get a
// code, so that the code is complete (the first symbols of frequency 0 are
// taken when fewer than two occur).
void HuffmanLengths(const std::uint32_t* frequencies, int count, int maxLength, std::uint8_t* lengths);

// The canonical codes of the lengths, bit-reversed, as deflate writes them
// into its stream from the least significant bit up.
void CanonicalCodes(const std::uint8_t* lengths, int count, std::uint16_t* codes);

}  // namespace pdf417

#endif
