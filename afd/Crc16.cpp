#include "Crc16.h"

#include <cstring>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUORRIN_AFD_CLMUL 1
#endif

namespace quorrin::afd {

namespace {

// x^16 + x^12 + x^5 + 1 (KERMIT, CCITT-FALSE, XMODEM) and x^16 + x^15 + x^2 + 1
// (MODBUS, ARC), with their x^16.
constexpr unsigned kCcittPolynomial = 0x11021;
constexpr unsigned kIbmPolynomial = 0x18005;

// The polynomial's low sixteen bits turned end for end: the register of a reflected
// CRC shifts to the right.
constexpr unsigned ReflectedLow(unsigned polynomial)
{
    unsigned reflected = 0;
    for (int d = 0; d < 16; ++d)
        if (polynomial & (1u << d))
            reflected |= 1u << (15 - d);
    return reflected;
}

using Table = std::array<std::uint16_t, 256>;

constexpr Table ReflectedTable(unsigned polynomial)
{
    Table table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ ReflectedLow(polynomial) : crc >> 1;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr Table ForwardTable(unsigned polynomial)
{
    Table table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? ((crc << 1) ^ polynomial) & 0xFFFF : (crc << 1) & 0xFFFF;
        table[byte] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr Table kIbmReflected = ReflectedTable(kIbmPolynomial);
constexpr Table kCcittForward = ForwardTable(kCcittPolynomial);

// Sixteen tables of KERMIT, so that sixteen bytes are folded in per step where the
// processor cannot multiply without carries.
using Tables = std::array<Table, 16>;

constexpr Tables MakeKermitTables()
{
    Tables tables{};
    tables[0] = ReflectedTable(kCcittPolynomial);
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (unsigned byte = 0; byte < 256; ++byte) {
            const std::uint16_t previous = tables[k - 1][byte];
            tables[k][byte] = static_cast<std::uint16_t>((previous >> 8) ^ tables[0][previous & 0xFF]);
        }
    return tables;
}

constexpr Tables kTables = MakeKermitTables();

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

constexpr std::uint16_t ReflectedCrc(const Table& table, unsigned crc, std::string_view bytes)
{
    for (const char c : bytes)
        crc = (crc >> 8) ^ table[(crc ^ static_cast<unsigned char>(c)) & 0xFF];
    return static_cast<std::uint16_t>(crc);
}

constexpr std::uint16_t ForwardCrc(const Table& table, unsigned crc, std::string_view bytes)
{
    for (const char c : bytes)
        crc = ((crc << 8) & 0xFFFF) ^ table[((crc >> 8) ^ static_cast<unsigned char>(c)) & 0xFF];
    return static_cast<std::uint16_t>(crc);
}

// The check is affine in its start: over a span of fixed length, a start of 0xFFFF adds
// the same sixteen bits to the CRC started at 0, those of a span of zeros.
constexpr char kZeros[kMarkingCrcSpan] = {};
constexpr std::uint16_t kModbusOverArc = ReflectedCrc(kIbmReflected, 0xFFFF, std::string_view(kZeros, kMarkingCrcSpan));
constexpr std::uint16_t kCcittFalseOverXmodem =
    ForwardCrc(kCcittForward, 0xFFFF, std::string_view(kZeros, kMarkingCrcSpan));

#ifdef QUORRIN_AFD_CLMUL

// The marking's bytes as the polynomial of the check, in words of eight bytes: the
// words at 0, 8, …, 32 and the six bytes from 40.
constexpr std::size_t kWordStarts[] = {0, 8, 16, 24, 32, 40};
constexpr std::size_t kWords = std::size(kWordStarts);
static_assert(kWordStarts[kWords - 1] + 6 == kMarkingCrcSpan);

// A polynomial of `bits` bits turned end for end: bit k at degree bits - 1 - k.
constexpr std::uint64_t Reflected(std::uint64_t value, int bits)
{
    std::uint64_t reflected = 0;
    for (int d = 0; d < bits; ++d)
        if (value & (std::uint64_t{1} << d))
            reflected |= std::uint64_t{1} << (bits - 1 - d);
    return reflected;
}

// x^e modulo the polynomial, bit k at degree k.
constexpr std::uint64_t Power(int e, unsigned polynomial)
{
    unsigned value = 1;
    for (; e > 0; --e) {
        value <<= 1;
        if (value & 0x10000)
            value ^= polynomial;
    }
    return value;
}

// The quotient x^n / polynomial, bit k at degree k (n - 16 < 64).
constexpr std::uint64_t Quotient(int n, unsigned polynomial)
{
    std::uint64_t remainder = 0, quotient = 0;
    for (int degree = n; degree >= 0; --degree) {
        remainder = (remainder << 1) | (degree == n ? 1 : 0);
        if (remainder & 0x10000) {
            remainder ^= polynomial;
            if (degree <= 63)
                quotient |= std::uint64_t{1} << degree;
        }
    }
    return quotient;
}

__attribute__((target("pclmul,sse2"))) inline __m128i Product(__m128i a, std::uint64_t b)
{
    return _mm_clmulepi64_si128(a, _mm_cvtsi64_si128(static_cast<long long>(b)), 0x00);
}

__attribute__((target("sse2"))) inline std::uint64_t Scalar(__m128i a)
{
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(a));
}

// Reflected checks (KERMIT, ARC): each little-endian word has its bit b at degree
// D - b, D falling by 64 from word to word. A product of two such words has its bit m
// at the sum of their top degrees less m.
template <unsigned Polynomial>
struct ReflectedFolding {
    // Word c times x^(320 - 8 * start): the XOR of the products is a polynomial of
    // degree below 79 with the marking's remainder, its bit r at degree 79 - r. Its
    // degrees 0 to 15 fill the low 16 bits of the upper half; the lower half is its
    // quotient by x^16.
    static constexpr std::array<std::uint64_t, kWords> kFolds = [] {
        std::array<std::uint64_t, kWords> folds{};
        for (std::size_t c = 0; c < kWords; ++c)
            folds[c] = Reflected(Power(320 - 8 * static_cast<int>(kWordStarts[c]), Polynomial), 17);
        return folds;
    }();
    // The quotient x^79 / polynomial (degree 63), bit k at degree 63 - k: that quotient
    // times the lower half is, in its lower half, the sum's own quotient by the
    // polynomial, without a division (Barrett's reduction).
    static constexpr std::uint64_t kQuotient = Reflected(Quotient(79, Polynomial), 64);
    // The polynomial less x^16, bit k at degree 16 - k: the sum's quotient times it has
    // the degrees 0 to 15 to take away where the sum has them.
    static constexpr std::uint64_t kLow = Reflected(Polynomial & 0xFFFF, 17);

    __attribute__((target("pclmul,sse2"))) static std::uint16_t Of(const char* bytes)
    {
        const auto word = [bytes](std::size_t at) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + at));
        };
        const __m128i last = _mm_srli_epi64(word(kMarkingCrcSpan - 8), 16);
        const __m128i sum =
            _mm_xor_si128(_mm_xor_si128(_mm_xor_si128(Product(word(0), kFolds[0]), Product(word(8), kFolds[1])),
                                        Product(word(16), kFolds[2])),
                          _mm_xor_si128(_mm_xor_si128(Product(word(24), kFolds[3]), Product(word(32), kFolds[4])),
                                        Product(last, kFolds[5])));
        const __m128i correction = Product(Product(sum, kQuotient), kLow);
        return static_cast<std::uint16_t>(_mm_extract_epi16(_mm_xor_si128(sum, correction), 4));
    }
};

