#include "timecalc/Error.h"
#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

using namespace quorrin;

namespace {

// A window in which the operator has typed and calculated a day.
FormState CalculatedDay(const char* dia)
{
    FormState f;
    f.dia = dia;
    f.day.jornada.set("08:00:00");
    f.day.e1.set("08:00:00");
    f.day.s1.set("12:00:00");
    f.day.e1a.set("13:00:00");
    f.day.s1a.set("18:00:00");
    CalculateDay(f.day);
    return f;
}

std::vector<std::string> Row(const FormState& f, int row)
{
    std::vector<std::string> cells;
    for (int c = 1; c <= 11; ++c)
        cells.push_back(f.card.cell(row, c));
    return cells;
}

const std::vector<std::string> kWorkedDay = {"08:00:00", "12:00:00", "13:00:00", "18:00:00", "09:00:00", "00:00:00",
                                             "09:00:00", "09:00:00", "01:00:00", "00:00:00", "00:00:00"};
const std::vector<std::string> kEmptyRow(11, "");

} // namespace

TEST(RecordDay, RecordsSumsClearsAndAdvances)
{
    FormState f = CalculatedDay("05");
    EXPECT_EQ(RecordDay(f), RecordResult::Recorded);
    EXPECT_EQ(Row(f, 5), kWorkedDay);
    EXPECT_EQ(f.totals.horasTotais, "09:00:00");
    EXPECT_EQ(f.totals.edtHE50, "01:00:00");
    EXPECT_EQ(f.dia, "06");
    EXPECT_EQ(f.day.jornada.text(), "08:00:00");
    for (const TimeField* field : {&f.day.e1, &f.day.s1, &f.day.e1a, &f.day.s1a, &f.day.ht1, &f.day.hnt1, &f.day.hn1,
                                   &f.day.hs1, &f.day.aus1, &f.day.he50, &f.day.he100})
        EXPECT_EQ(field->text(), "00:00:00");
    EXPECT_EQ(f.day.hr1, "00:00:00"); // the night panel is not cleared
}

