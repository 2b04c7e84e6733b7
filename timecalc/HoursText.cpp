/*
 * Reads and writes hour totals as whole seconds. ParseHours walks the text once, after trimming
 * spaces from both ends, with one shared position: one to four hour digits, a colon, exactly two
 * minute digits, then optionally a colon and two second digits. HoursText splits the seconds back
 * into those three fields.
 */
#include "HoursText.h"

#include "Ascii.h"

namespace quorrin {

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;

} // namespace

std::optional<std::int64_t> ParseHours(std::string_view text)
{
    text = Trim(text, " ");
    std::size_t pos = 0;
    const auto number = [&](std::size_t minDigits, std::size_t maxDigits) -> std::optional<std::int64_t> {
        const std::size_t start = pos;
        std::int64_t value = 0;
        while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits)
            value = value * 10 + (text[pos++] - '0');
        // Reading stops after maxDigits, and a digit still following means the number is too long,
        // so "12345:00" fails instead of reading 1234.
        if (pos - start < minDigits || (pos < text.size() && IsDigit(text[pos])))
            return std::nullopt;
        return value;
    };
    const auto separator = [&] { return pos < text.size() && text[pos++] == ':'; };

    // Hours take up to four digits, so the largest total accepted is 9999:59:59.
    const std::optional<std::int64_t> hours = number(1, 4);
    if (!hours || !separator())
        return std::nullopt;
    const std::optional<std::int64_t> minutes = number(2, 2);
    if (!minutes || *minutes > 59)
        return std::nullopt;
    std::int64_t seconds = 0;
    // Anything after the minutes must be a colon and exactly two second digits that end the text;
    // a bare trailing colon, as in "8:30:", fails.
    if (pos < text.size()) {
        const std::optional<std::int64_t> s = separator() ? number(2, 2) : std::nullopt;
        if (!s || *s > 59 || pos != text.size())
            return std::nullopt;
        seconds = *s;
    }
    // Example: "8:30" gives 8 × 3600 + 30 × 60 = 30600 and "176:00:00" gives 633600.
    return *hours * kSecondsPerHour + *minutes * 60 + seconds;
}

std::string HoursText(std::int64_t seconds)
{
    const std::int64_t hours = seconds / kSecondsPerHour;
    const auto twoDigits = [](std::int64_t value) {
        return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    };
    // Only hours below 10 get a leading zero and larger hours print in full, so 633600 writes
    // "176:00:00" and 30600 writes "08:30:00".
    return (hours < 10 ? "0" : "") + std::to_string(hours) + ":" + twoDigits(seconds / 60 % 60) + ":" +
        twoDigits(seconds % 60);
}

} // namespace quorrin
