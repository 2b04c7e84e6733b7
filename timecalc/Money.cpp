/*
 * Converts number text into exact decimals and centavo amounts, and writes both back. ParseDecimal
 * takes ScanNumber's split of the text and rebuilds it as an integer of at most 18 significant
 * digits with a scale. ParseMoney rescales that Decimal to centavos, rounding half away from zero.
 * FormatMoney and FormatDecimal write the Brazilian form from the integers alone.
 */
#include "Money.h"

#include "NumberText.h"

#include <algorithm>

#include <limits>

namespace quorrin {

namespace {

constexpr int kMaxDigits = 18; // every 18-digit number fits an int64
constexpr Centavos kMaxCentavos = 10'000'000'000'000'000; // 10^16

} // namespace

std::optional<Decimal> ParseDecimal(std::string_view text)
{
    // The grammar is StrToFloat's, so that a text the salary field accepts is always
    // an amount here too.
    const std::optional<WrittenNumber> written = ScanNumber(text);
    if (!written)
        return std::nullopt;
    const bool negative = written->negative;
    std::string digits = std::string(written->integer) + std::string(written->fraction);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size())); // leading zeros carry no value
    const long fractionDigits = static_cast<long>(written->fraction.size());
    const long exponent = written->exponent;

    // When the digits are only zeros the result is {0, 0}, so "-0,00" loses its sign.
    if (digits.empty())
        return Decimal{};
    // Example: "2,2e2" has digits "22" and scale 1 - 2 = -1, so one zero is appended below, giving
    // {220, 0}.
    long scale = fractionDigits - exponent;
    // Trailing zeros carry no value: "2500,00" is 2500.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    if (scale < 0) {
        // The length after appending -scale zeros is checked before the append, so a huge exponent
        // fails here instead of building a huge string.
        if (static_cast<long>(digits.size()) - scale > kMaxDigits)
            return std::nullopt;
        digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    if (static_cast<int>(digits.size()) > kMaxDigits)
        return std::nullopt;
    std::int64_t units = 0;
    for (const char c : digits)
        units = units * 10 + (c - '0');
    return Decimal{negative ? -units : units, static_cast<int>(scale)};
}

std::optional<Centavos> ParseMoney(std::string_view text)
{
    const std::optional<Decimal> value = ParseDecimal(text);
    if (!value)
        return std::nullopt;
    const bool negative = value->units < 0;
    std::int64_t magnitude = negative ? -value->units : value->units;
    Centavos cents = 0;
    // ParseDecimal always leaves the scale at zero or more, so the factor here is 100, 10 or 1,
    // and the check keeps the product within 10^16.
    if (value->scale <= 2) {
        const std::int64_t factor = PowerOfTen(2 - value->scale);
        if (magnitude > kMaxCentavos / factor)
            return std::nullopt;
        cents = magnitude * factor;
    } else if (value->scale - 2 > kMaxDigits) {
        cents = 0; // far below half a centavo
    } else {
        const std::int64_t divisor = PowerOfTen(value->scale - 2);
        cents = magnitude / divisor;
        // Example: "0,005" is {5, 3}, so the divisor is 10 and cents is 0; the remainder 5,
        // doubled, reaches 10, so the result is one centavo.
        if (magnitude % divisor * 2 >= divisor)
            ++cents; // half away from zero
    }
    // Dividing can still leave up to 17 digits, so the 10^16 limit is checked again after
    // rounding.
    if (cents > kMaxCentavos)
        return std::nullopt;
    return negative ? -cents : cents;
}

std::string FormatMoney(Centavos amount)
{
    const bool negative = amount < 0;
    // The magnitude as unsigned, so that even the smallest int64 has one.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    std::uint64_t reais = magnitude / 100;

    std::string whole = std::to_string(reais);
    std::string grouped;
    grouped.reserve(whole.size() + whole.size() / 3);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A dot goes before each digit that has a multiple of three digits after it, so "1234"
        // becomes "1.234" and 123456 centavos writes "1.234,56".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped.push_back('.');
        grouped.push_back(whole[i]);
    }
    std::string text;
    if (negative)
        text.push_back('-');
    text += grouped;
    text.push_back(',');
    text.push_back(static_cast<char>('0' + cents / 10));
    text.push_back(static_cast<char>('0' + cents % 10));
    return text;
}

std::string FormatDecimal(const Decimal& value)
{
    const bool negative = value.units < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value.units) : static_cast<std::uint64_t>(value.units);
    std::string digits = std::to_string(magnitude);
    const auto scale = static_cast<std::size_t>(std::max(value.scale, 0));
    // Pads with zeros so at least one digit stays before the comma: {25, 2} becomes "025" and
    // writes "0,25".
    if (digits.size() <= scale)
        digits.insert(0, scale - digits.size() + 1, '0');
    if (scale > 0)
        digits.insert(digits.size() - scale, 1, ',');
    return negative ? "-" + digits : digits;
}

double MoneyNumber(Centavos amount) { return static_cast<double>(amount) / 100; }

} // namespace quorrin