TEST(RecordDay, SumsDaysOf24HoursOrMore)
{
    // A 24-hour shift, 06:00 to 18:00 and 18:00 to 06:00: 24 direct hours.
    FormState shift;
    shift.dia = "10";
    shift.day.jornada.set("08:00:00");
    shift.day.e1.set("06:00:00");
    shift.day.s1.set("18:00:00");
    shift.day.e1a.set("18:00:00");
    shift.day.s1a.set("06:00:00");
    ASSERT_EQ(CalculateDay(shift.day), DayResult::Calculated);
    EXPECT_EQ(RecordDay(shift), RecordResult::Recorded);
    EXPECT_EQ(
        shift.totals,
        (MonthTotals{"24:00:00", "08:00:00", "17:00:00", "25:00:00", "17:00:00", "17:00:00", "00:00:00", "00:00:00"}));

    // Two periods of 23 hours: the calculation stops on day hours of 44:00:00 it cannot
    // read back, and the operator records what the fields hold.
    FormState longDay;
    longDay.dia = "11";
    longDay.day.jornada.set("08:00:00");
    longDay.day.e1.set("00:00:00");
    longDay.day.s1.set("23:00:00");
    longDay.day.e1a.set("00:00:00");
    longDay.day.s1a.set("23:00:00");
    EXPECT_EQ(ErrorOf([&] { CalculateDay(longDay.day); }), "'44:00:00' is not a valid time");
    longDay.card = shift.card;
    EXPECT_EQ(RecordDay(longDay), RecordResult::Recorded);
    EXPECT_EQ(longDay.card.cell(11, CardColumn::Direta), "46:00:00");
    EXPECT_EQ(longDay.card.cell(11, CardColumn::Diurna), "44:00:00");
    EXPECT_EQ(
        longDay.totals,
        (MonthTotals{"70:00:00", "10:17:08", "61:00:00", "25:00:00", "17:00:00", "17:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(longDay.dia, "12");
}

TEST(RecordDay, RefusesDaysOutsideTheMonth)
{
    for (const char* dia : {"0", "00", "32", "-1", "40"}) {
        FormState f = CalculatedDay(dia);
        const FormState before = f;
        EXPECT_EQ(RecordDay(f), RecordResult::InvalidDay) << dia;
        EXPECT_EQ(f, before) << dia;
    }
    // Day 31 is recorded, and the day number moves on to 32, which is then refused.
    FormState f = CalculatedDay("31");
    EXPECT_EQ(RecordDay(f), RecordResult::Recorded);
    EXPECT_EQ(f.dia, "32");
    EXPECT_EQ(RecordDay(f), RecordResult::InvalidDay);
    EXPECT_EQ(Row(f, 32), kEmptyRow);
}

TEST(RecordDay, DayNumberThatIsNotAWholeNumberFailsBeforeWriting)
{
    for (const char* dia : {"", "abc", "5 "}) {
        FormState f = CalculatedDay(dia);
        const FormState before = f;
        EXPECT_EQ(ErrorOf<Error>([&] { RecordDay(f); }), "'" + std::string(dia) + "' is not a valid integer value");
        EXPECT_EQ(f, before);
    }
    EXPECT_TRUE(IsDayMissing(""));
    EXPECT_FALSE(IsDayMissing("01"));
}

TEST(RecordDay, FailingTotalsLeaveTheRowButNotTheRest)
{
    FormState f = CalculatedDay("07");
    f.salario = "abc";
    const DayFields typed = f.day;
    EXPECT_EQ(ErrorOf<Error>([&] { RecordDay(f); }), "'abc' is not a valid floating point value");
    EXPECT_EQ(Row(f, 7), kWorkedDay);
    EXPECT_EQ(f.day, typed);
    EXPECT_EQ(f.dia, "07");
    EXPECT_EQ(f.totals, MonthTotals{});
}

TEST(RecordDay, NinetyNineIsFollowedByOneHundred)
{
    FormState f;
    f.dia = "099";
    EXPECT_EQ(RecordDay(f), RecordResult::InvalidDay);
    f.dia = "9";
    EXPECT_EQ(RecordDay(f), RecordResult::Recorded);
    EXPECT_EQ(f.dia, "10");
}

TEST(LoadDay, PutsTheRowBackIntoTheDayFields)
{
    FormState f = CalculatedDay("03");
    RecordDay(f);
    f.day.jornada.set("07:20:00");
    LoadDay(f, 3);
    EXPECT_EQ(f.dia, "03");
    EXPECT_EQ(f.day.e1.text(), "08:00:00");
    EXPECT_EQ(f.day.s1a.text(), "18:00:00");
    EXPECT_EQ(f.day.jornada.text(), "07:20:00");
    EXPECT_EQ(f.day.ht1.text(), "00:00:00"); // the summary is not loaded

    LoadDay(f, 7); // a day never recorded leaves the fields blank
    EXPECT_EQ(f.dia, "07");
    for (const TimeField* field : {&f.day.e1, &f.day.s1, &f.day.e1a, &f.day.s1a})
        EXPECT_EQ(field->text(), "  :  :  ");
}

TEST(Shortcuts, CopyDays)
{
    FormState f = CalculatedDay("05");
    RecordDay(f);

    CopyToNextDay(f, 5);
    EXPECT_EQ(Row(f, 6), kWorkedDay);
    EXPECT_EQ(f.totals.horasDiretas, "18:00:00");

    CopyToNextDay(f, 7); // a day never recorded empties the next one
    EXPECT_EQ(Row(f, 8), kEmptyRow);

    CopyToRestOfMonth(f, 5);
    for (int day = 6; day <= 31; ++day)
        EXPECT_EQ(Row(f, day), kWorkedDay) << day;
    EXPECT_EQ(Row(f, 4), kEmptyRow);
    EXPECT_EQ(f.totals.horasDiretas, "243:00:00"); // 27 days of 9 hours

    // Day 31 has no next day: nothing is copied, the totals still run.
    f.totals = MonthTotals{};
    CopyToNextDay(f, 31);
    CopyToRestOfMonth(f, 31);
    EXPECT_EQ(Row(f, 32), kEmptyRow);
    EXPECT_EQ(f.totals.horasDiretas, "243:00:00");
}

TEST(Shortcuts, ZeroAbsenceAndRestDay)
{
    FormState f = CalculatedDay("05");
    RecordDay(f);
    f.day.jornada.set("08:48:00");

    ZeroDay(f, 5);
    EXPECT_EQ(Row(f, 5), kEmptyRow);
    EXPECT_EQ(f.totals.horasDiretas, "00:00:00");

    EXPECT_EQ(MarkAbsence(f, 6), ShortcutResult::Done);
    std::vector<std::string> absence(10, "00:00:00");
    absence.push_back("08:48:00");
    EXPECT_EQ(Row(f, 6), absence);
    EXPECT_EQ(f.totals.falta, "08:48:00");

    f.day.jornada.set("07:20:00");
    EXPECT_EQ(MarkRestDay(f, 7), ShortcutResult::Done);
    EXPECT_EQ(Row(f, 7),
              (std::vector<std::string>{"00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
                                        "07:20:00", "07:20:00", "00:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(f.totals.horasNormais, "07:20:00");
    EXPECT_EQ(f.totals.horasTotais, "07:20:00");
}

TEST(Shortcuts, AbsenceAndRestDayRefuseAMissingJornada)
{
    for (auto mark : {&MarkAbsence, &MarkRestDay}) {
        FormState f;
        f.salario = "abc"; // would fail if the totals ran
        const FormState before = f;
        EXPECT_EQ(mark(f, 4), ShortcutResult::InvalidJornada);
        EXPECT_EQ(f, before);
    }
}

TEST(Shortcuts, FailingTotalsKeepTheChangedRows)
{
    FormState f = CalculatedDay("05");
    RecordDay(f);
    const MonthTotals totals = f.totals;
    f.salario = "abc";
    EXPECT_EQ(ErrorOf<Error>([&] { CopyToNextDay(f, 5); }), "'abc' is not a valid floating point value");
    EXPECT_EQ(Row(f, 6), kWorkedDay);
    EXPECT_EQ(f.totals, totals);
}
