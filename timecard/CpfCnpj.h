#pragma once

#include <string>
#include <string_view>

// The check digits of the worker's CPF and the company's CNPJ. A wrong number is
// only pointed out: the card is the operator's, and a typo in an identification never
// stops the month's work.
namespace quorrin {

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

// "123.456.789-09" from eleven digits; any other text as given, blanks trimmed.
std::string FormatCpf(std::string_view text);

// "12.345.678/0001-95" from fourteen characters, the letters of an alphanumeric CNPJ
// kept in upper case; any other text as given, blanks trimmed.
std::string FormatCnpj(std::string_view text);

} // namespace quorrin
