#include "MonthPlan.h"

#include "afd/Shifts.h"

#include "spreadsheet/Cell.h"

#include "timecalc/Ascii.h"
#include "timecalc/Error.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"
#include "timecard/Calendar.h"
#include "timecard/DailyCalculation.h"
#include "timecard/DayText.h"
#include "timecard/MarkingTreatment.h"
#include "timecard/Recording.h"
#include "timecard/WeekSchedule.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace quorrin::planejamento {

using namespace afd;

namespace {

using namespace std::chrono;

std::string TwoDigits(int value) { return FormatFloat("00", value); }

std::string TimeOfDay(const ClockMarking& marking) { return ClockText(marking) + ":00"; }

// A jornada typed as one of the markers: its days owe no hours, every hour is overtime.
bool IsMarkerJornada(std::string_view jornada) { return MarkedStatus(MaskTimeText(jornada)).has_value(); }

// What a day owes and how the plan takes it: the jornada it is recorded with; whether
// it is a paid rest day, which no absence is marked on; the schedule whose pre-assigned
// break fills a day of two markings. nullopt for a day that is not the worker's.
struct Owed {
    std::string jornada;
    bool restDay = false;
    std::optional<DaySchedule> contract;
};

void PlanUnmarked(PlannedDay& day, const CardOptions& options)
{
    if (day.restDay) {
        if (options.restDayAsDsr) {
            // The paid rest is worth one ordinary day's jornada.
            day.plan = DayPlan::RestDay;
            day.jornada = options.weekdayJornada;
        }
        return;
    }
    if (options.absenceWhenUnmarked && !IsMarkerJornada(day.jornada))
        day.plan = DayPlan::Absence;
}

std::string ReviewReason(std::size_t shifts, std::size_t markings)
{
    if (shifts > 1)
        return std::to_string(shifts) + " turnos no mesmo dia";
    if (markings == 1)
        return "só 1 marcação";
    if (markings % 2 == 1)
        return std::to_string(markings) + " marcações, número ímpar";
    return std::to_string(markings) + " marcações, mais de 4";
}

void PlanMarked(PlannedDay& day, std::size_t shifts)
{
    const std::size_t count = day.markings.size();
    if (shifts != 1 || (count != 2 && count != 4)) {
        day.plan = DayPlan::Review;
        day.reason = ReviewReason(shifts, count);
        return;
    }
    day.plan = DayPlan::Filled;
    for (std::size_t i = 0; i < count; ++i)
        day.times[i] = TimeOfDay(day.markings[i]);
    if (count == 2)
        day.times[2] = day.times[3] = std::string(kZeroTime);
}

// A filled day of two markings whose contract pre-assigns the break: its four times.
void PreassignPlannedBreak(PlannedDay& day, const std::optional<DaySchedule>& contract)
{
    if (day.plan != DayPlan::Filled || day.markings.size() != 2 || !contract)
        return;
    std::vector<CardMarking> markings;
    for (const ClockMarking& marking : day.markings)
        markings.push_back(MarkingAt(marking.time(), day.date));
    if (const std::optional<std::array<std::string, 4>> times = PreassignBreak(markings, day.date, *contract)) {
        day.times = *times;
        day.breakPreassigned = true;
    }
}

// One day of the plan into a card of its own, by the commands the operator would use.
void RecordPlanned(const PlannedDay& day, MonthCard& scratch)
{
    switch (day.plan) {
    case DayPlan::Filled: {
        DayEntry entry;
        entry.fields.jornada.set(day.jornada);
        entry.fields.entry1.set(day.times[0]);
        entry.fields.exit1.set(day.times[1]);
        entry.fields.entry2.set(day.times[2]);
        entry.fields.exit2.set(day.times[3]);
        if (CalculateDay(entry.fields) == DayResult::JornadaMissing)
            throw Error(std::string(kMsgJornadaMissing));
        entry.dayNumber = TwoDigits(day.day);
        RecordDay(scratch, entry);
        return;
    }
    case DayPlan::Absence:
        if (MarkAbsence(scratch, day.jornada, day.day) == ShortcutResult::InvalidJornada)
            throw Error(std::string(kMsgInvalidJornada));
        return;
    case DayPlan::RestDay:
        if (MarkRestDay(scratch, day.jornada, day.day) == ShortcutResult::InvalidJornada)
            throw Error(std::string(kMsgInvalidJornada));
        return;
    case DayPlan::Review:
    case DayPlan::Empty: return;
    }
}

// "05": the day of the month of a day number.
std::string DayOfMonthText(std::int32_t day)
{
    return TwoDigits(static_cast<int>(static_cast<unsigned>(year_month_day{sys_days{days{day}}}.day())));
}

// Why a day goes to review beyond its own markings, and the markings of the day that
// an earlier day's shift took.
struct DayNotes {
    std::vector<std::string> reasons;
    std::vector<ClockMarking> drawn;
    std::size_t lost = 0; // markings of the day that could not be used
};

using DayInMonth = std::function<std::size_t(std::int32_t)>;

// The zones a shift's markings carry, in order, each once: "-0300 e -0200".
std::string ZonesText(std::span<const ClockMarking> markings)
{
    std::vector<std::int16_t> zones;
    for (const ClockMarking& marking : markings)
        if (marking.zone != ClockMarking::kNoZone && std::find(zones.begin(), zones.end(), marking.zone) == zones.end())
            zones.push_back(marking.zone);
    if (zones.size() < 2)
        return {};
    std::string text;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        ClockMarking zoned;
        zoned.zone = zones[i];
        text += (i == 0 ? "" : i + 1 == zones.size() ? " e " : ", ") + ZoneText(zoned);
    }
    return text;
}

