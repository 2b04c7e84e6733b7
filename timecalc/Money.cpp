#include "Money.h"

#include "Ascii.h"

#include <limits>

namespace quorrin {

namespace {

constexpr int kMaxDigits = 18; // every 18-digit number fits an int64
constexpr Centavos kMaxCentavos = 10'000'000'000'000'000; // 10^16

constexpr std::int64_t PowerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

} // namespace

std::optional<Decimal> ParseDecimal(std::string_view text)
{
    // The grammar is StrToFloat's, so that a text the salary field accepts is always
    // an amount here too.
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits; // significant digits, leading zeros dropped
    long fractionDigits = 0;
    bool mantissaSeen = false;
    while (i < n && IsDigit(text[i])) {
        if (!digits.empty() || text[i] != '0')
            digits.push_back(text[i]);
        ++i;
        mantissaSeen = true;
    }
    if (i < n && text[i] == ',') {
        ++i;
        mantissaSeen = true;
        while (i < n && IsDigit(text[i])) {
            if (!digits.empty() || text[i] != '0')
                digits.push_back(text[i]);
            ++fractionDigits;
            ++i;
        }
    }
    if (!mantissaSeen)
        return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        const std::size_t start = i;
        while (i < n && IsDigit(text[i])) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start)
            return std::nullopt;
        if (exponentNegative)
            exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;

    if (digits.empty())
        return Decimal{};
    long scale = fractionDigits - exponent;
    // Trailing zeros carry no value: "2500,00" is 2500.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    if (scale < 0) {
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
        if (magnitude % divisor * 2 >= divisor)
            ++cents; // half away from zero
    }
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

double MoneyNumber(Centavos amount) { return static_cast<double>(amount) / 100; }

} // namespace quorrin
