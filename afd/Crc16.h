#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorrin::afd {

// The CRC-16 a clock writes after each Portaria 671 marking. The layout asks for
// KERMIT, and REP-A and REP-P write it; REP-C clocks in the field write others over the
// same characters, some with the hexadecimal digits in small letters.
enum class CrcVariant : std::uint8_t {
    Kermit, // reflected polynomial 0x1021, start 0: "123456789" gives 0x2189
    Modbus, // reflected polynomial 0x8005, start 0xFFFF: 0x4B37
    CcittFalse, // polynomial 0x1021, start 0xFFFF: 0x29B1
    Xmodem, // polynomial 0x1021, start 0: 0x31C3
    Arc, // reflected polynomial 0x8005, start 0: 0xBB3D
};

inline constexpr std::array<CrcVariant, 5> kCrcVariants = {CrcVariant::Kermit, CrcVariant::Modbus,
                                                           CrcVariant::CcittFalse, CrcVariant::Xmodem, CrcVariant::Arc};

// "MODBUS", as the variants are known.
std::string_view CrcVariantName(CrcVariant variant);

std::uint16_t Crc16(CrcVariant variant, std::string_view bytes);
std::uint16_t Crc16Kermit(std::string_view bytes);

// What the CRC of a Portaria 671 marking covers: its first 46 positions.
inline constexpr std::size_t kMarkingCrcSpan = 46;

// Crc16 of the kMarkingCrcSpan bytes at `bytes`. The check is linear and the length
// fixed, so where the processor multiplies without carries the bytes are folded eight
// at a time with no step waiting for the one before: a file holds a million markings.
std::uint16_t Crc16OfMarking(CrcVariant variant, const char* bytes);

} // namespace quorrin::afd
