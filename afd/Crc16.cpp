#include "Crc16.h"

#include <array>
#include <cstring>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUORRIN_AFD_CLMUL 1
#endif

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

#ifdef QUORRIN_AFD_CLMUL

// The marking's bytes as the polynomial of the check: each little-endian word of 8
// bytes has its bit b at degree D - b, D falling by 64 from word to word; the last word
// starts at byte 38 and leaves its first two bytes to the word before.
constexpr std::size_t kWordStarts[] = {0, 8, 16, 24, 32, 38};
constexpr std::size_t kWords = std::size(kWordStarts);
constexpr std::size_t kFoldedBytes = 10;

// x^e modulo the polynomial (x^16 + x^12 + x^5 + 1), with bit d at degree 15 - d as
// the reflected register keeps it.
constexpr std::uint64_t ReflectedPower(int e)
{
    unsigned value = 1;
    if (e < 0) {
        value = 0x8810; // x^-1 = x^15 + x^11 + x^4, since x^16 + x^12 + x^5 = 1
        ++e;
    }
    for (; e > 0; --e) {
        value <<= 1;
        if (value & 0x10000)
            value ^= 0x11021;
    }
    std::uint64_t reflected = 0;
    for (int d = 0; d < 16; ++d)
        if (value & (1u << d))
            reflected |= std::uint64_t{1} << (15 - d);
    return reflected;
}

// Word c multiplied by x^(303 - 8 * start) lands, after the XOR of all products, at the
// degrees where the 80 bits of the sum read as a message of kFoldedBytes bytes that leaves the
// same remainder as the 46 bytes: so the check of those bytes is the marking's.
constexpr std::array<std::uint64_t, kWords> kFolds = [] {
    std::array<std::uint64_t, kWords> folds{};
    for (std::size_t c = 0; c < kWords; ++c)
        folds[c] = ReflectedPower(303 - 8 * static_cast<int>(kWordStarts[c]));
    return folds;
}();

__attribute__((target("pclmul,sse2"))) std::uint16_t ClmulOfMarking(const char* bytes)
{
    __m128i sum = _mm_setzero_si128();
    for (std::size_t c = 0; c < kWords; ++c) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + kWordStarts[c], sizeof word);
        if (c == kWords - 1)
            word &= ~std::uint64_t{0xFFFF};
        const __m128i product = _mm_clmulepi64_si128(_mm_cvtsi64_si128(static_cast<long long>(word)),
                                                     _mm_cvtsi64_si128(static_cast<long long>(kFolds[c])), 0x00);
        sum = _mm_xor_si128(sum, product);
    }
    char folded[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(folded), sum);
    return static_cast<std::uint16_t>(Step<kFoldedBytes>(0, folded));
}

const bool kHasClmul = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") != 0;
}();

#endif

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

std::uint16_t Crc16KermitOfMarking(const char* bytes)
{
#ifdef QUORRIN_AFD_CLMUL
    if (kHasClmul)
        return ClmulOfMarking(bytes);
#endif
    return Crc16Kermit(std::string_view(bytes, kMarkingCrcSpan));
}

} // namespace quorrin::afd
