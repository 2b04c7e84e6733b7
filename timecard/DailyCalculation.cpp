#include "DailyCalculation.h"

#include "DayText.h"

#include "timecalc/ClockText.h"

namespace quorrin {

bool IsMissingJornada(std::string_view jornada)
{
    return jornada == "0:00" || jornada == "00:00" || jornada == "0:00:00" || jornada == kBlankTime;
}

DayResult CalculateDay(DayFields& day)
{
    const std::string& jornada = day.jornada.text();
    if (IsMissingJornada(jornada))
        return DayResult::JornadaMissing;

    // Direct hours: the clock duration of both periods.
    const double firstPeriod = ClockTextToDayFraction(ElapsedClockText(day.entry1.text(), day.exit1.text()));
    const double secondPeriod = ClockTextToDayFraction(ElapsedClockText(day.entry2.text(), day.exit2.text()));
    const double direct = firstPeriod + secondPeriod;
    day.directHours.set(HoursToClockText(direct * 24));

    // Night hours in reduced night hours, summed as a time of day.
    const double firstNight = ClockTextToDayFraction(NightTime(day.entry1.text(), day.exit1.text(), true));
    const double secondNight = ClockTextToDayFraction(NightTime(day.entry2.text(), day.exit2.text(), true));
    day.nightHours.set(DayFractionToClockText(firstNight + secondNight));

    // Night time of each period, in clock time.
    day.nightOfPeriod1 = NightTime(day.entry1.text(), day.exit1.text(), false);
    day.nightOfPeriod2 = NightTime(day.entry2.text(), day.exit2.text(), false);

    // Day hours: direct hours less the clock night time.
    const double clockNight = ClockTextToDayFraction(day.nightOfPeriod1) + ClockTextToDayFraction(day.nightOfPeriod2);
    day.dayHours.set(ElapsedClockText(DayFractionToClockText(clockNight), day.directHours.text()));

    // Total hours: day hours plus the night hours counted reduced.
    const double total = ClockTextToDayFraction(day.dayHours.text()) + ClockTextToDayFraction(day.nightHours.text());
    day.totalHours.set(HoursToClockText(total * 24));

    const double owed = ClockTextToDayFraction(jornada);
    if (owed >= total) {
        day.absence.set(HoursToClockText((owed - total) * 24));
        day.overtime100.set(kZeroTime);
        day.overtime50.set(kZeroTime);
        return DayResult::Calculated;
    }

    // Overtime. With a marker jornada its own seconds are added back, so the whole
    // total is overtime. The other overtime field is cleared so that a recorded day
    // never carries both.
    const std::optional<DayStatus> marker = MarkedStatus(jornada);
    if (marker == DayStatus::DayOff) {
        day.overtime50.set(HoursToClockText((total - owed + ClockTextToDayFraction(jornada)) * 24));
        day.overtime100.set(kZeroTime);
    } else if (marker == DayStatus::RestDay) {
        day.overtime100.set(HoursToClockText((total - owed + ClockTextToDayFraction(jornada)) * 24));
        day.overtime50.set(kZeroTime);
    } else {
        day.overtime50.set(HoursToClockText((total - owed) * 24));
        day.overtime100.set(kZeroTime);
    }
    day.absence.set(kZeroTime);
    return DayResult::Calculated;
}

} // namespace quorrin
