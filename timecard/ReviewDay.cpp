/*
 * Finds a review day by its row with a linear search, and reads a markings text token by token
 * into clock times, giving up on the whole text at the first token that is neither a clock time
 * nor a day mark following one.
 */
#include "ReviewDay.h"

#include "timecalc/Ascii.h"

#include <algorithm>

namespace quorrin {

namespace {

bool Digits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

// "07:58": hours 00 to 23, minutes 00 to 59.
bool IsClockTime(std::string_view token)
{
    if (token.size() != 5 || token[2] != ':' || !Digits(token.substr(0, 2)) || !Digits(token.substr(3, 2)))
        return false;
    return (token[0] - '0') * 10 + (token[1] - '0') < 24 && token[3] < '6';
}

// "(06)": the day of a marking that fell after midnight.
bool IsDayMark(std::string_view token)
{
    if (token.size() != 4 || token.front() != '(' || token.back() != ')' || !Digits(token.substr(1, 2)))
        return false;
    const int day = (token[1] - '0') * 10 + (token[2] - '0');
    return day >= 1 && day <= 31;
}

} // namespace

const ReviewDay* FindReviewDay(const std::vector<ReviewDay>& days, int row)
{
    const auto found = std::find_if(days.begin(), days.end(), [row](const ReviewDay& day) { return day.row == row; });
    // The pointer points into `days`, so it stays valid only while that vector is neither resized
    // nor destroyed.
    return found == days.end() ? nullptr : &*found;
}

std::optional<std::vector<std::string>> MarkingTimes(std::string_view markings)
{
    std::vector<std::string> times;
    // A day mark is accepted only straight after a clock time, and only once there, so "05:00 (06)
    // (07)" or a leading "(06)" make the whole text unreadable.
    bool dayMarkAllowed = false;
    std::size_t at = 0;
    while (at < markings.size()) {
        if (markings[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(markings.find(' ', at), markings.size());
        const std::string_view token = markings.substr(at, end - at);
        at = end;
        if (IsClockTime(token)) {
            times.push_back(std::string(token) + ":00");
            dayMarkAllowed = true;
        } else if (dayMarkAllowed && IsDayMark(token)) {
            dayMarkAllowed = false;
        } else {
            return std::nullopt;
        }
    }
    return times;
}

} // namespace quorrin
