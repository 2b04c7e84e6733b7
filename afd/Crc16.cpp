#include "Crc16.h"

#include <array>

namespace quorrin::afd {

namespace {

// Eight tables, so that eight bytes are folded in per step: the check runs on every
// marking of files with millions of them.
using Tables = std::array<std::array<std::uint16_t, 256>, 8>;

constexpr Tables MakeTables()
{
    Tables tables{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
        tables[0][byte] = static_cast<std::uint16_t>(crc);
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (unsigned byte = 0; byte < 256; ++byte) {
            const std::uint16_t previous = tables[k - 1][byte];
            tables[k][byte] = static_cast<std::uint16_t>((previous >> 8) ^ tables[0][previous & 0xFF]);
        }
    return tables;
}

constexpr Tables kTables = MakeTables();

unsigned Byte(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

} // namespace

std::uint16_t Crc16Kermit(std::string_view bytes)
{
    unsigned crc = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const unsigned low = (crc ^ Byte(bytes, i)) & 0xFF;
        const unsigned high = ((crc >> 8) ^ Byte(bytes, i + 1)) & 0xFF;
        crc = kTables[7][low] ^ kTables[6][high] ^ kTables[5][Byte(bytes, i + 2)] ^ kTables[4][Byte(bytes, i + 3)] ^
            kTables[3][Byte(bytes, i + 4)] ^ kTables[2][Byte(bytes, i + 5)] ^ kTables[1][Byte(bytes, i + 6)] ^
            kTables[0][Byte(bytes, i + 7)];
    }
    for (; i < bytes.size(); ++i)
        crc = (crc >> 8) ^ kTables[0][(crc ^ Byte(bytes, i)) & 0xFF];
    return static_cast<std::uint16_t>(crc);
}

} // namespace quorrin::afd
