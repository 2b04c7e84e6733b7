#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Plain-number conversions shared by the whole program. Fixed to the Brazilian
// form: "," is the decimal separator, there is no digit grouping.
namespace quorrin {

inline constexpr char kDecimalSeparator = ',';
inline constexpr char kTimeSeparator = ':';

// Whole number from -2147483648 to 2147483647: leading blanks, one optional sign,
// decimal digits (or hexadecimal after "$", "x", "0x") up to the end of the text.
// Throws ConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Real number in the Brazilian form ("1500,50"): blanks, sign, digits, decimal comma,
// exponent, blanks. Throws ConvertError "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text);

// Same reading, without the error: false when the text is not a number.
bool TryStrToFloat(std::string_view text, double& value);

// A number in that form taken apart, for readers that keep it exactly: the sign, the
// digits before and after the decimal comma as written, and the power of ten
// (saturated far beyond any double). nullopt when the text is no such number.
struct WrittenNumber {
    bool negative = false;
    std::string_view integer;
    std::string_view fraction;
    long exponent = 0;
};
std::optional<WrittenNumber> ScanNumber(std::string_view text);

// Formats a number by a pattern of "0" (digit always written), "#" (digit written
// when significant), "." (decimal comma) and literals before or after the digits:
// "00" gives 05, "00:" gives 08:, "##" gives 31, "##0.00" gives 1234,57.
// Rounds half away from zero, deciding on the number's 18 significant digits.
std::string FormatFloat(std::string_view pattern, double value);

// Ordinal comparison by unsigned character code: negative, zero or positive.
int CompareStr(std::string_view a, std::string_view b);

// Whole part (truncated toward zero) and fractional part, as the clock arithmetic uses them.
double Int(double x);
double Frac(double x);

} // namespace quorrin
