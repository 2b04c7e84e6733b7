#pragma once

#include <cstdint>
#include <string_view>

namespace quorrin::afd {

// CRC-16/KERMIT (reflected polynomial 0x1021, start 0, no final xor), the check the
// REP writes after each marking: "123456789" gives 0x2189.
std::uint16_t Crc16Kermit(std::string_view bytes);

} // namespace quorrin::afd
