/*
 * Tests the path from clock markings to a month card: PlanMonth or PlanPeriod groups sorted
 * markings into shifts and decides each day's plan, FillCard writes that plan into a MonthCard's
 * rows, totals, review days and marking list, and IdentifyCard and OptionsFromPage fill the card's
 * header fields and import options. Each filled row is checked against TypedRow, which runs
 * CalculateDay and RecordDay on the same fields an operator would type, so the import and the
 * manual path must agree cell for cell. Markings are built from text by M and put in order by
 * SortMarkings before planning, as Sorted does. Further cases cover holidays and options, period
 * edges, review reasons, bounded texts, and a failing fill that must leave the card as it was.
 */
#include "planejamento/MonthPlan.h"
#include "afd/Shifts.h"
#include "afd/AfdReader.h"

#include "MarkingText.h"

#include "timecalc/Error.h"
#include "timecard/DailyCalculation.h"
#include "timecard/MarkingTreatment.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::afd;
using namespace quorrin::planejamento;
using namespace std::chrono;

namespace {

// "2026-11-03 07:58", or "2026-11-03 07:58 -0200" with the clock's zone.
ClockMarking M(std::string_view when)
{
    // Reads fixed positions: year at 0, month at 5, day at 8, hour at 11, minute at 14; a text
    // shorter than the time part makes substr throw, and non-digits make stoi throw.
    auto number = [&](std::size_t at, std::size_t length) { return std::stoi(std::string(when.substr(at, length))); };
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    ClockMarking marking;
    marking.day = DaysSinceEpoch(sys_days{date});
    // Minute of the day: "07:58" gives 7 × 60 + 58 = 478.
    marking.minute = static_cast<std::int16_t>(number(11, 2) * 60 + number(14, 2));
    // Only a text longer than 17 characters carries a zone, sign at 17 and hours and minutes after
    // it: "-0300" gives -(3 × 60 + 0) = -180, the value checked near the end; without it the zone
    // keeps its default.
    if (when.size() > 17)
        marking.zone = static_cast<std::int16_t>((when[17] == '-' ? -1 : 1) * (number(18, 2) * 60 + number(20, 2)));
    return marking;
}

std::vector<ClockMarking> Sorted(std::initializer_list<std::string_view> whens)
{
    std::vector<ClockMarking> markings;
    for (const std::string_view when : whens)
        markings.push_back(M(when));
    // The planning functions take markings already in order; sorting here lets each case list them
    // in any order.
    SortMarkings(markings);
    return markings;
}

std::vector<std::string> Row(const CardDays& card, int day)
{
    std::vector<std::string> row;
    // One cell per kDayColumns entry, in that order, so a row compares as a list; kEmptyRow and
    // AbsenceRow assume 11 of them.
    for (const CardColumn column : kDayColumns)
        row.push_back(card.cell(day, column));
    return row;
}

// The row the operator gets by typing the day and pressing "Calcula" and "Gravar".
std::vector<std::string> TypedRow(const char* jornada, const char* e1, const char* s1, const char* e1a, const char* s1a)
{
    MonthCard card;
    DayEntry entry;
    entry.fields.jornada.set(jornada);
    entry.fields.entry1.set(e1);
    entry.fields.exit1.set(s1);
    entry.fields.entry2.set(e1a);
    entry.fields.exit2.set(s1a);
    // The EXPECT makes fields that fail to calculate show up here rather than as a mismatched row.
    EXPECT_EQ(CalculateDay(entry.fields), DayResult::Calculated);
    // Always recorded on row 1 of a fresh card and read back from it, whatever day the imported
    // row it is compared with.
    entry.dayNumber = "01";
    RecordDay(card, entry);
    return Row(card.days, 1);
}

const std::vector<std::string> kEmptyRow(11, "");

std::vector<std::string> AbsenceRow(const std::string& jornada)
{
    // Every time cell zero and only the last one set: an unmarked working day puts its whole
    // jornada there, so AbsenceRow("08:48:00") is ten "00:00:00" and then "08:48:00".
    std::vector<std::string> row(11, "00:00:00");
    row.back() = jornada;
    return row;
}

// November 2026: Sunday the 1st, Finados on Monday the 2nd, Saturdays 7 to 28,
// Consciência Negra on Friday the 20th.
const std::vector<ClockMarking> kNovember = Sorted({
    "2026-10-31 22:00", "2026-11-01 05:00", // began in October: not this card's
    "2026-11-01 18:00", "2026-11-01 22:00", // Sunday
    "2026-11-03 07:58", "2026-11-03 12:00", "2026-11-03 13:01", "2026-11-03 17:49",
    "2026-11-04 22:00", "2026-11-05 05:00", // night shift
    "2026-11-05 22:00", "2026-11-06 02:00", "2026-11-06 03:00", // three punches
    "2026-11-07 08:00", "2026-11-07 12:00", // Saturday
    "2026-11-09 07:00", "2026-11-09 11:00", "2026-11-09 22:00", "2026-11-09 23:30", // two shifts
    "2026-11-30 22:00", "2026-12-01 05:00", // ends in December: this card's
});

} // namespace

