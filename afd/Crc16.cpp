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
// bytes has its bit b at degree D - b, D falling by 64 from word to word; the last
// word holds the six bytes from 40. A product of two such words has its bit m at the
// sum of their top degrees less m.
constexpr std::size_t kWordStarts[] = {0, 8, 16, 24, 32, 40};
constexpr std::size_t kWords = std::size(kWordStarts);
constexpr unsigned kPolynomial = 0x11021; // x^16 + x^12 + x^5 + 1

// A polynomial of `bits` bits turned end for end: bit k at degree bits - 1 - k.
constexpr std::uint64_t Reflected(std::uint64_t value, int bits)
{
    std::uint64_t reflected = 0;
    for (int d = 0; d < bits; ++d)
        if (value & (std::uint64_t{1} << d))
            reflected |= std::uint64_t{1} << (bits - 1 - d);
    return reflected;
}

// x^e modulo the polynomial, bit k at degree 16 - k.
constexpr std::uint64_t ReflectedPower(int e)
{
    unsigned value = 1;
    for (; e > 0; --e) {
        value <<= 1;
        if (value & 0x10000)
            value ^= kPolynomial;
    }
    return Reflected(value, 17);
}

// Word c times x^(320 - 8 * start): the XOR of the products is a polynomial of degree
// below 79 with the marking's remainder, its bit r at degree 79 - r. Its degrees 0 to
// 15 fill the low 16 bits of the upper half; the lower half is its quotient by x^16.
constexpr std::array<std::uint64_t, kWords> kFolds = [] {
    std::array<std::uint64_t, kWords> folds{};
    for (std::size_t c = 0; c < kWords; ++c)
        folds[c] = ReflectedPower(320 - 8 * static_cast<int>(kWordStarts[c]));
    return folds;
}();

// The quotient x^79 / polynomial (degree 63), bit k at degree 63 - k: that quotient
// times the lower half is, in its lower half, the sum's own quotient by the
// polynomial, without a division (Barrett's reduction).
constexpr std::uint64_t kQuotient = [] {
    std::uint64_t remainder = 0, quotient = 0; // x^79 = quotient * polynomial + remainder
    for (int degree = 79; degree >= 0; --degree) {
        remainder = (remainder << 1) | (degree == 79 ? 1 : 0);
        if (remainder & 0x10000) {
            remainder ^= kPolynomial;
            if (degree <= 63)
                quotient |= std::uint64_t{1} << degree;
        }
    }
    return Reflected(quotient, 64);
}();
// The polynomial less x^16, bit k at degree 16 - k: the sum's quotient times it has
// the degrees 0 to 15 to take away where the sum has them.
constexpr std::uint64_t kPolynomialLow = Reflected(kPolynomial & 0xFFFF, 17);

__attribute__((target("pclmul,sse2"))) inline __m128i Product(__m128i a, std::uint64_t b)
{
    return _mm_clmulepi64_si128(a, _mm_cvtsi64_si128(static_cast<long long>(b)), 0x00);
}

__attribute__((target("pclmul,sse2"))) std::uint16_t ClmulOfMarking(const char* bytes)
{
    const auto word = [bytes](std::size_t at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + at)); };
    static_assert(kWordStarts[kWords - 1] + 6 == kMarkingCrcSpan);
    const __m128i last = _mm_srli_epi64(word(kMarkingCrcSpan - 8), 16);
    const __m128i sum =
        _mm_xor_si128(_mm_xor_si128(_mm_xor_si128(Product(word(0), kFolds[0]), Product(word(8), kFolds[1])),
                                    Product(word(16), kFolds[2])),
                      _mm_xor_si128(_mm_xor_si128(Product(word(24), kFolds[3]), Product(word(32), kFolds[4])),
                                    Product(last, kFolds[5])));
    const __m128i correction = Product(Product(sum, kQuotient), kPolynomialLow);
    return static_cast<std::uint16_t>(_mm_extract_epi16(_mm_xor_si128(sum, correction), 4));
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
