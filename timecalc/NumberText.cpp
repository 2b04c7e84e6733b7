/*
 * Reads and writes numbers in the forms the window's fields use, on ASCII digits only. StrToInt
 * reads a 32-bit integer in decimal or hexadecimal. ScanNumber splits a decimal text into sign,
 * digit runs and exponent; TryStrToFloat reassembles these for from_chars, and Money's
 * ParseDecimal reads them exactly. FormatFloat lays a value out by a digit pattern, rounding
 * through RoundedDigits. Failures raise ConvertError with fixed messages.
 */
#include "NumberText.h"

#include "Ascii.h"
#include "Error.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace quorrin {

namespace {

[[noreturn]] void ThrowInvalidInteger(std::string_view text)
{
    throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void ThrowInvalidFloat(std::string_view text)
{
    throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Gives the value of one digit in base 10 or 16, or -1 when the character is not a digit; letters
// count only in base 16.
int DigitValue(char c, int base)
{
    if (IsDigit(c))
        return c - '0';
    if (base == 16) {
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
    }
    return -1;
}

// The layout of a formatting pattern: literals before and after the digit places,
// the integer places that are always written, the decimal places.
struct Pattern {
    std::string_view prefix;
    std::string_view suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == '.'; }

// The placeholders are '0', '#' and '.', and everything before the first placeholder or after the
// last is literal text. In the integer part, every place from the first '0' on is always written,
// so "#00" gives two places. In the decimal part, places up to the last '0' are always written and
// later ones only when they are not zero, so ".0#" gives one to two decimals.
Pattern ParsePattern(std::string_view pattern)
{
    Pattern p;
    std::size_t first = 0;
    while (first < pattern.size() && !IsPlaceholder(pattern[first]))
        ++first;
    std::size_t last = pattern.size();
    while (last > first && !IsPlaceholder(pattern[last - 1]))
        --last;
    p.prefix = pattern.substr(0, first);
    p.suffix = pattern.substr(last);
    const std::string_view body = pattern.substr(first, last - first);

    const std::size_t point = body.find('.');
    const std::string_view integerPart = body.substr(0, point);
    const std::size_t firstZero = integerPart.find('0');
    if (firstZero != std::string_view::npos)
        p.minIntegerDigits = static_cast<int>(integerPart.size() - firstZero);
    if (point != std::string_view::npos) {
        const std::string_view decimalPart = body.substr(point + 1);
        p.maxDecimals = static_cast<int>(decimalPart.size());
        const std::size_t lastZero = decimalPart.rfind('0');
        if (lastZero != std::string_view::npos)
            p.minDecimals = static_cast<int>(lastZero + 1);
    }
    return p;
}

// Digits of |value| rounded half away from zero to `decimals` places, the decision
// taken on the 18-significant-digit decimal expansion. Returns the integer digits
// (no leading zeros, empty for zero) and exactly `decimals` fraction digits.
void RoundedDigits(double magnitude, int decimals, std::string& integerDigits, std::string& fractionDigits)
{
    integerDigits.clear();
    fractionDigits.assign(static_cast<std::size_t>(decimals), '0');

    // A double can never lie within the 18th significant digit of a half without being
    // one, so for whole numbers exact rounding decides the same way, and much faster.
    if (decimals == 0 && magnitude < 1e15) {
        const auto whole = static_cast<long long>(std::round(magnitude));
        if (whole != 0)
            integerDigits = std::to_string(whole);
        return;
    }

    char buffer[40];
    // %.17e writes 18 significant digits, one of them before the point, with the exponent after
    // the 'e'; the loop keeps just the digits.
    std::snprintf(buffer, sizeof buffer, "%.17e", magnitude);
    std::string digits;
    const char* c = buffer;
    for (; *c != 'e'; ++c)
        if (IsDigit(*c))
            digits.push_back(*c);
    int exponent = std::atoi(c + 1); // value = d.ddd... x 10^exponent

    // Number of digits that stand before the rounding position.
    const long keep = static_cast<long>(exponent) + 1 + decimals;
    if (keep < 0)
        return; // far below the last place: rounds to zero
    // When keep is 0 the first digit alone decides: 0.006 to 2 places rounds an empty prefix up to
    // "1" at exponent -2, which gives the fraction "01".
    if (keep < static_cast<long>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            long i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<std::size_t>(i)] == '9') {
                    digits[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<std::size_t>(i)];
                    break;
                }
            }
            // Every kept digit was 9, so the carry adds a new leading digit one place higher:
            // 9.996 to 2 places becomes "10" and "00".
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    // Lay the digits out around the decimal point.
    const long integerCount = static_cast<long>(exponent) + 1;
    // For large values, integer places beyond the 18 digits are filled with zeros.
    for (long i = 0; i < integerCount; ++i)
        integerDigits.push_back(i < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0');
    for (int d = 0; d < decimals; ++d) {
        const long i = integerCount + d;
        if (i >= 0 && i < static_cast<long>(digits.size()))
            fractionDigits[static_cast<std::size_t>(d)] = digits[static_cast<std::size_t>(i)];
    }
    const std::size_t nonZero = integerDigits.find_first_not_of('0');
    integerDigits.erase(0, nonZero == std::string::npos ? integerDigits.size() : nonZero);
}

} // namespace

std::int32_t StrToInt(std::string_view text)
{
    // The two digits of a clock text's piece, read most often of all.
    if (text.size() == 2 && IsDigit(text[0]) && IsDigit(text[1]))
        return (text[0] - '0') * 10 + (text[1] - '0');

    const std::size_t n = text.size();
    std::size_t i = 0;
    // Only leading spaces are skipped; a trailing blank is not a digit and fails.
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // '$', 'x' or 'X' alone, or "0x" or "0X", switch to hexadecimal; the prefix comes after the
    // sign, so "-$10" reads -16.
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing after the sign or prefix, as in "-" or "$", is no number.
    if (i == n)
        ThrowInvalidInteger(text);
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            ThrowInvalidInteger(text);
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Stopping once the value passes 2^31 keeps the 64-bit accumulator from overflowing on
        // long texts; 2^31 itself survives only to be accepted as a negative value.
        if (value > 2147483648ULL)
            ThrowInvalidInteger(text);
    }
    if (!negative && value > 2147483647ULL)
        ThrowInvalidInteger(text);
    // Negating in 64 bits lets 2147483648 become the smallest int32 without overflow.
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value)) : static_cast<std::int32_t>(value);
}