TEST(MonthCard, FillsEachDayAsCalculaAndGravarWould)
{
    MonthCard filled;
    const MonthPlan plan = PlanMonth(kNovember, 2026y / November, CardOptions{});
    FillCard(plan, filled);
    const CardDays& card = filled.days;

    // Row 3 traced: 07:58 to 12:00 is 4:02 and 13:01 to 17:49 is 4:48, 8:50 in all against the
    // 08:48:00 jornada, which leaves the 00:02:00 in the ninth cell.
    EXPECT_EQ(Row(card, 3),
              (std::vector<std::string>{"07:58:00", "12:00:00", "13:01:00", "17:49:00", "08:50:00", "00:00:00",
                                        "08:50:00", "08:50:00", "00:02:00", "00:00:00", "00:00:00"}));
    // Each filled row must equal the manual path's on the jornada the import chose for that day.
    EXPECT_EQ(Row(card, 3), TypedRow("08:48:00", "07:58:00", "12:00:00", "13:01:00", "17:49:00"));
    // The night shift begun on the 4th fills row 4 with both markings, the 05:00 of the 5th
    // included.
    EXPECT_EQ(Row(card, 4), TypedRow("08:48:00", "22:00:00", "05:00:00", "00:00:00", "00:00:00"));
    // Sunday takes the marker jornada 00:00:01 and Saturday 00:00:05 (read by MarkerOvertime as
    // 100 % and 50 %); the 05:00 on the 1st ended October's shift, so row 1 holds only 18:00 to
    // 22:00.
    EXPECT_EQ(Row(card, 1), TypedRow("00:00:01", "18:00:00", "22:00:00", "00:00:00", "00:00:00"));
    EXPECT_EQ(Row(card, 7), TypedRow("00:00:05", "08:00:00", "12:00:00", "00:00:00", "00:00:00"));
    // The shift begun on the 30th ends in December yet fills row 30.
    EXPECT_EQ(Row(card, 30), TypedRow("08:48:00", "22:00:00", "05:00:00", "00:00:00", "00:00:00"));

    EXPECT_EQ(Row(card, 2), kEmptyRow) << "Finados without markings";
    EXPECT_EQ(Row(card, 5), kEmptyRow) << "three punches: for review";
    EXPECT_EQ(Row(card, 9), kEmptyRow) << "two shifts: for review";
    EXPECT_EQ(Row(card, 6), kEmptyRow) << "its punches went to the night shift of the 5th, for review";
    // The 10th, an unmarked weekday, is an absence of its whole jornada, while the unmarked
    // Sunday, Saturday and holiday rows below owe nothing and stay empty.
    EXPECT_EQ(Row(card, 10), AbsenceRow("08:48:00"));
    EXPECT_EQ(Row(card, 8), kEmptyRow) << "Sunday";
    EXPECT_EQ(Row(card, 14), kEmptyRow) << "Saturday of overtime only";
    EXPECT_EQ(Row(card, 20), kEmptyRow) << "Consciência Negra";
    EXPECT_EQ(Row(card, 31), kEmptyRow) << "November has 30 days";

    MonthCard byHand = filled;
    // RunMonthTotals on a copy recomputes the totals from the rows, so equal totals show FillCard
    // wrote those the rows give; unmarked weekdays such as the 10th make the absence total
    // non-zero.
    RunMonthTotals(byHand);
    EXPECT_EQ(filled.totals, byHand.totals) << "the totals are those of the card";
    EXPECT_NE(filled.totals.absence, "00:00:00");

    std::vector<std::string> review;
    // One text per review day, in day order; a time on a later day than the shift's first carries
    // that day in parentheses, as "(06)".
    for (const PlannedDay* day : plan.review())
        review.push_back(day->reviewText());
    EXPECT_EQ(review,
              (std::vector<std::string>{
                  "Dia 05 (qui): 3 marcações, número ímpar — 22:00 02:00 (06) 03:00 (06)",
                  "Dia 06 (sex): marcações unidas ao turno do dia 05, que fica para revisar — 02:00 03:00",
                  "Dia 09 (seg): 2 turnos no mesmo dia — 07:00 11:00 22:00 23:30",
              }));
    // The card keeps them, markings and reason, for the window, the workbook and the espelho.
    EXPECT_EQ(filled.reviewDays,
              (std::vector<ReviewDay>{{5, "22:00 02:00 (06) 03:00 (06)", "3 marcações, número ímpar"},
                                      {6, "02:00 03:00", "marcações unidas ao turno do dia 05, que fica para revisar"},
                                      {9, "07:00 11:00 22:00 23:30", "2 turnos no mesmo dia"}}));
}

