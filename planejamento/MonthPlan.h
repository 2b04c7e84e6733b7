#pragma once

#include "afd/AfdReader.h"
#include "afd/ClockMarking.h"

#include "timecard/Calendar.h"
#include "timecard/DayText.h"
#include "timecard/MonthCard.h"
#include "timecard/WeekSchedule.h"
#include "timecard/WorkContract.h"

#include <array>
#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <vector>

// From one worker's markings to the month's card: each day's shift becomes the two
// work periods of the day, calculated and recorded as "Calcula" and "Gravar" do;
// days without markings become absences or rest days; what cannot be decided is left
// empty and kept on the card's list of days to review, with its markings.
namespace quorrin::planejamento {

using afd::AfdContents;
using afd::ClockHeader;
using afd::LostMarking;
using afd::ClockMarking;
using afd::WorkerSummary;


// Days read around a period. Markings of one shift are under 11 hours apart, so a
// shift of up to four markings that begins in the period ends within them, a longer
// one is still seen as longer (and left for review), and one begun before the period
// still shows its start before it.
inline constexpr int kDaysAroundPeriod = 3;

struct CardOptions {
    std::string weekdayJornada = "08:48:00"; // Monday to Friday
    std::string saturdayJornada = MarkerJornada(DayStatus::DayOff); // all hours at 50 %
    std::string restDayJornada = MarkerJornada(DayStatus::RestDay); // Sundays and holidays: all hours at 100 %
    std::vector<int> extraHolidays; // the month's own: local holidays, Carnival, Corpus Christi
    bool absenceWhenUnmarked = true; // a working day without markings is "Faltou dia inteiro"
    bool restDayAsDsr = false; // a Sunday or holiday without markings is "DSR"

    bool operator==(const CardOptions&) const = default;
};

// The options an import starts from, as the page "Folha" and the window know them: the
// month's own holidays of the page's "Feriados" (none while they do not read); Monday
// to Friday at the worker's contractual jornada, the first of them the week gives as a
// working day, else the window's jornada when it is a real one (not blank, not a
// marker), else 08:48:00; Saturday as the week gives it, else the day off's marker.
CardOptions OptionsFromPage(const WeekSchedule& week, const std::optional<std::vector<int>>& holidays,
                            std::string_view windowJornada);

// A marker jornada makes every hour of its days overtime: "50 %" for a day off's, "100 %"
// for a rest day's; empty for any other jornada.
std::string_view MarkerOvertime(std::string_view jornada);

enum class DayPlan {
    Filled, // one shift of 2 or 4 markings: the periods are filled and the day calculated
    Review, // markings that do not make two periods: left empty, for the operator
    Absence, // no markings on a day with a jornada to work
    RestDay, // no markings on a Sunday or holiday, recorded as DSR
    Empty, // nothing to record
};

struct PlannedDay {
    int day = 0;
    std::chrono::year_month_day date;
    std::chrono::weekday weekday;
    bool restDay = false; // a paid rest day of the contract: Sunday or holiday
    DayPlan plan = DayPlan::Empty;
    std::string jornada; // the jornada the day is recorded with
    // Not the worker's day (before his admission, after his dismissal): it stays empty
    // and its markings are not his card's.
    bool outside = false;
    // Of the shifts that start on the day; first, those of the day that were drawn into
    // an earlier day's shift that is left for review.
    std::vector<ClockMarking> markings;
    std::array<std::string, 4> times; // E1, S1, E1a, S1a ("HH:MM:00") when filled
    // Two markings filled with the contract's pre-assigned break as E1a and S1.
    bool breakPreassigned = false;
    std::string reason; // why the day is left for review

