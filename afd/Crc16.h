#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorrin::afd {

// CRC-16/KERMIT (reflected polynomial 0x1021, start 0, no final xor), the check the
// REP writes after each marking: "123456789" gives 0x2189.
std::uint16_t Crc16Kermit(std::string_view bytes);

// What the CRC of a Portaria 671 marking covers: its first 46 positions.
inline constexpr std::size_t kMarkingCrcSpan = 46;

// Crc16Kermit of the kMarkingCrcSpan bytes at `bytes`. The check is linear and the
// length fixed, so where the processor multiplies without carries the bytes are folded
// eight at a time with no step waiting for the one before: a file holds a million
// markings.
std::uint16_t Crc16KermitOfMarking(const char* bytes);

} // namespace quorrin::afd
