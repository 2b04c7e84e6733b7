/*
 * Checks the commands that write a month card's rows from the day being typed: RecordDay, LoadDay,
 * the copy, zero, absence and rest-day shortcuts, and how the clock's markings and review days are
 * handled. Each test builds a Typed, runs a command, and compares rows, totals, the entry and the
 * result. The order these tests fix is: refuse a bad day or jornada with nothing changed, write
 * the row, rerun the month totals, then clear the fields and move the day number on. A failure in
 * the totals keeps the written row but stops every later step.
 */
#include "timecalc/Error.h"
#include "timecard/DailyCalculation.h"
#include "timecard/MarkingTreatment.h"
#include "timecard/Recording.h"

#include "ErrorOf.h"
#include "MarkingText.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

using namespace quorrin;

namespace {

// A month's card and the day the operator is typing beside it.
struct Typed {
    MonthCard card;
    DayEntry entry;

    // Comparing the whole Typed lets a test check that a refused command left both the card and
    // the entry exactly as they were.
    bool operator==(const Typed&) const = default;
};

// A day typed and calculated, not yet recorded.
Typed CalculatedDay(const char* dayNumber)
{
    Typed f;
    f.entry.dayNumber = dayNumber;
    f.entry.fields.jornada.set("08:00:00");
    f.entry.fields.entry1.set("08:00:00");
    f.entry.fields.exit1.set("12:00:00");
    f.entry.fields.entry2.set("13:00:00");
    f.entry.fields.exit2.set("18:00:00");
    // The jornada is 8 h, worked 08 to 12 and 13 to 18. CalculateDay fills the summary fields with
    // 9 day hours, one of them at 50 %, so the entry is ready to record as kWorkedDay.
    CalculateDay(f.entry.fields);
    return f;
}

// Reads the row's eleven cells: the four times, then Direta, Noturna, Diurna, Total, Extra50,
// Extra100 and Ausente.
std::vector<std::string> Row(const MonthCard& card, int row)
{
    std::vector<std::string> cells;
    for (int c = 1; c <= 11; ++c)
        cells.push_back(card.days.cell(row, c));
    return cells;
}

// The row that CalculatedDay records: times 08, 12, 13 and 18; 9 h direct, no night hours, 9 h day
// and total, and 1 h at 50 %.
const std::vector<std::string> kWorkedDay = {"08:00:00", "12:00:00", "13:00:00", "18:00:00", "09:00:00", "00:00:00",
                                             "09:00:00", "09:00:00", "01:00:00", "00:00:00", "00:00:00"};
// The row of a day never recorded or a day cleared.
const std::vector<std::string> kEmptyRow(11, "");

} // namespace

TEST(RecordDay, RecordsSumsClearsAndAdvances)
{
    Typed f = CalculatedDay("05");
    EXPECT_EQ(RecordDay(f.card, f.entry), RecordResult::Recorded);
    EXPECT_EQ(Row(f.card, 5), kWorkedDay);
    EXPECT_EQ(f.card.totals.totalHours, "09:00:00");
    EXPECT_EQ(f.card.totals.overtime50, "01:00:00");
    // The day number moves on by one and keeps its two-digit form: '05' becomes '06'.
    EXPECT_EQ(f.entry.dayNumber, "06");
    // Only the jornada survives the clearing, so the next day is typed on the same jornada.
    EXPECT_EQ(f.entry.fields.jornada.text(), "08:00:00");
    for (const TimeField* field :
         {&f.entry.fields.entry1, &f.entry.fields.exit1, &f.entry.fields.entry2, &f.entry.fields.exit2,
          &f.entry.fields.directHours, &f.entry.fields.nightHours, &f.entry.fields.dayHours, &f.entry.fields.totalHours,
          &f.entry.fields.absence, &f.entry.fields.overtime50, &f.entry.fields.overtime100})
        EXPECT_EQ(field->text(), "00:00:00");
    EXPECT_EQ(f.entry.fields.nightOfPeriod1, "00:00:00"); // the night panel is not cleared
}