// What a shift sends to review: its own day, when it is too long, rests too little
// before a later day's markings or mixes time zones; and the later days whose markings
// it drew in.
void NoteShift(const Shift& shift, const DayInMonth& inMonth, const std::vector<std::size_t>& shiftCount,
               std::vector<DayNotes>& notes)
{
    const std::span<const ClockMarking> markings = shift.markings;
    const bool tooLong = markings.back().time() - markings.front().time() > kLongestShiftMinutes;
    // From an exit to the next entry: the rests of a shift of whole periods.
    std::size_t afterShortRest = markings.size();
    if (markings.size() % 2 == 0)
        for (std::size_t i = 1; i + 1 < markings.size(); i += 2)
            if (markings[i + 1].day > shift.day() &&
                markings[i + 1].time() - markings[i].time() > kLongestBreakMinutes) {
                afterShortRest = i + 1;
                break;
            }
    const bool irregular = markings.size() % 2 == 1 || markings.size() > 4;
    const std::string startDay = DayOfMonthText(shift.day());

    if (const std::size_t day = inMonth(shift.day())) {
        std::vector<std::string>& reasons = notes[day].reasons;
        if (tooLong)
            reasons.push_back("turno de mais de 16 h da primeira à última marcação");
        if (afterShortRest < markings.size())
            reasons.push_back("descanso menor que 11 h antes das marcações do dia " +
                              DayOfMonthText(markings[afterShortRest].day));
        if (const std::string zones = ZonesText(markings); !zones.empty())
            reasons.push_back("fusos horários diferentes no turno: " + zones);
    }
    for (std::size_t i = 0, next = 0; i < markings.size(); i = next) {
        for (next = i; next < markings.size() && markings[next].day == markings[i].day;)
            ++next;
        const std::size_t day = markings[i].day == shift.day() ? 0 : inMonth(markings[i].day);
        if (day == 0)
            continue;
        std::string reason;
        if (next > afterShortRest)
            reason = "marcações unidas ao turno do dia " + startDay + ": descanso menor que 11 h";
        else if (tooLong)
            reason = "marcações unidas ao turno do dia " + startDay + ", de mais de 16 h";
        else if (irregular && shiftCount[day] == 0)
            reason = "marcações unidas ao turno do dia " + startDay + ", que fica para revisar";
        if (reason.empty())
            continue;
        notes[day].reasons.push_back(std::move(reason));
        notes[day].drawn.insert(notes[day].drawn.end(), markings.begin() + static_cast<std::ptrdiff_t>(i),
                                markings.begin() + static_cast<std::ptrdiff_t>(next));
    }
}