std::optional<WrittenNumber> ScanNumber(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    WrittenNumber number;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    const auto digitsFrom = [&](std::size_t start) {
        while (i < n && IsDigit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    number.integer = digitsFrom(i);
    // A decimal separator with no digits on either side still counts as a mantissa, so a lone
    // separator reads as zero.
    bool mantissaSeen = !number.integer.empty();
    if (i < n && text[i] == kDecimalSeparator) {
        ++i;
        mantissaSeen = true;
        number.fraction = digitsFrom(i);
    }
    if (!mantissaSeen)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < n && IsDigit(text[i])) {
            // Growth stops once the exponent reaches 100000, though further digits are still
            // consumed; any such exponent is already far outside a double's range.
            if (number.exponent < 100000) // far beyond any double; saturate
                number.exponent = number.exponent * 10 + (text[i] - '0');
            ++i;
        }
        // An 'e' needs at least one exponent digit, so "1e" and "1e+" fail.
        if (i == exponentStart)
            return std::nullopt;
        if (exponentNegative)
            number.exponent = -number.exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;
    return number;
}

bool TryStrToFloat(std::string_view text, double& value)
{
    const std::optional<WrittenNumber> written = ScanNumber(text);
    if (!written)
        return false;
    const std::size_t firstSignificant = written->integer.find_first_not_of('0');
    const std::size_t firstDecimal = written->fraction.find_first_not_of('0');
    // An all-zero mantissa is zero whatever the exponent, and it keeps its sign, so "-0" gives
    // -0.0 and "0e99999" never reaches from_chars.
    if (firstSignificant == std::string_view::npos && firstDecimal == std::string_view::npos) {
        value = written->negative ? -0.0 : 0.0;
        return true;
    }
    // The same number in the form from_chars reads.
    std::string number(written->integer);
    number += '.';
    number += written->fraction;
    number += 'e';
    number += std::to_string(written->exponent);
    double parsed = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // Example: "1e400" gives 1 - 0 - 1 + 400 = 400, a failure; "0,001e-400" gives -2 - 1 - 400 =
    // -403, which reads as zero.
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range either way: too large fails, too small is zero.
        const long magnitude = firstSignificant != std::string_view::npos
            ? static_cast<long>(written->integer.size() - firstSignificant) - 1 + written->exponent
            : -static_cast<long>(firstDecimal) - 1 + written->exponent;
        if (magnitude > 0)
            return false;
        parsed = 0;
    } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return false;
    }
    if (std::isinf(parsed))
        return false;
    value = written->negative ? -parsed : parsed;
    return true;
}

double StrToFloat(std::string_view text)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        ThrowInvalidFloat(text);
    return value;
}

std::string FormatFloat(std::string_view pattern, double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // The two-digit pattern of the clock texts, on the small whole numbers they hold.
    if (pattern == "00" && value > -0.5 && value < 99.5) {
        const int whole = static_cast<int>(std::round(std::fabs(value)));
        return {static_cast<char>('0' + whole / 10), static_cast<char>('0' + whole % 10)};
    }

    const Pattern p = ParsePattern(pattern);
    std::string integerDigits;
    std::string fractionDigits;
    RoundedDigits(std::fabs(value), p.maxDecimals, integerDigits, fractionDigits);

    // Zero is judged before the optional decimals are trimmed, so a negative value whose digits
    // all round to zero gets no minus sign.
    const bool isZero = integerDigits.empty() && fractionDigits.find_first_not_of('0') == std::string::npos;
    // Trailing zeros are dropped only from the optional decimal places, never below minDecimals.
    while (static_cast<int>(fractionDigits.size()) > p.minDecimals && !fractionDigits.empty() &&
           fractionDigits.back() == '0')
        fractionDigits.pop_back();
    if (static_cast<int>(integerDigits.size()) < p.minIntegerDigits)
        integerDigits.insert(0, static_cast<std::size_t>(p.minIntegerDigits) - integerDigits.size(), '0');

    std::string out;
    out.reserve(p.prefix.size() + integerDigits.size() + fractionDigits.size() + p.suffix.size() + 2);
    // The minus sign goes before the prefix literal, not after it.
    if (value < 0 && !isZero)
        out.push_back('-');
    out.append(p.prefix);
    out.append(integerDigits);
    if (!fractionDigits.empty()) {
        out.push_back(kDecimalSeparator);
        out.append(fractionDigits);
    }
    out.append(p.suffix);
    return out;
}

// Returns a negative, zero or positive value; for clock texts of equal width this order is the
// time order.
int CompareStr(std::string_view a, std::string_view b)
{
    // char_traits<char> compares as unsigned char: the order of the character codes.
    return a.compare(b);
}

double Int(double x) { return std::trunc(x); }

// Both Int and Frac truncate toward zero, so Frac keeps the sign of x: Frac(-1.25) is -0.25.
double Frac(double x) { return x - std::trunc(x); }

} // namespace quorrin