TEST(RecordDay, SumsDaysOf24HoursOrMore)
{
    // A 24-hour shift, 06:00 to 18:00 and 18:00 to 06:00: 24 direct hours.
    Typed shift;
    shift.entry.dayNumber = "10";
    shift.entry.fields.jornada.set("08:00:00");
    shift.entry.fields.entry1.set("06:00:00");
    shift.entry.fields.exit1.set("18:00:00");
    shift.entry.fields.entry2.set("18:00:00");
    // The second period ends at 06:00, before its 18:00 start, so it crosses midnight: 12 + 12 =
    // 24 direct hours.
    shift.entry.fields.exit2.set("06:00:00");
    ASSERT_EQ(CalculateDay(shift.entry.fields), DayResult::Calculated);
    EXPECT_EQ(RecordDay(shift.card, shift.entry), RecordResult::Recorded);
    // The 24-hour day goes into the totals in full rather than wrapping at 24 hours.
    EXPECT_EQ(
        shift.card.totals,
        (MonthTotals{"24:00:00", "08:00:00", "17:00:00", "25:00:00", "17:00:00", "17:00:00", "00:00:00", "00:00:00"}));

    // Two periods of 23 hours: the calculation stops on day hours of 44:00:00 it cannot
    // read back, and the operator records what the fields hold.
    Typed longDay;
    longDay.entry.dayNumber = "11";
    longDay.entry.fields.jornada.set("08:00:00");
    longDay.entry.fields.entry1.set("00:00:00");
    longDay.entry.fields.exit1.set("23:00:00");
    longDay.entry.fields.entry2.set("00:00:00");
    longDay.entry.fields.exit2.set("23:00:00");
    // The fields keep what was filled before the throw. RecordDay writes them without
    // recalculating, so day 11 holds 23 + 23 = 46 direct hours.
    EXPECT_EQ(ErrorOf([&] { CalculateDay(longDay.entry.fields); }), "'44:00:00' is not a valid time");
    // Starting from day 10's card, the totals add day 11 to it: direct 24 + 46 = 70 and day hours
    // 17 + 44 = 61.
    longDay.card.days = shift.card.days;
    EXPECT_EQ(RecordDay(longDay.card, longDay.entry), RecordResult::Recorded);
    EXPECT_EQ(longDay.card.days.cell(11, CardColumn::Direta), "46:00:00");
    EXPECT_EQ(longDay.card.days.cell(11, CardColumn::Diurna), "44:00:00");
    EXPECT_EQ(
        longDay.card.totals,
        (MonthTotals{"70:00:00", "10:17:08", "61:00:00", "25:00:00", "17:00:00", "17:00:00", "00:00:00", "00:00:00"}));
    // The day number still moves on after a day whose calculation failed.
    EXPECT_EQ(longDay.entry.dayNumber, "12");
}

TEST(RecordDay, RefusesDaysOutsideTheMonth)
{
    // These day numbers read as whole numbers but fall outside 1 to 31, so the result is
    // InvalidDay, not an exception, and nothing changes; '00' reads as 0.
    for (const char* dia : {"0", "00", "32", "-1", "40"}) {
        Typed f = CalculatedDay(dia);
        const Typed before = f;
        EXPECT_EQ(RecordDay(f.card, f.entry), RecordResult::InvalidDay) << dia;
        EXPECT_EQ(f, before) << dia;
    }
    // Day 31 is recorded, and the day number moves on to 32, which is then refused.
    Typed f = CalculatedDay("31");
    EXPECT_EQ(RecordDay(f.card, f.entry), RecordResult::Recorded);
    // The day number may step past the month, and the next Gravar refuses it without writing row
    // 32.
    EXPECT_EQ(f.entry.dayNumber, "32");
    EXPECT_EQ(RecordDay(f.card, f.entry), RecordResult::InvalidDay);
    EXPECT_EQ(Row(f.card, 32), kEmptyRow);
}