// The markings that could not be used send to review the day of the shift they fall
// within 11 hours of (two, when they fall between), or else their own day.
void NoteLost(std::span<const LostMarking> lost, const std::vector<Shift>& shifts, const DayInMonth& inMonth,
              std::vector<DayNotes>& notes)
{
    // Only the first of a day's are told one by one.
    constexpr std::size_t kToldLost = 3;
    const auto note = [&](std::size_t day, const LostMarking& marking) {
        DayNotes& noted = notes[day];
        if (noted.lost++ < kToldLost)
            noted.reasons.push_back("marcação das " + ClockText(marking.marking) + " ignorada (linha " +
                                    std::to_string(marking.line) + ": " + std::string(marking.problem) + ")");
        else if (noted.lost == kToldLost + 1)
            noted.reasons.push_back("mais marcações ignoradas");
    };
    for (const LostMarking& marking : lost) {
        const std::int64_t time = marking.marking.time();
        auto shift = std::partition_point(shifts.begin(), shifts.end(), [&](const Shift& s) {
            return s.markings.back().time() + kRestBetweenShiftsMinutes <= time;
        });
        bool placed = false;
        for (; shift != shifts.end() && shift->markings.front().time() - kRestBetweenShiftsMinutes < time; ++shift) {
            placed = true;
            if (const std::size_t day = inMonth(shift->day()))
                note(day, marking);
        }
        if (!placed)
            if (const std::size_t day = inMonth(marking.marking.day))
                note(day, marking);
    }
}

// The plan of the calendar's days, each as `owedOn` gives its date; a day that is not
// the worker's stays empty whatever was marked (its markings kept in the plan, for
// whoever must tell it).
template <class OwedOn>
MonthPlan PlanDays(std::span<const ClockMarking> sorted, const MonthCalendar& calendar, const CardOptions& options,
                   std::span<const LostMarking> lost, const OwedOn& owedOn)
{
    const auto firstDay = DaysSinceEpoch(sys_days{calendar.start()});
    const int dayCount = calendar.dayCount();
    const std::vector<int> rows = calendar.rows(); // in date order, from the period's first day
    // The place in the period of a day number (1 for its first day), or 0 outside it.
    const auto inMonth = [&](std::int32_t day) {
        const std::int32_t d = day - firstDay + 1;
        return d >= 1 && d <= dayCount ? static_cast<std::size_t>(d) : std::size_t{0};
    };

    MonthPlan plan{calendar.month(), std::vector<PlannedDay>(static_cast<std::size_t>(dayCount))};
    std::vector<std::size_t> shiftCount(static_cast<std::size_t>(dayCount) + 1, 0);
    std::vector<DayNotes> notes(static_cast<std::size_t>(dayCount) + 1);
    const std::vector<Shift> shifts = GroupShifts(sorted);
    for (const Shift& shift : shifts) {
        if (const std::size_t day = inMonth(shift.day())) {
            PlannedDay& planned = plan.days[day - 1];
            planned.markings.insert(planned.markings.end(), shift.markings.begin(), shift.markings.end());
            ++shiftCount[day];
        }
    }
    for (const Shift& shift : shifts)
        NoteShift(shift, inMonth, shiftCount, notes);
    NoteLost(lost, shifts, inMonth, notes);

    for (int d = 1; d <= dayCount; ++d) {
        PlannedDay& day = plan.days[static_cast<std::size_t>(d - 1)];
        DayNotes& noted = notes[static_cast<std::size_t>(d)];
        const int row = rows[static_cast<std::size_t>(d - 1)];
        day.day = row;
        day.date = calendar.date(row);
        day.weekday = calendar.weekday(row);
        std::optional<Owed> owed = owedOn(day.date);
        if (!owed) {
            day.outside = true;
            continue;
        }
        day.restDay = owed->restDay;
        day.jornada = std::move(owed->jornada);
        if (!day.markings.empty()) {
            PlanMarked(day, shiftCount[static_cast<std::size_t>(d)]);
            PreassignPlannedBreak(day, owed->contract);
        } else if (noted.reasons.empty())
            PlanUnmarked(day, options);
        if (noted.reasons.empty())
            continue;
        day.markings.insert(day.markings.begin(), noted.drawn.begin(), noted.drawn.end());
        day.plan = DayPlan::Review;
        day.times = {};
        day.breakPreassigned = false;
        for (const std::string& reason : noted.reasons)
            day.reason += (day.reason.empty() ? "" : "; ") + reason;
    }
    return plan;
}

} // namespace

