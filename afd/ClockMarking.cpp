/*
 * Formats a marking's minute of the day as "HH:MM", and its zone as a sign with four digits, or as
 * empty text when the clock wrote no zone.
 */
#include "ClockMarking.h"

#include <cstdlib>

namespace quorrin::afd {

namespace {

// Writes exactly two decimal digits, so the value must lie in 0 to 99.
void AppendTwoDigits(std::string& text, int value)
{
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

} // namespace

std::string ClockText(const ClockMarking& marking)
{
    std::string text;
    AppendTwoDigits(text, marking.minute / 60);
    text += ':';
    AppendTwoDigits(text, marking.minute % 60);
    return text;
}

std::string ZoneText(const ClockMarking& marking)
{
    if (marking.zone == ClockMarking::kNoZone)
        return {};
    // The sign is written apart from the magnitude: a zone of -180 gives "-0300".
    const int offset = std::abs(marking.zone);
    std::string text(1, marking.zone < 0 ? '-' : '+');
    AppendTwoDigits(text, offset / 60);
    AppendTwoDigits(text, offset % 60);
    return text;
}

} // namespace quorrin::afd