TEST(RecordDay, DayNumberThatIsNotAWholeNumberFailsBeforeWriting)
{
    // Text that is not a whole number, trailing space included, throws the integer error before
    // any row is written.
    for (const char* dia : {"", "abc", "5 "}) {
        Typed f = CalculatedDay(dia);
        const Typed before = f;
        EXPECT_EQ(ErrorOf<Error>([&] { RecordDay(f.card, f.entry); }),
                  "'" + std::string(dia) + "' is not a valid integer value");
        EXPECT_EQ(f, before);
    }
    // IsDayMissing tells an empty day number from a typed one.
    EXPECT_TRUE(IsDayMissing(""));
    EXPECT_FALSE(IsDayMissing("01"));
}

TEST(RecordDay, FailingTotalsLeaveTheRowButNotTheRest)
{
    Typed f = CalculatedDay("07");
    // A salary that does not read makes the month totals throw, after the row is already written.
    f.card.salary = "abc";
    const DayFields typed = f.entry.fields;
    EXPECT_EQ(ErrorOf<Error>([&] { RecordDay(f.card, f.entry); }), "'abc' is not a valid floating point value");
    EXPECT_EQ(Row(f.card, 7), kWorkedDay);
    // The throw comes before the fields are cleared and the day moves on, so the operator's typing
    // survives.
    EXPECT_EQ(f.entry.fields, typed);
    EXPECT_EQ(f.entry.dayNumber, "07");
    // The totals keep their earlier value; none is left half updated.
    EXPECT_EQ(f.card.totals, MonthTotals{});
}

TEST(RecordDay, NinetyNineIsFollowedByOneHundred)
{
    Typed f;
    // '099' reads as 99, so it is refused as a day rather than as an unreadable number.
    f.entry.dayNumber = "099";
    EXPECT_EQ(RecordDay(f.card, f.entry), RecordResult::InvalidDay);
    f.entry.dayNumber = "9";
    // Default fields record too, and '9' moves on to '10'.
    EXPECT_EQ(RecordDay(f.card, f.entry), RecordResult::Recorded);
    EXPECT_EQ(f.entry.dayNumber, "10");
}

TEST(LoadDay, PutsTheRowBackIntoTheDayFields)
{
    Typed f = CalculatedDay("03");
    RecordDay(f.card, f.entry);
    // Changed after recording, to show that LoadDay keeps the typed jornada rather than taking one
    // from the row.
    f.entry.fields.jornada.set("07:20:00");
    LoadDay(f.card, 3, f.entry);
    EXPECT_EQ(f.entry.dayNumber, "03");
    EXPECT_EQ(f.entry.fields.entry1.text(), "08:00:00");
    EXPECT_EQ(f.entry.fields.exit2.text(), "18:00:00");
    EXPECT_EQ(f.entry.fields.jornada.text(), "07:20:00");
    EXPECT_EQ(f.entry.fields.directHours.text(), "00:00:00"); // the summary is not loaded

    LoadDay(f.card, 7, f.entry); // a day never recorded leaves the fields blank
    EXPECT_EQ(f.entry.dayNumber, "07");
    // Blank fields show the empty mask '  :  :  ', not zeros.
    for (const TimeField* field :
         {&f.entry.fields.entry1, &f.entry.fields.exit1, &f.entry.fields.entry2, &f.entry.fields.exit2})
        EXPECT_EQ(field->text(), "  :  :  ");
}

TEST(Shortcuts, CopyDays)
{
    Typed f = CalculatedDay("05");
    RecordDay(f.card, f.entry);

    // Copying reruns the totals: two days of 9 hours make 18.
    CopyToNextDay(f.card, 5);
    EXPECT_EQ(Row(f.card, 6), kWorkedDay);
    EXPECT_EQ(f.card.totals.directHours, "18:00:00");

    CopyToNextDay(f.card, 7); // a day never recorded empties the next one
    EXPECT_EQ(Row(f.card, 8), kEmptyRow);

    // Rows 6 to 31 receive day 5's row, and rows before the source are untouched.
    CopyToRestOfMonth(f.card, 5);
    for (int day = 6; day <= 31; ++day)
        EXPECT_EQ(Row(f.card, day), kWorkedDay) << day;
    EXPECT_EQ(Row(f.card, 4), kEmptyRow);
    EXPECT_EQ(f.card.totals.directHours, "243:00:00"); // 27 days of 9 hours

    // Day 31 has no next day: nothing is copied, the totals still run.
    f.card.totals = MonthTotals{};
    CopyToNextDay(f.card, 31);
    CopyToRestOfMonth(f.card, 31);
    EXPECT_EQ(Row(f.card, 32), kEmptyRow);
    EXPECT_EQ(f.card.totals.directHours, "243:00:00");
}

