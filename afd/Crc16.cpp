#include "Crc16.h"

#include <array>
#include <utility>

namespace quorrin::afd {

namespace {

// Sixteen tables, so that sixteen bytes are folded in per step: the check runs on
// every marking of files with millions of them.
using Tables = std::array<std::array<std::uint16_t, 256>, 16>;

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

unsigned Byte(const char* p, std::size_t i) { return static_cast<unsigned char>(p[i]); }

// A step over N bytes (2 to 16): the register folds into the first two, and each byte
// is looked up in the table of the bytes that follow it.
template <std::size_t N>
unsigned Step(unsigned crc, const char* p)
{
    unsigned next = kTables[N - 1][(crc ^ Byte(p, 0)) & 0xFF] ^ kTables[N - 2][((crc >> 8) ^ Byte(p, 1)) & 0xFF];
    [&]<std::size_t... K>(std::index_sequence<K...>) { ((next ^= kTables[N - 3 - K][Byte(p, K + 2)]), ...); }
    (std::make_index_sequence<N - 2>{});
    return next;
}

} // namespace

std::uint16_t Crc16Kermit(std::string_view bytes)
{
    unsigned crc = 0;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 16; p += 16, left -= 16)
        crc = Step<16>(crc, p);
    if (left >= 8) {
        crc = Step<8>(crc, p);
        p += 8;
        left -= 8;
    }
    if (left >= 4) {
        crc = Step<4>(crc, p);
        p += 4;
        left -= 4;
    }
    if (left >= 2) {
        crc = Step<2>(crc, p);
        p += 2;
        left -= 2;
    }
    if (left == 1)
        crc = (crc >> 8) ^ kTables[0][(crc ^ Byte(p, 0)) & 0xFF];
    return static_cast<std::uint16_t>(crc);
}

} // namespace quorrin::afd