TEST(MonthCard, TheMonthsEndsBelongToTheDayTheShiftBegan)
{
    // A night shift of 31 December ends in January and is wholly this card's; the one
    // of 30 November is November's, so 1 December is a plain absence.
    const std::vector<ClockMarking> markings = Sorted({
        "2026-11-30 22:00",
        "2026-12-01 02:00",
        "2026-12-01 03:00",
        "2026-12-01 05:00",
        "2026-12-31 22:00",
        "2027-01-01 02:00",
        "2027-01-01 03:00",
        "2027-01-01 06:00",
    });
    MonthCard card;
    FillCard(PlanMonth(markings, 2026y / December, CardOptions{}), card);
    // All four markings of the shift begun on the 31st, up to 06:00 of the next year, fill row 31.
    EXPECT_EQ(Row(card.days, 31), TypedRow("08:48:00", "22:00:00", "02:00:00", "03:00:00", "06:00:00"));
    // The 1st's 02:00, 03:00 and 05:00 belong to the shift begun on the 30th, which is November's,
    // so the 1st has no markings of its own.
    EXPECT_EQ(Row(card.days, 1), AbsenceRow("08:48:00"));

    MonthCard january;
    FillCard(PlanMonth(markings, 2027y / January, CardOptions{}), january);
    // In January's plan the 1st's markings belong to December's shift, and the holiday row stays
    // empty.
    EXPECT_EQ(Row(january.days, 1), kEmptyRow) << "New Year's Day, and its markings are December's";
}

// A payroll period from the 21st with each row's jornada from the worker's schedule:
// rows 21 to 31 are May's, the night shift that begins the day before the period is
// not the card's, and days that are not his (here after his dismissal on 10/06) stay
// empty even with markings.
TEST(MonthCard, APeriodFromThe21stTakesEachRowsOwnJornada)
{
    // The third argument starts the period on that day of the month before, so rows 21 to 31 are
    // May's.
    const MonthCalendar calendar(2026y / June, {}, 21); // 21/05 to 20/06/2026
    // Six hours every day but Sunday, the DSR; dismissed on 10/06.
    std::string problem;
    // Seven days separated by semicolons, Monday first, so the final DSR is Sunday.
    const std::optional<WeekSchedule> week =
        ParseWeekSchedule("08:00-14:00;08:00-14:00;08:00-14:00;08:00-14:00;08:00-14:00;08:00-14:00;DSR", problem);
    ASSERT_TRUE(week) << problem;
    const WeeklyContract contract(*week, calendar);
    // Decides which days are the worker's; every day after the 10th is not.
    const auto employed = [](year_month_day date) { return date <= 2026y / June / 10; };
    const std::vector<ClockMarking> markings = Sorted({
        "2026-05-20 22:00", "2026-05-21 04:00", // begun before the period
        "2026-05-21 22:00", "2026-05-22 04:00", // row 21, the period's first day
        "2026-05-31 22:00", "2026-06-01 04:00", // a Sunday night, ending on row 1
        "2026-06-12 08:00", "2026-06-12 12:00", // after the dismissal
        "2026-06-20 22:00", "2026-06-21 04:00", // the period's last day, no longer his
    });
    const MonthPlan plan = PlanPeriod(markings, calendar, contract, employed, CardOptions{});
    // From the 21st to the 31st is 11 days and from the 1st to the 20th another 20, 31 in all.
    ASSERT_EQ(plan.days.size(), 31u);
    EXPECT_EQ(plan.days.front().day, 21);
    EXPECT_EQ(plan.days.back().day, 20);

    MonthCard card;
    FillCard(plan, card);
    EXPECT_EQ(Row(card.days, 21), TypedRow("06:00:00", "22:00:00", "04:00:00", "00:00:00", "00:00:00"));
    // Row 31 is the Sunday, the DSR, and takes the marker jornada 00:00:01 as in a calendar month.
    EXPECT_EQ(Row(card.days, 31), TypedRow("00:00:01", "22:00:00", "04:00:00", "00:00:00", "00:00:00"));
    EXPECT_EQ(Row(card.days, 1), AbsenceRow("06:00:00")) << "Monday 01/06: the Sunday night was the 31st's";
    EXPECT_EQ(Row(card.days, 20), kEmptyRow) << "20/06 is no longer his";
    EXPECT_EQ(Row(card.days, 12), kEmptyRow) << "markings after the dismissal fill nothing";
    // The plan runs from the 21st: index 0 is the 21st, index 10 the 31st, index 11 the 1st, so
    // index 22 is the 12th.
    EXPECT_EQ(plan.days[22].markings.size(), 2u) << "but are kept in the plan, for the close to tell";
    EXPECT_EQ(Row(card.days, 22), AbsenceRow("06:00:00")) << "Friday 22/05: the night began on the 21st";
    // Neither the shift begun before the period, nor the markings after the dismissal, nor those
    // on the last day sends a day to review.
    EXPECT_TRUE(card.reviewDays.empty());
}

