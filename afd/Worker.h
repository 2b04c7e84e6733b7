#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "timecard/TaxId.h"

namespace quorrin::afd {

// A worker as the time clock knows him: the 11 digits of his CPF (markings of
// Portaria 671) or of his PIS (Portaria 1510), kept as a number. A clock writes what
// it was given, so the identifier may also have 12 significant digits: such a number
// is 10^11 or more and never equals one of 11 digits.
using WorkerId = std::uint64_t;

inline constexpr WorkerId kTwelveDigitIds = 100'000'000'000; // 10^11

// The identifier typed by the operator: 11 digits, with or without the dots, dash
// and blanks of its printed form ("123.456.789-09"), or the 12 digits a clock wrote
// (a leading zero is dropped). nullopt for anything else.
std::optional<WorkerId> ParseTypedId(std::string_view text);

// "12345678909", or the 12 digits of a longer identifier.
std::string IdDigits(WorkerId id);
// The identifier as the CPF or the PIS it is (TaxId::Kind::Cpf or Pis); printed, 12
// digits stay as they are.
TaxId TaxIdOf(WorkerId id, TaxId::Kind kind);
// Whether the identifier is a CPF or a PIS with the right check digits: a clock may
// hold a worker under a mistyped number, whose markings are his all the same.
bool IsValidCpfOrPis(WorkerId id);

namespace detail {

inline std::uint64_t LoadEight(const char* p)
{
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native != std::endian::little)
        v = __builtin_bswap64(v);
    return v;
}

// The value of eight bytes known to be digits, loaded by LoadEight.
inline std::uint64_t EightDigitsValue(std::uint64_t v)
{
    v = ((v & 0x0F0F0F0F0F0F0F0F) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FF) * 6553601) >> 16;
    return ((v & 0x0000FFFF0000FFFF) * 42949672960001) >> 32;
}

// Eight digits at once, for the identifier of every marking of a large file.
inline bool EightDigits(const char* p, WorkerId& value)
{
    const std::uint64_t v = LoadEight(p);
    // Every byte from 0x30 to 0x39.
    if ((((v & 0xF0F0F0F0F0F0F0F0) | (((v + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4))) != 0x3333333333333333)
        return false;
    value = EightDigitsValue(v);
    return true;
}

// The value of eleven bytes known to be digits: the last eight at once, the first
// three beside them.
inline WorkerId ElevenDigitsValue(const char* p)
{
    const unsigned first = static_cast<unsigned>(p[0] - '0') * 100 + static_cast<unsigned>(p[1] - '0') * 10 +
        static_cast<unsigned>(p[2] - '0');
    return first * WorkerId{100'000'000} + EightDigitsValue(LoadEight(p + 3));
}

inline bool ElevenDigits(const char* p, WorkerId& value)
{
    if (!EightDigits(p, value))
        return false;
    for (int i = 8; i < 11; ++i) {
        const unsigned digit = static_cast<unsigned char>(p[i]) - '0';
        if (digit > 9)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

} // namespace detail

// The 12-character identifier field of a record at `field`: 11 digits padded with a
// space on either side or with a leading zero, or 12 digits. False for anything else.
inline bool ReadIdField(const char* field, WorkerId& id)
{
    // Some clocks pad on the left (a blank or a zero), others on the right.
    if ((field[0] == ' ' || field[0] == '0') && detail::ElevenDigits(field + 1, id))
        return true;
    if (field[11] == ' ')
        return detail::ElevenDigits(field, id);
    const unsigned first = static_cast<unsigned char>(field[0]) - '0';
    if (first > 9 || !detail::ElevenDigits(field + 1, id))
        return false;
    id += first * kTwelveDigitIds;
    return true;
}

inline std::optional<WorkerId> ParseIdField(std::string_view field)
{
    WorkerId id = 0;
    if (field.size() != 12 || !ReadIdField(field.data(), id))
        return std::nullopt;
    return id;
}

} // namespace quorrin::afd