// Forward checks (XMODEM): each big-endian word has its bit b at degree b, times
// x^16 and the bits of the bytes after it. The products' XOR, of degree below 79, is
// A x^16 + B; the remainder of A x^16 is the low half of q times the polynomial,
// where q = floor(A mu / x^64) and mu = floor(x^80 / polynomial) (Barrett's reduction).
template <unsigned Polynomial>
struct ForwardFolding {
    static constexpr std::array<std::uint64_t, kWords> kFolds = [] {
        std::array<std::uint64_t, kWords> folds{};
        for (std::size_t c = 0; c < kWords; ++c)
            folds[c] = Power(8 * static_cast<int>(kMarkingCrcSpan - kWordStarts[c] - (c + 1 < kWords ? 8 : 6)) + 16,
                             Polynomial);
        return folds;
    }();
    // mu less its x^64.
    static constexpr std::uint64_t kMu = Quotient(80, Polynomial);
    static constexpr std::uint64_t kLow = Polynomial & 0xFFFF;

    __attribute__((target("pclmul,sse2"))) static std::uint16_t Of(const char* bytes)
    {
        const auto word = [bytes](std::size_t at) {
            std::uint64_t value = 0;
            std::memcpy(&value, bytes + at, sizeof value);
            return _mm_cvtsi64_si128(static_cast<long long>(__builtin_bswap64(value)));
        };
        const __m128i last = _mm_and_si128(word(kMarkingCrcSpan - 8), _mm_cvtsi64_si128(0xFFFFFFFFFFFF));
        const __m128i sum =
            _mm_xor_si128(_mm_xor_si128(_mm_xor_si128(Product(word(0), kFolds[0]), Product(word(8), kFolds[1])),
                                        Product(word(16), kFolds[2])),
                          _mm_xor_si128(_mm_xor_si128(Product(word(24), kFolds[3]), Product(word(32), kFolds[4])),
                                        Product(last, kFolds[5])));
        const __m128i above = _mm_srli_si128(sum, 2); // A: the sum's degrees from 16
        const std::uint64_t a = Scalar(above);
        const __m128i product = Product(above, kMu);
        const std::uint64_t q = a ^ Scalar(_mm_unpackhi_epi64(product, product));
        const std::uint64_t remainder = Scalar(Product(_mm_cvtsi64_si128(static_cast<long long>(q)), kLow));
        return static_cast<std::uint16_t>(Scalar(sum) ^ remainder);
    }
};