TEST(Shortcuts, ZeroAbsenceAndRestDay)
{
    Typed f = CalculatedDay("05");
    RecordDay(f.card, f.entry);
    f.entry.fields.jornada.set("08:48:00");

    // ZeroDay empties the row instead of writing zeros, and reruns the totals.
    ZeroDay(f.card, 5);
    EXPECT_EQ(Row(f.card, 5), kEmptyRow);
    EXPECT_EQ(f.card.totals.directHours, "00:00:00");

    // MarkAbsence writes zeros in the ten other columns and the jornada as the absence.
    EXPECT_EQ(MarkAbsence(f.card, f.entry.fields.jornada.text(), 6), ShortcutResult::Done);
    std::vector<std::string> absence(10, "00:00:00");
    absence.push_back("08:48:00");
    EXPECT_EQ(Row(f.card, 6), absence);
    EXPECT_EQ(f.card.totals.absence, "08:48:00");

    f.entry.fields.jornada.set("07:20:00");
    // MarkRestDay puts the jornada in Diurna and Total with zeros elsewhere, so the rest day
    // counts as day hours.
    EXPECT_EQ(MarkRestDay(f.card, f.entry.fields.jornada.text(), 7), ShortcutResult::Done);
    EXPECT_EQ(Row(f.card, 7),
              (std::vector<std::string>{"00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
                                        "07:20:00", "07:20:00", "00:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(f.card.totals.dayHours, "07:20:00");
    EXPECT_EQ(f.card.totals.totalHours, "07:20:00");
}

TEST(Shortcuts, AbsenceAndRestDayRefuseAMissingJornada)
{
    // Both shortcuts take the jornada text first, and the default entry's jornada is blank.
    for (auto mark : {&MarkAbsence, &MarkRestDay}) {
        Typed f;
        f.card.salary = "abc"; // would fail if the totals ran
        const Typed before = f;
        // InvalidJornada comes back before the totals run, so the unreadable salary never throws
        // and card and entry stay as they were.
        EXPECT_EQ(mark(f.card, f.entry.fields.jornada.text(), 4), ShortcutResult::InvalidJornada);
        EXPECT_EQ(f, before);
    }
}

TEST(Shortcuts, FailingTotalsKeepTheChangedRows)
{
    Typed f = CalculatedDay("05");
    RecordDay(f.card, f.entry);
    const MonthTotals totals = f.card.totals;
    // Set after the first record, so only the shortcut's totals fail.
    f.card.salary = "abc";
    EXPECT_EQ(ErrorOf<Error>([&] { CopyToNextDay(f.card, 5); }), "'abc' is not a valid floating point value");
    // The copy is written before the totals throw, and it stays; the totals keep their earlier
    // values.
    EXPECT_EQ(Row(f.card, 6), kWorkedDay);
    EXPECT_EQ(f.card.totals, totals);
}

TEST(RecordDay, ADayOfTheClocksMarkingsIsTreatedOnlyWithAMotivo)
{
    // The 3rd was punched 08:00 12:00 13:00 17:40; the 4th was not punched at all.
    using namespace std::chrono;
    const year_month_day third = 2026y / June / 3;
    std::vector<CardMarking> clock;
    std::uint32_t nsr = 1;
    for (const int minute : {8 * 60, 12 * 60, 13 * 60, 17 * 60 + 40}) {
        // MarkingAt takes minutes since the epoch: days since 1970 × 1440 plus the minute of the
        // day.
        CardMarking marking = MarkingAt(sys_days{third}.time_since_epoch().count() * 1440 + minute, third);
        // nsr numbers the markings 1 to 4 in the order they were punched.
        marking.nsr = nsr++;
        clock.push_back(marking);
    }
    TypeEntriesAndExits(clock, third);

    struct Case {
        const char* name;
        const char* dayNumber;
        const char* motivo;
        RecordResult result;
        std::string markings; // after recording
    };
    // The marking lines as punched, which are expected wherever the markings stay unchanged.
    const std::string asPunched = MarkingLines(clock);
    // CalculatedDay types exit2 as 18:00 while the clock shows 17:40; the first case types 17:40,
    // so the day matches the clock. With a motivo, the 17:40 marking is kept with a changed flag
    // and the motivo, and an 18:00 marking is added. The motivo loses its outer spaces.
    const Case cases[] = {
        {"the clock's times need no motivo", "03", "", RecordResult::Recorded, ""},
        {"other times wait for one", "03", "", RecordResult::MotivoNeeded, asPunched},
        {"given, the original is disregarded and the time included", "03", "  saiu às 18:00, relógio sem energia ",
         RecordResult::Recorded,
         "3/6 08:00 E O 1\n3/6 12:00 S O 2\n3/6 13:00 E O 3\n3/6 17:40 D O 4 (saiu às 18:00, relógio sem energia)\n"
         "3/6 18:00 S I (saiu às 18:00, relógio sem energia)\n"},
        {"too long a motivo is refused", "03", nullptr, RecordResult::MotivoTooLong, asPunched},
        {"a day without the clock's markings is typed as ever", "04", "", RecordResult::Recorded, asPunched},
    };
    // One character over the limit, used by the case whose motivo is null.
    const std::string tooLong(kMaxMotivoCharacters + 1, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Typed f = CalculatedDay(c.dayNumber);
        f.card.markings = clock;
        // Only the first case types the clock's own exit time.
        if (std::string_view(c.name).starts_with("the clock's"))
            f.entry.fields.exit2.set("17:40:00");
        const Typed before = f;
        // An empty motivo counts as none given.
        EXPECT_EQ(RecordDay(f.card, f.entry, c.motivo ? c.motivo : tooLong), c.result);
        if (c.result == RecordResult::Recorded) {
            // An empty expectation stands for the markings left as punched.
            EXPECT_EQ(MarkingLines(f.card.markings), c.markings.empty() ? asPunched : c.markings);
            EXPECT_NE(f.card.days, before.card.days);
        } else {
            EXPECT_EQ(f, before) << "nothing written, the day still typed";
        }
    }
}

// The days the clock's markings left open leave the list when the operator decides
// them, by whatever command writes their row; a refused command decides nothing.
TEST(ReviewDays, LeaveTheListWhenTheirRowIsWritten)
{
    // Review days 4, 5 and 9 are open, and each command should drop exactly the rows it writes.
    const std::vector<ReviewDay> open = {{4, "07:58 12:00 13:01", "3 marcações, número ímpar"},
                                         {5, "22:00 02:00 (06) 03:00 (06)", "3 marcações, número ímpar"},
                                         {9, "07:00 11:00 22:00 23:30", "2 turnos no mesmo dia"}};
    struct Case {
        const char* name;
        std::function<void(Typed&)> command;
        std::vector<int> left;
    };
    // Gravar writes day 05. CopyToNextDay(4) writes row 5, not row 4, and CopyToRestOfMonth(6)
    // writes rows 7 to 31, which takes 9. LoadDay and the refused commands write nothing, so the
    // list stays whole.
    const Case cases[] = {
        {"Gravar", [](Typed& f) { RecordDay(f.card, f.entry); }, {4, 9}},
        {"Gravar, dia 32 recusado",
         [](Typed& f) {
             f.entry.dayNumber = "32";
             RecordDay(f.card, f.entry);
         },
         {4, 5, 9}},
        {"Zerar DIA", [](Typed& f) { ZeroDay(f.card, 9); }, {4, 5}},
        {"Faltou dia inteiro", [](Typed& f) { MarkAbsence(f.card, "08:48:00", 4); }, {5, 9}},
        {"Faltou dia inteiro sem jornada", [](Typed& f) { MarkAbsence(f.card, "  :  :  ", 4); }, {4, 5, 9}},
        {"DSR", [](Typed& f) { MarkRestDay(f.card, "08:48:00", 5); }, {4, 9}},
        {"Copiar para o dia seguinte", [](Typed& f) { CopyToNextDay(f.card, 4); }, {4, 9}},
        {"Copiar para o restante do mês", [](Typed& f) { CopyToRestOfMonth(f.card, 6); }, {4, 5}},
        {"Duplo clique", [](Typed& f) { LoadDay(f.card, 4, f.entry); }, {4, 5, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Typed f = CalculatedDay("05");
        // Every case starts from the same three open days.
        f.card.reviewDays = open;
        c.command(f);
        std::vector<int> left;
        for (const ReviewDay& day : f.card.reviewDays)
            left.push_back(day.row);
        EXPECT_EQ(left, c.left);
    }
}

TEST(ReviewDays, LoadTheirMarkingsIntoTheDayBeingTyped)
{
    struct Case {
        const char* markings;
        std::array<const char*, 4> fields; // E1, S1, E1a, S1a
    };
    // The times fill entry1, exit1, entry2 and exit2 in order, and a '(06)' tag after a time is
    // skipped. Fields left over stay blank, and a fifth time is not loaded.
    const Case cases[] = {
        {"07:58", {"07:58:00", "  :  :  ", "  :  :  ", "  :  :  "}},
        {"07:58 12:00 13:01", {"07:58:00", "12:00:00", "13:01:00", "  :  :  "}},
        {"22:00 02:00 (06) 03:00 (06)", {"22:00:00", "02:00:00", "03:00:00", "  :  :  "}},
        {"07:00 11:00 12:00 16:00 22:00", {"07:00:00", "11:00:00", "12:00:00", "16:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markings);
        Typed f = CalculatedDay("05");
        // The review day's row, 12, becomes the day number.
        LoadReviewDay({12, c.markings, "motivo"}, f.entry);
        EXPECT_EQ(f.entry.dayNumber, "12");
        const std::array<std::string, 4> loaded = {f.entry.fields.entry1.text(), f.entry.fields.exit1.text(),
                                                   f.entry.fields.entry2.text(), f.entry.fields.exit2.text()};
        EXPECT_EQ(loaded, (std::array<std::string, 4>{c.fields[0], c.fields[1], c.fields[2], c.fields[3]}));
        EXPECT_EQ(f.entry.fields.jornada.text(), "08:00:00") << "the jornada stays as typed";
    }
}

TEST(ReviewDays, MarkingTimesReadOnlyWhatTheClockRecords)
{
    // MarkingTimes reads hh:mm times separated by spaces, with two-digit hours below 24 and
    // minutes below 60. Each time may carry one parenthesized tag, and a tag of 32 fails. Empty
    // text gives an empty list, and any failure gives no value.
    const std::pair<const char*, std::optional<std::vector<std::string>>> cases[] = {
        {"", std::vector<std::string>{}},
        {"07:58 12:00", std::vector<std::string>{"07:58:00", "12:00:00"}},
        {"23:59 00:00 (01)", std::vector<std::string>{"23:59:00", "00:00:00"}},
        {"  07:58   12:00 ", std::vector<std::string>{"07:58:00", "12:00:00"}},
        {"24:00", std::nullopt},
        {"07:60", std::nullopt},
        {"7:58", std::nullopt},
        {"07:58:00", std::nullopt},
        {"(06)", std::nullopt},
        {"07:58 (06) (06)", std::nullopt},
        {"07:58 (32)", std::nullopt},
        {"07:58,12:00", std::nullopt},
    };
    for (const auto& [text, times] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MarkingTimes(text), times);
    }
}

namespace {

// A card of the competência, its period from `firstDay`.
Typed CalculatedDayOf(const char* dayNumber, const char* competencia, int firstDay = 1)
{
    // Sets the competência and the period's first day on a calculated day's card.
    Typed f = CalculatedDay(dayNumber);
    f.card.folha.competencia = competencia;
    f.card.folha.firstDay = firstDay;
    return f;
}

} // namespace

TEST(DaysTheMonthHasNot, AreToldByTheMonthTheyWouldFallIn)
{
    struct Case {
        const char* competencia;
        int firstDay;
        int row;
        const char* message; // empty: a day of the period
    };
    // With firstDay 21, days from the 21st belong to the month before the competência. Rows 29 and
    // 31 of 03/2027 fall in February 2027, which has 28 days, while row 20 is March's. February
    // 2028 has 29 days.
    const Case cases[] = {
        {"06/2026", 1, 31, "Junho de 2026 tem 30 dias."},
        {"06/2026", 1, 30, ""},
        {"07/2026", 1, 31, ""},
        {"02/2027", 1, 29, "Fevereiro de 2027 tem 28 dias."},
        {"02/2027", 1, 30, "Fevereiro de 2027 tem 28 dias."},
        {"02/2027", 1, 31, "Fevereiro de 2027 tem 28 dias."},
        {"02/2027", 1, 28, ""},
        {"02/2028", 1, 29, ""},
        {"02/2028", 1, 30, "Fevereiro de 2028 tem 29 dias."},
        // A period from the 21st: its days from the 21st are the month before's.
        {"03/2027", 21, 29, "Fevereiro de 2027 tem 28 dias."},
        {"03/2027", 21, 31, "Fevereiro de 2027 tem 28 dias."},
        {"03/2027", 21, 20, ""},
        {"07/2026", 21, 31, "Junho de 2026 tem 30 dias."},
        {"08/2026", 21, 31, ""},
        // Without a competência that reads, every row from 1 to 31 is a day.
        {"", 1, 31, ""},
        {"13/2026", 1, 31, ""},
        {"06/2026", 1, 0, ""},
        {"06/2026", 1, 32, ""},
    };
    for (const Case& c : cases) {
        MonthCard card;
        card.folha.competencia = c.competencia;
        card.folha.firstDay = c.firstDay;
        // An empty message means the row is a day of the period; rows 0 and 32 lie outside the
        // card and get none.
        EXPECT_EQ(MissingDayMessage(card, c.row), c.message) << c.competencia << " from " << c.firstDay << ", row " << c.row;
    }
}

TEST(DaysTheMonthHasNot, GravarRefusesThemWritingNothing)
{
    // Each pair is a day the month lacks, so the result is MissingDay and nothing is written.
    for (const auto& [dia, competencia] : {std::pair{"31", "06/2026"}, std::pair{"29", "02/2027"},
                                           std::pair{"30", "02/2027"}, std::pair{"31", "02/2027"}}) {
        Typed f = CalculatedDayOf(dia, competencia);
        const Typed before = f;
        EXPECT_EQ(RecordDay(f.card, f.entry), RecordResult::MissingDay) << dia << ' ' << competencia;
        EXPECT_EQ(f, before) << dia << ' ' << competencia;
    }
    // The last day of the month records and moves on to a day number "Gravar" refuses.
    Typed june = CalculatedDayOf("30", "06/2026");
    EXPECT_EQ(RecordDay(june.card, june.entry), RecordResult::Recorded);
    // 30 moves on to 31, which Gravar then refuses in June.
    EXPECT_EQ(june.entry.dayNumber, "31");
    EXPECT_EQ(RecordDay(june.card, june.entry), RecordResult::MissingDay);
    EXPECT_EQ(Row(june.card, 31), kEmptyRow);

    // Without a competência, day 31 is a day as it always was.
    Typed unknown = CalculatedDay("31");
    // Without a competência nothing tells which days the month has, so day 31 records.
    EXPECT_EQ(RecordDay(unknown.card, unknown.entry), RecordResult::Recorded);
    EXPECT_EQ(Row(unknown.card, 31), kWorkedDay);
}

TEST(DaysTheMonthHasNot, ShortcutsRefuseThemAndTheRestOfTheMonthEndsOnItsLastDay)
{
    Typed f = CalculatedDayOf("28", "02/2027");
    ASSERT_EQ(RecordDay(f.card, f.entry), RecordResult::Recorded);
    f.entry.fields.jornada.set("08:48:00");
    const Typed before = f;
    // The four shortcuts share one signature here, so one loop checks each of them at rows 29 to
    // 31.
    const std::function<ShortcutResult(MonthCard&, int)> shortcuts[] = {
        [&](MonthCard& card, int row) { return MarkAbsence(card, f.entry.fields.jornada.text(), row); },
        [&](MonthCard& card, int row) { return MarkRestDay(card, f.entry.fields.jornada.text(), row); },
        CopyToNextDay,
        CopyToRestOfMonth,
    };
    for (const auto& shortcut : shortcuts)
        for (const int row : {29, 30, 31}) {
            EXPECT_EQ(shortcut(f.card, row), ShortcutResult::MissingDay) << row;
            EXPECT_EQ(f, before) << row;
        }

    // From the last day, nothing goes into the days after it.
    EXPECT_EQ(CopyToNextDay(f.card, 28), ShortcutResult::Done);
    EXPECT_EQ(CopyToRestOfMonth(f.card, 28), ShortcutResult::Done);
    // Copying the empty day 26 also empties day 28, the row recorded above, and the copy stops at
    // the month's last day.
    EXPECT_EQ(CopyToRestOfMonth(f.card, 26), ShortcutResult::Done);
    for (int row = 27; row <= 28; ++row)
        EXPECT_EQ(Row(f.card, row), kEmptyRow) << row; // day 26 was empty
    for (int row = 29; row <= 31; ++row)
        EXPECT_EQ(Row(f.card, row), kEmptyRow) << row;

    Typed june = CalculatedDayOf("29", "06/2026");
    ASSERT_EQ(RecordDay(june.card, june.entry), RecordResult::Recorded);
    // From day 29 the rest of June is only row 30, so row 31 stays empty and the totals count two
    // days of 9 hours.
    EXPECT_EQ(CopyToRestOfMonth(june.card, 29), ShortcutResult::Done);
    EXPECT_EQ(Row(june.card, 30), kWorkedDay);
    EXPECT_EQ(Row(june.card, 31), kEmptyRow);
    EXPECT_EQ(june.card.totals.directHours, "18:00:00");
}

// A card written elsewhere with day 31 of June filled keeps the row as the file holds
// it, but the month totals pass it by and the operator is told; "Zerar DIA" clears it.
TEST(DaysTheMonthHasNot, AFilledOneStaysOutOfTheTotalsWithANotice)
{
    Typed f = CalculatedDay("30");
    ASSERT_EQ(RecordDay(f.card, f.entry), RecordResult::Recorded);
    // Fills row 31 while no competência is set, as a card written elsewhere might hold it.
    CopyToNextDay(f.card, 30);
    ASSERT_EQ(f.card.totals.directHours, "18:00:00"); // no competência: day 31 counts
    EXPECT_TRUE(MissingDayNotices(f.card).empty());

    f.card.folha.competencia = "06/2026";
    // RunMonthTotals reruns the totals on their own. With June set, row 31 is passed over, though
    // its cells stay as they are.
    RunMonthTotals(f.card);
    EXPECT_EQ(f.card.totals.directHours, "09:00:00");
    EXPECT_EQ(f.card.totals.overtime50, "01:00:00");
    EXPECT_EQ(Row(f.card, 31), kWorkedDay);
    EXPECT_EQ(MissingDayNotices(f.card),
              std::vector<std::string>{"O dia 31 está preenchido, mas Junho de 2026 tem 30 dias: fica fora dos totais."});

    // Zeros, as an exported card's empty days read back, are no day filled.
    for (const CardColumn column : kDayColumns)
        f.card.days.setCell(31, column, "00:00:00");
    EXPECT_TRUE(MissingDayNotices(f.card).empty());

    // Row 29 is empty, so this empties row 30 and reruns the totals.
    CopyToNextDay(f.card, 29);
    f.card.days.setCell(31, CardColumn::Direta, "09:00:00");
    // ZeroDay accepts row 31 although June lacks it, so a filled missing day can be cleared.
    ZeroDay(f.card, 31);
    EXPECT_EQ(Row(f.card, 31), kEmptyRow);
    EXPECT_TRUE(MissingDayNotices(f.card).empty());
}