TEST(MonthCard, HolidaysAndOptionsDecideTheUnmarkedDays)
{
    // April 2026: Good Friday on the 3rd, Saturday the 4th, Sunday the 5th, a local
    // holiday added on the 6th, Tiradentes on Tuesday the 21st, Thursday the 2nd.
    CardOptions falta;
    // Every option set below is copied from this one, so the 6th is a holiday in every case.
    falta.extraHolidays = {6};
    CardOptions branco = falta;
    branco.absenceWhenUnmarked = false;
    CardOptions dsr = falta;
    dsr.restDayAsDsr = true;
    dsr.weekdayJornada = "07:20:00";
    CardOptions saturdayOwed = falta;
    saturdayOwed.saturdayJornada = "04:00:00";

    // The DSR option puts the day's jornada in the seventh and eighth cells and zero everywhere
    // else.
    const std::vector<std::string> dsrRow = {"00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
                                             "07:20:00", "07:20:00", "00:00:00", "00:00:00", "00:00:00"};
    struct Case {
        const char* name;
        const CardOptions& options;
        std::vector<std::string> thursday, goodFriday, saturday, sunday, localHoliday, tiradentes;
    };
    // With no markings: falta makes only the Thursday an absence; DSR makes it an absence of its
    // own weekday jornada and pays Good Friday, Sunday and both holidays as DSR rows while
    // Saturday stays empty; Saturday owed adds a Saturday absence of 04:00:00.
    const Case cases[] = {
        {"falta", falta, AbsenceRow("08:48:00"), kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow},
        {"em branco", branco, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow},
        {"DSR", dsr, AbsenceRow("07:20:00"), dsrRow, kEmptyRow, dsrRow, dsrRow, dsrRow},
        {"Saturday owed", saturdayOwed, AbsenceRow("08:48:00"), kEmptyRow, AbsenceRow("04:00:00"), kEmptyRow, kEmptyRow,
         kEmptyRow},
    };
    for (const Case& c : cases) {
        MonthCard card;
        // With no markings each day is decided by the calendar and the options alone.
        FillCard(PlanMonth({}, 2026y / April, c.options), card);
        EXPECT_EQ(Row(card.days, 2), c.thursday) << c.name;
        EXPECT_EQ(Row(card.days, 3), c.goodFriday) << c.name;
        EXPECT_EQ(Row(card.days, 4), c.saturday) << c.name;
        EXPECT_EQ(Row(card.days, 5), c.sunday) << c.name;
        EXPECT_EQ(Row(card.days, 6), c.localHoliday) << c.name;
        EXPECT_EQ(Row(card.days, 21), c.tiradentes) << c.name;
        // April has 30 days, so row 31 is never filled.
        EXPECT_EQ(Row(card.days, 31), kEmptyRow) << c.name;
    }

    // Markings on a holiday are all overtime at 100 %.
    const MonthPlan worked = PlanMonth(Sorted({"2026-04-21 08:00", "2026-04-21 12:00"}), 2026y / April, falta);
    // Index 20 is the 21st; markings on the holiday fill the row under the 00:00:01 marker.
    EXPECT_EQ(worked.days[20].plan, DayPlan::Filled);
    EXPECT_EQ(worked.days[20].jornada, "00:00:01");
}

TEST(MonthCard, ReplacesDaysOneTo31AllAtOnce)
{
    MonthCard card;
    // Rows 32 and 33 exist on the card past any month's end.
    for (int day = 1; day <= 33; ++day)
        card.days.setCell(day, CardColumn::Ausente, "01:00:00");
    card.reviewDays = {{3, "07:58", "só 1 marcação"}};
    FillCard(PlanMonth({}, 2027y / February, CardOptions{}), card);
    EXPECT_TRUE(card.reviewDays.empty()) << "the days to review were those of the days replaced";
    // Rows past the month's last day are cleared, not kept.
    EXPECT_EQ(Row(card.days, 29), kEmptyRow) << "February 2027 has 28 days";
    EXPECT_EQ(Row(card.days, 31), kEmptyRow);
    EXPECT_EQ(card.days.cell(32, CardColumn::Ausente), "01:00:00") << "the hidden rows are no day of the month";
}

TEST(MonthCard, AFailureLeavesTheCardAndTotalsAsTheyWere)
{
    MonthCard before;
    DayEntry entry;
    entry.fields.jornada.set("08:48:00");
    entry.fields.entry1.set("08:00:00");
    entry.dayNumber = "04";
    RecordDay(before, entry);
    // Set directly, so the card holds a cell no calculation gave.
    before.days.setCell(20, CardColumn::Direta, "07:00:00");

    CardOptions blankJornada;
    blankJornada.weekdayJornada = "";
    CardOptions unreadableJornada;
    unreadableJornada.saturdayJornada = "25:00:00";
    // Each message names the first day that needs the missing jornada: the 1st is Sunday and the
    // 2nd a holiday, so the 3rd is the first weekday; the 7th is the first Saturday.
    const std::pair<const CardOptions*, std::string> cases[] = {
        {&blankJornada, "Dia 03: Digite a Jornada Diária para cálculo das horas extras e ausências!"},
        {&unreadableJornada, "Dia 07: '25:00:00' is not a valid time"},
    };
    for (const auto& [options, message] : cases) {
        SCOPED_TRACE(message);
        // A copy, so each case starts from the same card and can be compared with it.
        MonthCard card = before;
        try {
            FillCard(PlanMonth(kNovember, 2026y / November, *options), card);
            ADD_FAILURE() << "no error for " << message;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), message);
        }
        // The whole card, review days and totals included, must be untouched after the throw.
        EXPECT_EQ(card, before) << message;
    }

    MonthCard badSalary = before;
    badSalary.salary = "mil";
    // An unreadable salary throws ConvertError; only the days and totals are compared afterwards.
    EXPECT_THROW(FillCard(PlanMonth(kNovember, 2026y / November, CardOptions{}), badSalary), ConvertError);
    EXPECT_EQ(badSalary.days, before.days);
    EXPECT_EQ(badSalary.totals, before.totals);
}