namespace {

// The day's markings in the card's form, the first `most` of them, within `characters`.
std::string MarkingsText(const std::vector<ClockMarking>& markings, std::size_t most, std::size_t characters)
{
    std::string text;
    for (std::size_t i = 0; i < markings.size() && i < most; ++i) {
        const ClockMarking& marking = markings[i];
        std::string one = ClockText(marking);
        if (marking.day != markings.front().day)
            one += " (" + DayOfMonthText(marking.day) + ")";
        if (text.size() + 1 + one.size() > characters)
            break;
        if (!text.empty())
            text += ' ';
        text += one;
    }
    return text;
}

} // namespace

std::string PlannedDay::markingsText() const
{
    std::string text = MarkingsText(markings, kMostMarkingsShown, std::string::npos);
    if (markings.size() > kMostMarkingsShown)
        text += " … e mais " + std::to_string(markings.size() - kMostMarkingsShown);
    return text;
}

std::string PlannedDay::allMarkingsText() const
{
    return MarkingsText(markings, markings.size(), spreadsheet::kMaxCellCharacters);
}

std::string PlannedDay::reviewText() const
{
    return "Dia " + TwoDigits(day) + " (" + std::string(WeekdayAbbreviation(weekday)) + "): " + reason + " — " +
        markingsText();
}

std::vector<const PlannedDay*> MonthPlan::review() const
{
    std::vector<const PlannedDay*> left;
    for (const PlannedDay& day : days)
        if (day.plan == DayPlan::Review)
            left.push_back(&day);
    return left;
}

MonthPlan PlanMonth(std::span<const ClockMarking> sorted, year_month month, const CardOptions& options,
                    std::span<const LostMarking> lost)
{
    // The law's week over the month: its Sundays and holidays are the paid rest, each
    // kind of day owing the jornada the options give it.
    const MonthCalendar calendar(month, options.extraHolidays);
    const WeeklyContract contract({}, calendar);
    return PlanDays(sorted, calendar, options, lost, [&](year_month_day date) -> std::optional<Owed> {
        Owed owed;
        owed.restDay = contract.on(date).paidRest();
        owed.jornada = owed.restDay                         ? options.restDayJornada
            : weekday{sys_days{date}} == Saturday ? options.saturdayJornada
                                                            : options.weekdayJornada;
        return owed;
    });
}

MonthPlan PlanPeriod(std::span<const ClockMarking> sorted, const MonthCalendar& calendar, const WorkContract& contract,
                     const Employment& employedOn, const CardOptions& options, std::span<const LostMarking> lost)
{
    return PlanDays(sorted, calendar, options, lost, [&](year_month_day date) -> std::optional<Owed> {
        if (!employedOn(date))
            return std::nullopt;
        const ContractDay day = contract.on(date);
        Owed owed;
        owed.jornada = JornadaText(day);
        owed.restDay = day.paidRest();
        if (!owed.restDay)
            owed.contract = day.schedule;
        return owed;
    });
}

std::vector<CardMarking> CardMarkingsOf(const MonthPlan& plan, std::span<const ClockHeader> clocks)
{
    // A day's review lists the markings an earlier shift drew from it, which that shift
    // lists too: each is kept once, on the later day, its own.
    std::map<std::pair<std::int64_t, std::uint32_t>, year_month_day> dayOf;
    for (const PlannedDay& day : plan.days)
        for (const ClockMarking& marking : day.markings)
            if (!day.outside)
                dayOf[{marking.time(), marking.nsr}] = day.date;
    std::vector<CardMarking> markings;
    for (const PlannedDay& day : plan.days) {
        for (const ClockMarking& marking : day.markings) {
            const auto kept = dayOf.find({marking.time(), marking.nsr});
            if (kept == dayOf.end() || kept->second != day.date)
                continue;
            dayOf.erase(kept);
            CardMarking card = MarkingAt(marking.time(), day.date);
            if (marking.zone != ClockMarking::kNoZone)
                card.zone = marking.zone;
            card.nsr = marking.nsr;
            if (marking.clock < clocks.size())
                card.rep = Trim(clocks[marking.clock].rep, " ");
            card.softwareClock = marking.softwareClock;
            markings.push_back(std::move(card));
        }
    }
    SortMarkings(markings);
    for (const PlannedDay& day : plan.days) {
        TypeEntriesAndExits(markings, day.date);
        if (!day.breakPreassigned)
            continue;
        const std::vector<std::int64_t> instants = DayInstants(day.date, day.times);
        for (const std::int64_t instant : {instants[1], instants[2]}) {
            CardMarking preassigned = MarkingAt(instant, day.date);
            preassigned.origin = MarkingOrigin::Preassigned;
            if (day.markings.front().zone != ClockMarking::kNoZone)
                preassigned.zone = day.markings.front().zone;
            markings.push_back(std::move(preassigned));
        }
    }
    SortMarkings(markings);
    for (const PlannedDay& day : plan.days)
        if (day.breakPreassigned)
            TypeEntriesAndExits(markings, day.date);
    return markings;
}