    // "07:58 12:00 13:01 17:49"; a marking of a later day carries its day, "05:00 (01)".
    // A day of a marking every minute shows its first kMostMarkingsShown and a count:
    // for a screen, never for a file that is read back.
    std::string markingsText() const;
    // Every marking of the day in that form, as the card keeps it and reads it back; a
    // day of more markings than a spreadsheet's cell holds (thousands) is cut at a whole
    // marking, the clock's file keeping them all.
    std::string allMarkingsText() const;
    // "Dia 05 (qua): 3 marcações, número ímpar — 07:58 12:00 13:01".
    std::string reviewText() const;
};

inline constexpr std::size_t kMostMarkingsShown = 16;

// Markings of one shift that far apart or more cannot all be one day's work: the
// rest between shifts was shorter than the law's 11 hours.
inline constexpr int kLongestShiftMinutes = 16 * 60;
// The longest break within a day's work (intrajornada) without an agreement: a rest
// longer than this that ends on a later day began another day's work.
inline constexpr int kLongestBreakMinutes = 2 * 60;

struct MonthPlan {
    std::chrono::year_month month; // the competência
    std::vector<PlannedDay> days; // the period's days in date order: 1 to the month's last day, or 21 … 31, 1 … 20

    std::vector<const PlannedDay*> review() const;
};

// The plan of the month from the worker's markings, sorted and each minute once
// (SortMarkings). Markings outside the month only decide where the month's shifts
// begin and end. Left for review, beside the days whose markings do not make two
// periods: a shift of more than kLongestShiftMinutes; a shift with a rest of more
// than kLongestBreakMinutes that ends on a later day; a shift whose markings carry
// different time zones (a daylight-saving change, a clock set to another zone); a day
// whose markings were drawn into such a shift begun on an earlier day, or into one
// left for review when the day has no shift of its own; and a day a `lost` marking
// belonged to: the day of the shift it falls within 11 hours of, or its own.
MonthPlan PlanMonth(std::span<const ClockMarking> sorted, std::chrono::year_month month, const CardOptions& options,
                    std::span<const LostMarking> lost = {});

// Whether a date is the worker's: admitted by then and not yet dismissed.
using Employment = std::function<bool(std::chrono::year_month_day)>;

// The same over a payroll period (a MonthCalendar that may start on another day than
// the 1st, with its holidays) under the worker's contract: each day with the jornada of
// its schedule (a holiday's, every hour at 100 %), its paid rest days as the contract
// has them, and a day of two markings under a schedule that pre-assigns its break (CLT
// art. 74 §2) filled with the break between them. A day that is not his (before his
// admission, after his dismissal) stays empty, whatever was marked on it. The jornadas
// and the holidays of `options` are not used.
MonthPlan PlanPeriod(std::span<const ClockMarking> sorted, const MonthCalendar& calendar, const WorkContract& contract,
                     const Employment& employedOn, const CardOptions& options,
                     std::span<const LostMarking> lost = {});

// Records the plan into the card: days 1 to 31 and the markings are replaced all at
// once, the days left for review become the card's list of them, and the month totals
// run once. When a day cannot be recorded the card is left exactly as it was and
// quorrin::Error names the day ("Dia 05: Jornada inválida!"). `clocks` are the headers
// the markings were read under (AfdContents::clocks), which give each its clock's
// number.
void FillCard(const MonthPlan& plan, MonthCard& card, std::span<const ClockHeader> clocks = {});

// The plan's markings as the card keeps them: every one the clock's original, with its
// NSR, its clock's number and whether a REP-P wrote it, on the day of the shift it
// belongs to (a marking a day's review drew from an earlier shift, on its own day),
// typed entry and exit in turn; and the pre-assigned breaks' two markings.
std::vector<CardMarking> CardMarkingsOf(const MonthPlan& plan, std::span<const ClockHeader> clocks);

// Whose and which month the card is, as the file tells it, on the page "Folha": the
// employer's company and CNPJ (or CPF) from the header of the clock the worker's
// markings came from, his name and identifier, the competência and the month's own
// holidays. What the file does not give stays as typed: a name, while the card is
// the same worker's; the company and its CNPJ.
void IdentifyCard(const AfdContents& contents, const WorkerSummary& worker, std::span<const ClockMarking> markings,
                  std::chrono::year_month month, const CardOptions& options, FolhaFields& folha);

} // namespace quorrin::planejamento