TEST(MonthCard, DaysAShiftCannotAccountForGoToReview)
{
    // December 2026: Tuesday the 1st, Friday the 25th.
    struct Case {
        const char* name;
        std::vector<ClockMarking> markings;
        std::vector<LostMarking> lost;
        std::vector<std::string> review; // of December
    };
    const std::vector<Case> cases = {
        {"9 hours' rest after the month's last day: the 1st is worked, not absent",
         Sorted({"2026-11-30 13:00", "2026-11-30 23:00", "2026-12-01 08:00", "2026-12-01 12:00", "2026-12-01 13:00",
                 "2026-12-01 17:00"}),
         {},
         {"Dia 01 (ter): marcações unidas ao turno do dia 30: descanso menor que 11 h — 08:00 12:00 13:00 17:00"}},
        {"9 hours' rest within the month: both days",
         Sorted({"2026-12-03 13:00", "2026-12-03 23:00", "2026-12-04 08:00", "2026-12-04 12:00", "2026-12-04 13:00",
                 "2026-12-04 17:00"}),
         {},
         {"Dia 03 (qui): 6 marcações, mais de 4; turno de mais de 16 h da primeira à última marcação; descanso menor "
          "que 11 h antes das marcações do dia 04 — 13:00 23:00 08:00 (04) 12:00 (04) 13:00 (04) 17:00 (04)",
          "Dia 04 (sex): marcações unidas ao turno do dia 03: descanso menor que 11 h — 08:00 12:00 13:00 17:00"}},
        {"8 hours' rest in four markings of 15 hours",
         Sorted({"2026-12-08 18:00", "2026-12-08 22:00", "2026-12-09 06:00", "2026-12-09 09:00"}),
         {},
         {"Dia 08 (ter): descanso menor que 11 h antes das marcações do dia 09 — 18:00 22:00 06:00 (09) 09:00 (09)",
          "Dia 09 (qua): marcações unidas ao turno do dia 08: descanso menor que 11 h — 06:00 09:00"}},
        {"a shift of 17 hours",
         Sorted({"2026-12-10 06:00", "2026-12-10 12:00", "2026-12-10 13:00", "2026-12-10 23:00"}),
         {},
         {"Dia 10 (qui): turno de mais de 16 h da primeira à última marcação — 06:00 12:00 13:00 23:00"}},
        {"a night shift with its break after midnight is one day's",
         Sorted({"2026-12-11 22:00", "2026-12-12 02:00", "2026-12-12 03:00", "2026-12-12 06:00"}),
         {},
         {}},
        {"a daylight-saving change in the shift",
         Sorted(
             {"2026-12-14 08:00 -0300", "2026-12-14 12:00 -0300", "2026-12-14 13:00 -0200", "2026-12-14 17:00 -0200"}),
         {},
         {"Dia 14 (seg): fusos horários diferentes no turno: -0300 e -0200 — 08:00 12:00 13:00 17:00"}},
        {"lunch lost to spoiled lines",
         Sorted({"2026-12-15 08:00", "2026-12-15 17:00"}),
         {{M("2026-12-15 12:00"), 57, "CRC não confere"}, {M("2026-12-15 13:00"), 58, "incompleta"}},
         {"Dia 15 (ter): marcação das 12:00 ignorada (linha 57: CRC não confere); marcação das 13:00 ignorada "
          "(linha 58: incompleta) — 08:00 17:00"}},
        {"a day of only lost markings is no absence",
         {},
         {{M("2026-12-16 08:00"), 3, "CRC não confere"}},
         {"Dia 16 (qua): marcação das 08:00 ignorada (linha 3: CRC não confere) — "}},
        {"a marking lost just after midnight belongs to the night's shift",
         Sorted({"2026-12-16 22:00", "2026-12-17 05:00"}),
         {{M("2026-12-17 02:00"), 9, "CRC não confere"}},
         {"Dia 16 (qua): marcação das 02:00 ignorada (linha 9: CRC não confere) — 22:00 05:00 (17)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lost markings go in as a fourth argument, each with the file line and reason its
        // review text names.
        const MonthPlan plan = PlanMonth(c.markings, 2026y / December, CardOptions{}, c.lost);
        std::vector<std::string> review;
        for (const PlannedDay* day : plan.review())
            review.push_back(day->reviewText());
        EXPECT_EQ(review, c.review);
        // An absence is only planned for a day with no markings of its own.
        for (const PlannedDay& day : plan.days)
            EXPECT_TRUE(day.plan != DayPlan::Absence || day.markings.empty()) << day.day;
        MonthCard card;
        FillCard(plan, card);
        // Every review day stays empty on the card, whatever its reason.
        for (const PlannedDay* day : plan.review())
            EXPECT_EQ(Row(card.days, day->day), kEmptyRow) << day->day;
    }
}

// Ordinary shifts reach a day of more than 16 markings: 06–12 and 13–20 with ten hours'
// rest join a week into one shift. The card keeps every marking of the day, in the form
// its own reader takes back; only what is shown on a screen is cut short.
TEST(MonthCard, AReviewDayOnTheCardKeepsEveryMarking)
{
    // Six days of four markings: 24 in all.
    std::vector<ClockMarking> markings;
    for (const char* day : {"2026-12-07", "2026-12-08", "2026-12-09", "2026-12-10", "2026-12-11", "2026-12-12"})
        for (const char* time : {"06:00", "12:00", "13:00", "20:00"})
            markings.push_back(M(std::string(day) + " " + time));
    SortMarkings(markings);
    const MonthPlan plan = PlanMonth(markings, 2026y / December, CardOptions{});
    ASSERT_FALSE(plan.review().empty());
    EXPECT_EQ(plan.review().front()->markings.size(), 24u);
    // The screen's list shows 16 markings, so 24 - 16 = 8 are left as "e mais 8".
    EXPECT_TRUE(plan.review().front()->markingsText().ends_with(" … e mais 8")) << "the screen's list is short";
    MonthCard card;
    FillCard(plan, card);
    ASSERT_EQ(card.reviewDays.size(), plan.review().size());
    for (std::size_t i = 0; i < card.reviewDays.size(); ++i) {
        const ReviewDay& day = card.reviewDays[i];
        // MarkingTimes reads the card's text back; an unreadable text gives no value and stops the
        // loop.
        const std::optional<std::vector<std::string>> times = MarkingTimes(day.markings);
        ASSERT_TRUE(times) << day.markings;
        EXPECT_EQ(times->size(), plan.review()[i]->markings.size()) << day.markings;
    }
    // Markings after the shift's first day carry their day, "(08)" to "(12)", so nothing is lost
    // in reading back.
    EXPECT_EQ(card.reviewDays.front().markings,
              "06:00 12:00 13:00 20:00 06:00 (08) 12:00 (08) 13:00 (08) 20:00 (08) 06:00 (09) 12:00 (09) 13:00 (09) "
              "20:00 (09) 06:00 (10) 12:00 (10) 13:00 (10) 20:00 (10) 06:00 (11) 12:00 (11) 13:00 (11) 20:00 (11) "
              "06:00 (12) 12:00 (12) 13:00 (12) 20:00 (12)");
}

TEST(MonthCard, AMarkingEveryMinuteStaysBounded)
{
    // 44 640 markings in one month: one shift, every day for review, each day's text
    // short.
    std::vector<ClockMarking> markings;
    // 31 days × 1440 minutes = 44 640 markings, from the first day's number.
    const std::int32_t first = DaysSinceEpoch(sys_days{2026y / December / 1});
    for (std::int32_t day = first; day < first + 31; ++day)
        for (std::int16_t minute = 0; minute < 1440; ++minute) {
            ClockMarking marking;
            marking.day = day;
            marking.minute = minute;
            markings.push_back(marking);
        }
    const MonthPlan plan = PlanMonth(markings, 2026y / December, CardOptions{});
    ASSERT_EQ(plan.review().size(), 31u);
    EXPECT_EQ(plan.days[0].markingsText().substr(0, 12), "00:00 00:01 ");
    // The list shows 16 markings, so 44 640 - 16 = 44 624 are summarized.
    EXPECT_TRUE(plan.days[0].markingsText().ends_with(" … e mais 44624")) << plan.days[0].markingsText();
    for (const PlannedDay& day : plan.days)
        EXPECT_LT(day.reviewText().size(), 400u) << day.day;
    MonthCard card;
    FillCard(plan, card);
    EXPECT_EQ(Row(card.days, 1), kEmptyRow);
}

TEST(MonthCard, SaysWhoseAndWhichMonthTheCardIs)
{
    // Two clocks' files joined: the worker's markings came from the second.
    AfdContents contents;
    contents.company = "Loja Centro";
    contents.clocks = {{Layout::Portaria1510, "11.222.333/0001-81", "Loja Centro", "REP1", 10},
                       {Layout::Portaria671, "12.ABC.345/01DE-35", "Loja Nova", "REP2", 4}};
    std::vector<ClockMarking> markings = Sorted({"2026-11-03 08:00", "2026-11-03 17:00"});
    for (ClockMarking& marking : markings)
        marking.clock = 1;
    WorkerSummary ana{12345678909, TaxId::Kind::Cpf, "Ana Lima", 2, 0, true};
    CardOptions options;
    // The extra holidays reach the card joined by a comma, "4,16".
    options.extraHolidays = {4, 16};

    FolhaFields folha;
    folha.divisor = "200";
    IdentifyCard(contents, ana, markings, 2026y / November, options, folha);
    EXPECT_EQ(folha.company, "Loja Nova");
    EXPECT_EQ(folha.cnpj, "12.ABC.345/01DE-35");
    EXPECT_EQ(folha.worker, "Ana Lima");
    EXPECT_EQ(folha.workerId, "123.456.789-09");
    EXPECT_EQ(folha.competencia, "11/2026");
    EXPECT_EQ(folha.holidays, "4,16");
    EXPECT_EQ(folha.divisor, "200") << "the payroll's parameters are the operator's";

    // A name the file does not give stays while the card is the same worker's; a file
    // without a header leaves the company and CNPJ typed.
    ana.name.clear();
    AfdContents headless;
    // One header with every field empty, so company and CNPJ are left as typed.
    headless.clocks = {{}};
    folha.company = "Digitada";
    folha.cnpj = "11222333000181";
    IdentifyCard(headless, ana, markings, 2026y / December, CardOptions{}, folha);
    EXPECT_EQ(folha.worker, "Ana Lima");
    EXPECT_EQ(folha.company, "Digitada");
    EXPECT_EQ(folha.cnpj, "11222333000181");
    EXPECT_EQ(folha.competencia, "12/2026");
    // December with default options has no extra holidays, so the field is cleared.
    EXPECT_EQ(folha.holidays, "");
    const WorkerSummary bento{1234567890, TaxId::Kind::Pis, "", 1, 0, true};
    // Another worker without a name clears the name instead of keeping Ana's; the PIS is formatted
    // for the card.
    IdentifyCard(headless, bento, markings, 2026y / December, CardOptions{}, folha);
    EXPECT_EQ(folha.worker, "") << "not another worker's name";
    EXPECT_EQ(folha.workerId, "012.34567.89-0");
}

TEST(MonthCard, KeepsTheClocksMarkingsWithTheirOriginAndThePreassignedBreak)
{
    // November 2026 under "08:00-17:48 P12:00-13:00" on working days: the 3rd punched
    // twice, the 4th four times on a REP-P, the night of the 5th three times.
    std::vector<ClockMarking> markings =
        Sorted({"2026-11-03 08:00 -0300", "2026-11-03 17:48 -0300", "2026-11-04 07:58", "2026-11-04 12:00",
                "2026-11-04 13:01", "2026-11-04 17:49", "2026-11-05 22:00", "2026-11-06 02:00", "2026-11-06 03:00"});
    for (std::size_t i = 0; i < markings.size(); ++i) {
        // The NSRs 11 to 19 follow the sorted order, as the original lines below show.
        markings[i].nsr = static_cast<std::uint32_t>(11 + i);
        // Only the 4th's markings are on the second clock, a REP-P.
        const bool repP = markings[i].date() == sys_days{2026y / November / 4};
        markings[i].clock = repP ? 1 : 0;
        markings[i].softwareClock = repP;
    }
    const std::vector<ClockHeader> clocks = {
        {Layout::Portaria1510, "11.222.333/0001-81", "Loja", "00004000400012345", 9},
        {Layout::Portaria671, "11.222.333/0001-81", "Loja", "99900000000000001 ", 4}};
    std::string problem;
    const std::optional<WeekSchedule> week = ParseWeekSchedule(
        "08:00-17:48 P12:00-13:00;08:00-17:48 P12:00-13:00;08:00-17:48 P12:00-13:00;08:00-17:48 P12:00-13:00;"
        "08:00-17:48 P12:00-13:00;Folga;DSR",
        problem);
    ASSERT_TRUE(week) << problem;
    const MonthCalendar november(2026y / November);

    // Every day counts as the worker's, so only the contract shapes the days.
    const MonthPlan plan = PlanPeriod(markings, november, WeeklyContract(*week, november),
                                      [](year_month_day) { return true; }, CardOptions{});
    MonthCard card;
    FillCard(plan, card, clocks);
    // The 3rd's two markings plus the pre-assigned break 12:00 to 13:00 make four times; 08:00 to
    // 17:48 less the hour's break is the 08:48:00 jornada.
    EXPECT_EQ(Row(card.days, 3), TypedRow("08:48:00", "08:00:00", "12:00:00", "13:00:00", "17:48:00"))
        << "calculated as any four-time day";
    EXPECT_EQ(Row(card.days, 4), TypedRow("08:48:00", "07:58:00", "12:00:00", "13:01:00", "17:49:00"));
    // Each line is day/month, time, E or S, then O with the NSR for an original or P, with no NSR,
    // for a pre-assigned marking; the 5th's night punches appear under 6/11 once.
    EXPECT_EQ(MarkingLines(card.markings),
              "3/11 08:00 E O 11\n"
              "3/11 12:00 S P\n"
              "3/11 13:00 E P\n"
              "3/11 17:48 S O 12\n"
              "4/11 07:58 E O 13\n"
              "4/11 12:00 S O 14\n"
              "4/11 13:01 E O 15\n"
              "4/11 17:49 S O 16\n"
              "5/11 22:00 E O 17\n"
              "6/11 02:00 E O 18\n"
              "6/11 03:00 S O 19\n")
        << "the review's punches drawn into the 5th's shift are kept once, on their own day";

    // The clock's number and zone travel with each original; the break's markings are
    // the program's and have neither clock nor NSR, only the day's zone.
    for (const CardMarking& marking : card.markings) {
        SCOPED_TRACE(MarkingLine(marking));
        const bool repP = marking.date == 2026y / November / 4;
        EXPECT_EQ(marking.softwareClock, repP);
        // Pre-assigned markings carry no clock id; originals carry their clock's id, trimmed.
        if (marking.origin == MarkingOrigin::Preassigned)
            EXPECT_EQ(marking.rep, "");
        else
            EXPECT_EQ(marking.rep, repP ? "99900000000000001" : "00004000400012345");
        // Only the 3rd's markings were given a zone, -0300 giving -180, and its break markings
        // share it.
        EXPECT_EQ(marking.zone, marking.date == 2026y / November / 3 ? std::optional<int>(-180) : std::nullopt);
    }
    // The 5th's three punches are the only odd day left on the card.
    EXPECT_EQ(DaysWithOddMarkings(card.markings), std::vector<year_month_day>{2026y / November / 5})
        << "the day left for review";

    // Without the contract the two-marking day is a plain one.
    const MonthPlan unknown = PlanMonth(markings, 2026y / November, CardOptions{});
    // With no contract there is no break: the 3rd (index 2) holds its two markings as one pair and
    // zeros.
    EXPECT_EQ(unknown.days[2].times, (std::array<std::string, 4>{"08:00:00", "17:48:00", "00:00:00", "00:00:00"}));
    // Filling the same card again replaces its markings: none is left that is not an original.
    FillCard(unknown, card, clocks);
    EXPECT_EQ(std::count_if(card.markings.begin(), card.markings.end(),
                            [](const CardMarking& m) { return m.origin != MarkingOrigin::Original; }),
              0);
}

// Where the import's jornadas come from: the contractual schedule first, the window's
// jornada when it is a real one, 08:48:00 otherwise; a marker never becomes every
// weekday's jornada.
TEST(MonthCard, OptionsStartFromThePageAndTheWindow)
{
    struct Case {
        const char* name;
        std::array<const char*, 7> schedule;
        const char* window;
        const char* weekday;
        const char* saturday;
    };
    // Schedule before window: 08:00-12:00 13:00-17:00 is 8 hours and Saturday 08:00-12:00 is 4;
    // with Monday off, Tuesday's 07:00-11:00 12:00-16:00 gives 8 hours; a blank, half-typed or
    // marker window falls back to 08:48:00.
    const Case cases[] = {
        {"nothing known", {}, "  :  :  ", "08:48:00", "00:00:05"},
        {"the window's jornada", {}, "08:00:00", "08:00:00", "00:00:05"},
        {"a Saturday marker in the window", {}, "00:00:05", "08:48:00", "00:00:05"},
        {"a Sunday marker in the window", {}, "00:00:01", "08:48:00", "00:00:05"},
        {"half typed", {}, "08:  :  ", "08:48:00", "00:00:05"},
        {"the schedule over the window",
         {"08:00-12:00 13:00-17:00", "", "", "", "", "08:00-12:00", "DSR"},
         "07:20:00",
         "08:00:00",
         "04:00:00"},
        {"Monday off: Tuesday's",
         {"Folga", "07:00-11:00 12:00-16:00", "", "", "", "Folga", ""},
         "",
         "08:00:00",
         "00:00:05"},
        {"a schedule that does not read", {"8 às 17", "", "", "", "", "", ""}, "07:20:00", "07:20:00", "00:00:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The week as the page reads it: a weekday that does not read leaves it empty.
        WeekSchedule week;
        for (std::size_t i = 0; i < 7; ++i) {
            std::string problem;
            // A null or empty day is left as the default, not parsed.
            if (c.schedule[i] && *c.schedule[i])
                week.days[i] = ParseDaySchedule(c.schedule[i], problem);
            // A day that does not read discards the whole week, so the window decides instead.
            if (!problem.empty()) {
                week = {};
                break;
            }
        }
        const CardOptions options = OptionsFromPage(week, std::vector<int>{}, c.window);
        EXPECT_EQ(options.weekdayJornada, c.weekday);
        EXPECT_EQ(options.saturdayJornada, c.saturday);
        // The rest day's jornada is the 100 % marker in every case.
        EXPECT_EQ(options.restDayJornada, "00:00:01");
    }
    EXPECT_EQ(OptionsFromPage({}, ParseDayList("4, 20"), "").extraHolidays, (std::vector<int>{4, 20}));
    // A list that does not read gives no extra holidays.
    EXPECT_TRUE(OptionsFromPage({}, ParseDayList("quatro"), "").extraHolidays.empty());

    EXPECT_EQ(MarkerOvertime("00:00:05"), "50 %");
    EXPECT_EQ(MarkerOvertime("00:00:01"), "100 %");
    // Only the two markers map to a rate; any other jornada gives an empty text.
    EXPECT_EQ(MarkerOvertime("08:48:00"), "");
}
