#include "DailyCalculation.h"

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
    const double firstPeriod = ClockTextToDayFraction(ElapsedClockText(day.e1.text(), day.s1.text()));
    const double secondPeriod = ClockTextToDayFraction(ElapsedClockText(day.e1a.text(), day.s1a.text()));
    const double direct = firstPeriod + secondPeriod;
    day.ht1.set(HoursToClockText(direct * 24));

    // Night hours in reduced night hours, summed as a time of day.
    const double firstNight = ClockTextToDayFraction(NightTime(day.e1.text(), day.s1.text(), true));
    const double secondNight = ClockTextToDayFraction(NightTime(day.e1a.text(), day.s1a.text(), true));
    day.hnt1.set(DayFractionToClockText(firstNight + secondNight));

    // Night time of each period, in clock time.
    day.hr1 = NightTime(day.e1.text(), day.s1.text(), false);
    day.rd1 = NightTime(day.e1a.text(), day.s1a.text(), false);

    // Day hours: direct hours less the clock night time.
    const double clockNight = ClockTextToDayFraction(day.hr1) + ClockTextToDayFraction(day.rd1);
    day.hn1.set(ElapsedClockText(DayFractionToClockText(clockNight), day.ht1.text()));

    // Total hours: day hours plus the night hours counted reduced.
    const double total = ClockTextToDayFraction(day.hn1.text()) + ClockTextToDayFraction(day.hnt1.text());
    day.hs1.set(HoursToClockText(total * 24));

    const double owed = ClockTextToDayFraction(jornada);
    if (owed >= total) {
        day.aus1.set(HoursToClockText((owed - total) * 24));
        day.he100.set(kZeroTime);
        day.he50.set(kZeroTime);
        return DayResult::Calculated;
    }

    // Overtime. With a marker jornada its own seconds are added back, so the whole
    // total is overtime. The other overtime field is cleared so that a recorded day
    // never carries both.
    if (jornada == kJornadaSaturday) {
        day.he50.set(HoursToClockText((total - owed + ClockTextToDayFraction(kJornadaSaturday)) * 24));
        day.he100.set(kZeroTime);
    } else if (jornada == kJornadaSunday) {
        day.he100.set(HoursToClockText((total - owed + ClockTextToDayFraction(kJornadaSunday)) * 24));
        day.he50.set(kZeroTime);
    } else {
        day.he50.set(HoursToClockText((total - owed) * 24));
        day.he100.set(kZeroTime);
    }
    day.aus1.set(kZeroTime);
    return DayResult::Calculated;
}

} // namespace quorrin