void FillCard(const MonthPlan& plan, MonthCard& card, std::span<const ClockHeader> clocks)
{
    // The days are recorded into a card of their own, so that a failure leaves the
    // operator's card and totals as they were.
    MonthCard scratch;
    for (const PlannedDay& day : plan.days) {
        try {
            RecordPlanned(day, scratch);
        } catch (const Error& e) {
            throw Error("Dia " + TwoDigits(day.day) + ": " + e.what());
        }
    }
    MonthCard filled = card;
    for (int row = kFirstDay; row <= kLastDay; ++row)
        filled.days.replaceDay(row, scratch.days.day(row));
    for (const PlannedDay& day : plan.days)
        if (day.outside) {
            CardDay outside;
            outside.status = DayStatus::Outside;
            filled.days.replaceDay(day.day, std::move(outside));
        }
    filled.markings = CardMarkingsOf(plan, clocks);
    filled.reviewDays.clear();
    for (const PlannedDay* day : plan.review())
        filled.reviewDays.push_back({day->day, day->allMarkingsText(), day->reason});
    RunMonthTotals(filled);
    card = std::move(filled);
}

CardOptions OptionsFromPage(const WeekSchedule& week, const std::optional<std::vector<int>>& holidays,
                            std::string_view windowJornada)
{
    CardOptions options;
    if (holidays)
        options.extraHolidays = *holidays;
    const std::string window = MaskTimeText(windowJornada);
    if (!IsMissingJornada(window) && window.find(' ') == std::string::npos && !IsMarkerJornada(window))
        options.weekdayJornada = window;
    for (std::size_t weekday = 0; weekday < 5; ++weekday)
        if (const std::optional<DaySchedule>& day = week.days[weekday]; day && day->kind == DaySchedule::Kind::Work) {
            options.weekdayJornada = JornadaText(*day);
            break;
        }
    if (const std::optional<DaySchedule>& saturday = week.days[MondayFirstIndex(Saturday)])
        options.saturdayJornada = JornadaText(*saturday);
    return options;
}

std::string_view MarkerOvertime(std::string_view jornada)
{
    switch (MarkedStatus(MaskTimeText(jornada)).value_or(DayStatus::Worked)) {
    case DayStatus::DayOff: return "50 %";
    case DayStatus::RestDay: return "100 %";
    default: return {};
    }
}

void IdentifyCard(const AfdContents& contents, const WorkerSummary& worker, std::span<const ClockMarking> markings,
                  year_month month, const CardOptions& options, FolhaFields& folha)
{
    // The clock of his markings that names an employer, or the file's first that does.
    const ClockHeader* clock = nullptr;
    for (const ClockMarking& marking : markings)
        if (marking.clock < contents.clocks.size() && !contents.clocks[marking.clock].employer.empty()) {
            clock = &contents.clocks[marking.clock];
            break;
        }
    for (std::size_t c = 0; c < contents.clocks.size() && !clock; ++c)
        if (!contents.clocks[c].employer.empty())
            clock = &contents.clocks[c];
    const std::string id = TaxIdOf(worker.id, worker.kind).formatted(); // a CPF, or a PIS
    if (!worker.name.empty() || folha.workerId != id)
        folha.worker = worker.name;
    folha.workerId = id;
    folha.competencia = CompetenciaText(month);
    const std::string& company = clock && !clock->company.empty() ? clock->company : contents.company;
    if (!company.empty())
        folha.company = company;
    if (clock)
        folha.cnpj = clock->employer;
    folha.holidays.clear();
    for (const int day : options.extraHolidays)
        folha.holidays += (folha.holidays.empty() ? "" : ",") + std::to_string(day);
}

} // namespace quorrin::planejamento