const bool kHasClmul = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") != 0;
}();

#endif

} // namespace

std::string_view CrcVariantName(CrcVariant variant)
{
    switch (variant) {
    case CrcVariant::Kermit: return "KERMIT";
    case CrcVariant::Modbus: return "MODBUS";
    case CrcVariant::CcittFalse: return "CCITT-FALSE";
    case CrcVariant::Xmodem: return "XMODEM";
    case CrcVariant::Arc: return "ARC";
    }
    return {};
}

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

std::uint16_t Crc16(CrcVariant variant, std::string_view bytes)
{
    switch (variant) {
    case CrcVariant::Kermit: return Crc16Kermit(bytes);
    case CrcVariant::Modbus: return ReflectedCrc(kIbmReflected, 0xFFFF, bytes);
    case CrcVariant::CcittFalse: return ForwardCrc(kCcittForward, 0xFFFF, bytes);
    case CrcVariant::Xmodem: return ForwardCrc(kCcittForward, 0, bytes);
    case CrcVariant::Arc: return ReflectedCrc(kIbmReflected, 0, bytes);
    }
    return 0;
}

std::uint16_t Crc16OfMarking(CrcVariant variant, const char* bytes)
{
#ifdef QUORRIN_AFD_CLMUL
    if (kHasClmul) {
        switch (variant) {
        case CrcVariant::Kermit: return ReflectedFolding<kCcittPolynomial>::Of(bytes);
        case CrcVariant::Modbus: return ReflectedFolding<kIbmPolynomial>::Of(bytes) ^ kModbusOverArc;
        case CrcVariant::CcittFalse: return ForwardFolding<kCcittPolynomial>::Of(bytes) ^ kCcittFalseOverXmodem;
        case CrcVariant::Xmodem: return ForwardFolding<kCcittPolynomial>::Of(bytes);
        case CrcVariant::Arc: return ReflectedFolding<kIbmPolynomial>::Of(bytes);
        }
    }
#endif
    return Crc16(variant, std::string_view(bytes, kMarkingCrcSpan));
}

} // namespace quorrin::afd
