/*
 * Converts a worker identifier between typed text, stored number and printed digits. Digits turns
 * a string of digits into a number and IdDigits writes one back with leading zeros. TaxIdOf and
 * IsValidCpfOrPis build on IdDigits.
 */
#include "Worker.h"

#include "timecalc/Ascii.h"
#include "timecard/TaxId.h"

namespace quorrin::afd {

namespace {

constexpr std::size_t kIdDigits = 11;

std::optional<WorkerId> Digits(std::string_view text)
{
    WorkerId value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<WorkerId>(c - '0');
    }
    return value;
}

} // namespace

std::optional<WorkerId> ParseTypedId(std::string_view text)
{
    std::string digits;
    for (const char c : text) {
        if (c == '.' || c == '-' || c == ' ')
            continue;
        if (!IsDigit(c))
            return std::nullopt;
        digits += c;
    }
    // A 12-digit text with a leading zero is taken as the 11-digit identifier: "012345678909"
    // becomes 12345678909. Any other 12-digit text stays 12 digits and parses to 10^11 or more.
    if (digits.size() == kIdDigits + 1 && digits[0] == '0')
        digits.erase(0, 1);
    if (digits.size() != kIdDigits && digits.size() != kIdDigits + 1)
        return std::nullopt;
    return Digits(digits);
}

std::string IdDigits(WorkerId id)
{
    // Unset positions stay '0', so id 123 prints as "00000000123". Only ids of 10^11 or more get
    // the twelfth position.
    std::string text(id >= kTwelveDigitIds ? kIdDigits + 1 : kIdDigits, '0');
    for (std::size_t i = text.size(); i-- > 0 && id > 0; id /= 10)
        text[i] = static_cast<char>('0' + id % 10);
    return text;
}

TaxId TaxIdOf(WorkerId id, TaxId::Kind kind) { return TaxId{kind, IdDigits(id)}; }

bool IsValidCpfOrPis(WorkerId id) { return id < kTwelveDigitIds && CheckCpfOrPis(IdDigits(id)) == CheckDigits::Valid; }

} // namespace quorrin::afd
