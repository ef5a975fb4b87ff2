// The Macro PDF417 checksum field's value (pdf417/macro.hpp includes this).
#ifndef PDF417_MACRO_CHECKSUM_HPP
#define PDF417_MACRO_CHECKSUM_HPP

#include <pdf417/export.h>

#include <cstdint>
#include <span>

namespace pdf417 {

// The checksum field's value: CRC-16 with the polynomial x^16 + x^12 + x^5 + 1
// (0x1021), the register starting at 0xFFFF, each byte fed most significant
// bit first, no final inversion (the CRC-16/CCITT-FALSE parameters; the
// value of "123456789" is 0x29B1).
PDF417_EXPORT std::uint16_t MacroChecksum(std::span<const std::uint8_t> data) noexcept;

}  // namespace pdf417

#endif
