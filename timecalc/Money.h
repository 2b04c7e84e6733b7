#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Money and the exact decimal numbers behind it. Amounts are whole centavos and the
// payroll's parameters are decimals kept as written, so no value ever passes through
// binary floating point on its way to a printed amount.
namespace quorrin {

using Centavos = std::int64_t;

// A decimal number exactly as written: units × 10^-scale, trailing zeros of the
// fraction dropped (so "220,50" is {2205, 1} and "2,2e2" is {220, 0}).
struct Decimal {
    std::int64_t units = 0;
    int scale = 0;

    bool operator==(const Decimal&) const = default;
};

// 10 to the power of `exponent` (0 to 18): what a Decimal's units are worth in ones.
constexpr std::int64_t PowerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// Reads a number of the form the window's number fields take (see StrToFloat:
// blanks, sign, digits, decimal comma, exponent, blanks), without rounding.
// nullopt when the text is no such number, or when it needs more than 18 digits
// to be kept exactly.
std::optional<Decimal> ParseDecimal(std::string_view text);

// The same number rounded to the centavo, half away from zero ("0,005" is 1 centavo).
// nullopt when the text is no number or the amount passes 10^16 centavos.
std::optional<Centavos> ParseMoney(std::string_view text);

// An amount as Brazilians write it: "1.234,56", "-0,50", "0,00".
std::string FormatMoney(Centavos amount);

// A decimal as Brazilians write it, without grouping: "220", "220,5", "-0,25".
std::string FormatDecimal(const Decimal& value);

// The amount as a spreadsheet number (1234.56), for a cell with a money format.
double MoneyNumber(Centavos amount);

} // namespace quorrin
