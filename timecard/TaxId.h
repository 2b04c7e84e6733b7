#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A person's or an employer's inscription (CPF, CNPJ, PIS/PASEP), its one printed form,
// and the check digits of what an operator typed. A wrong number is only pointed out:
// the card is the operator's, and a typo in an identification never stops the month's
// work.
namespace quorrin {

// An inscription and the register it belongs to, kept without punctuation: a CPF (11
// digits), a CNPJ (14 characters, the first twelve possibly letters) or a PIS/PASEP (11
// digits, the number clocks of the older layout know a worker by).
struct TaxId {
    enum class Kind : std::uint8_t { Pis, Cpf, Cnpj };

    Kind kind = Kind::Cnpj;
    std::string number;

    // As it is printed: "529.982.247-25", "11.222.333/0001-81" (the letters of an
    // alphanumeric CNPJ in upper case), "120.52613.38-4"; a number of another length as
    // it is.
    std::string formatted() const;

    bool operator==(const TaxId&) const = default;
};

enum class CheckDigits {
    Empty, // nothing typed
    Valid,
    Invalid, // wrong length, a character that does not belong, or check digits that do not match
};

// "529.982.247-25" or "52998224725": eleven digits; the points, dash and blanks are
// optional. A number of one repeated digit ("111.111.111-11") passes the arithmetic
// but is no CPF.
CheckDigits CheckCpf(std::string_view text);

// The worker's identifier as the time clocks give it: a CPF, or the PIS/PASEP of the
// clocks that identify workers by it ("120.52613.38-4", one check digit).
CheckDigits CheckCpfOrPis(std::string_view text);

// The PIS/PASEP (NIS) alone: "120.52613.38-4" or its eleven digits, one check digit.
CheckDigits CheckPis(std::string_view text);

// "11.222.333/0001-81": fourteen characters, points, slash, dash and blanks optional.
// The first twelve may be letters (the alphanumeric CNPJ, issued from July 2026),
// each weighing its ASCII code less 48; the two check digits are always digits.
CheckDigits CheckCnpj(std::string_view text);

// A CPF or CNPJ as typed (points, dash, slash and blanks optional) in its printed form
// (TaxId::formatted) when it has the characters of one; any other text as given, blanks
// trimmed.
std::string FormatCpf(std::string_view text);
std::string FormatCnpj(std::string_view text);

} // namespace quorrin
