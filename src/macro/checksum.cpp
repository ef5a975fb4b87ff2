#include <pdf417/macro_checksum.hpp>

namespace pdf417 {

std::uint16_t MacroChecksum(std::span<const std::uint8_t> data) noexcept {
    constexpr std::uint16_t kPolynomial = 0x1021;  // x^16 + x^12 + x^5 + 1
    std::uint16_t crc = 0xFFFF;
    for (const std::uint8_t byte : data) {
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ kPolynomial : crc << 1);
        }
    }
    return crc;
}

}  // namespace pdf417
