/*
 * Checks SumMonth, which adds up the day rows of a CardDays into MonthTotals and writes one salary
 * line per day into a values sheet made by NewValuesSheet. Each test fills day rows through
 * PutDay, calls SumMonth with a salary text, then compares the totals texts, the values-sheet
 * cells, or the error text that ErrorOf catches. Together the tests fix which rows count, how hour
 * texts of any length are read, and that a failing text stops the sum part-way. The last test
 * shows that a day kept as values sums to the same texts as a day read cell by cell;
 * ReformatSalary is checked on its own.
 */
#include "timecalc/Error.h"
#include "timecalc/HoursText.h"
#include "timecard/MonthTotals.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

#include <array>

using namespace quorrin;

namespace {

// A day row from the direct hours onward: Direta, Noturna, Diurna, Total, Extra50, Extra100, Ausente.
using Results = std::array<const char*, 7>;

// Writes the seven texts into consecutive columns starting at Direta, so the order of Results must
// follow the card's column order; columns before Direta are left as they were.
void PutDay(CardDays& card, int row, const Results& results)
{
    for (int i = 0; i < 7; ++i)
        card.setCell(row, Index(CardColumn::Direta) + i, results[static_cast<std::size_t>(i)]);
}

} // namespace

TEST(SumMonth, EmptyCardGivesZeroAndSalaryLines)
{
    // A default CardDays has no day with direct hours, so every total stays at the value of a
    // default MonthTotals.
    const CardDays card;
    CellGrid values = NewValuesSheet();
    EXPECT_EQ(SumMonth(card, "1500,00", values), MonthTotals{});
    // Every day row from 1 to 31 still gets its salary line when it has no hours: the description
    // in column 1, the salary text as given in column 3, and columns 2 and 4 blank.
    for (int row = 1; row <= 31; ++row) {
        EXPECT_EQ(values.cell(row, 1), "Salário");
        EXPECT_EQ(values.cell(row, 2), "");
        EXPECT_EQ(values.cell(row, 3), "1500,00");
        EXPECT_EQ(values.cell(row, 4), "");
    }
    EXPECT_EQ(values.cell(32, 1), ""); // the month has 31 days
    // Row 0 is the header row put there by NewValuesSheet, and SumMonth leaves it alone.
    EXPECT_EQ(values.cell(0, 1), "Descrição");
}

TEST(SumMonth, SumsCountingDays)
{
    CardDays card;
    // Days 1 to 3 have direct hours, so they count. Direct 7 + 9 + 10 = 26, night 8, day 9 + 10 =
    // 19, total 8 + 25:30 + 24 = 57:30, extra 50 % 1 + 1 = 2, extra 100 % 0:30 + 0:30 = 1, absence
    // 0:12.
    PutDay(card, 1, {"07:00:00", "08:00:00", "00:00:00", "08:00:00", "01:00:00", "00:30:00", "00:00:00"});
    PutDay(card, 2, {"09:00:00", "00:00:00", "09:00:00", "25:30:00", "01:00:00", "00:30:00", "00:12:00"});
    PutDay(card, 3, {"10:00:00", "00:00:00", "10:00:00", "24:00:00", "00:00:00", "00:00:00", "00:00:00"});
    // Left out: no direct hours, whatever the rest holds.
    PutDay(card, 4, {"  :  :  ", "xx", "xx", "xx", "xx", "xx", "xx"});
    // An empty direct-hours cell leaves the day out just as a blank mask does, so its 01:00:00
    // cells add nothing.
    PutDay(card, 5, {"", "01:00:00", "01:00:00", "01:00:00", "01:00:00", "01:00:00", "01:00:00"});
    CellGrid values = NewValuesSheet();
    const MonthTotals t = SumMonth(card, "0,00", values);
    EXPECT_EQ(t.directHours, "26:00:00");
    EXPECT_EQ(t.nightHours, "08:00:00");
    EXPECT_EQ(t.dayHours, "19:00:00");
    EXPECT_EQ(t.totalHours, "57:30:00");
    EXPECT_EQ(t.overtime50, "02:00:00");
    EXPECT_EQ(t.overtime100, "01:00:00");
    // The combined overtime is the sum of both overtime columns: 02:00:00 + 01:00:00.
    EXPECT_EQ(t.overtime, "03:00:00");
    EXPECT_EQ(t.absence, "00:12:00");
}

TEST(SumMonth, ShowsThreeHourDigits)
{
    CardDays card;
    // 22 days of 8 hours make 176 hours, so the hours part takes as many digits as it needs, not a
    // fixed two.
    for (int day = 1; day <= 22; ++day)
        PutDay(card, day, {"08:00:00", "00:00:00", "08:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00"});
    CellGrid values = NewValuesSheet();
    EXPECT_EQ(SumMonth(card, "0,00", values).totalHours, "176:00:00");
}

TEST(SumMonth, IgnoresRowsOutsideTheMonth)
{
    CardDays card;
    // Rows 0 and 32 lie outside days 1 to 31, so their full days add nothing.
    PutDay(card, 32, {"08:00:00", "00:00:00", "08:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00"});
    PutDay(card, 0, {"08:00:00", "00:00:00", "08:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00"});
    CellGrid values = NewValuesSheet();
    EXPECT_EQ(SumMonth(card, "0,00", values), MonthTotals{});
}

TEST(SumMonth, StopsAtTheFirstTextThatDoesNotRead)
{
    struct Case {
        const char* salary;
        Results day3;
        const char* error;
        int salaryLines; // values-sheet lines written before the stop
    };
    // The salary is read before any day, so an unreadable salary fails with no line written. In
    // every other case days 1 and 2 are empty rows that get their lines, and day 3, whose direct
    // hours read, fails on its bad cell before its own line is written.
    const Case cases[] = {
        {"abc",
         {"08:00:00", "00:00:00", "08:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00"},
         "'abc' is not a valid floating point value",
         0},
        {"0,00",
         {"08:00:00", "00:00:00", "08:00:00", "08:00:00", "00:00:00", "00:00:00", "  :  :  "},
         "'  :  :  ' is not a valid time",
         2},
        {"0,00",
         {"08:00:00", "00:00:00", "08:00:00", "  :  :  ", "00:00:00", "00:00:00", "00:00:00"},
         "'  ' is not a valid integer value",
         2},
        {"0,00",
         {"08:00:00", "00:00:00", "08:00:00", "", "00:00:00", "00:00:00", "00:00:00"},
         "'' is not a valid integer value",
         2},
        // Long durations read at full value only in the clock-text forms, with minutes
        // and seconds below 60.
        {"0,00",
         {"48:00:00", "00:00:00", "08:00:00", "25:60:00", "00:00:00", "00:00:00", "00:00:00"},
         "'25:60:00' is not a valid time",
         2},
        {"0,00",
         {"08:00:00", "00:00:00", "08:00:00", "08:00:00", "00:00:00", "00:00:00", "30:00:00 PM"},
         "'30:00:00 PM' is not a valid time",
         2},
        {"0,00",
         {"08:00:00", "24:00:0", "08:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00"},
         "'24:00:0' is not a valid time",
         2},
        {"0,00",
         {"-25:00:00", "00:00:00", "08:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00"},
         "'-25:00:00' is not a valid time",
         2},
        {"0,00",
         {"08:00:00", "00:00:00", "99999999999999999999:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00"},
         "'99999999999999999999:00:00' is not a valid time",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        CardDays card;
        PutDay(card, 3, c.day3);
        CellGrid values = NewValuesSheet();
        // ErrorOf returns the message of what SumMonth throws. The Total column reports a blank
        // part as an invalid integer ('  ' or ''), while the other columns report the whole text
        // as an invalid time.
        EXPECT_EQ(ErrorOf([&] { SumMonth(card, c.salary, values); }), c.error);
        // Rows up to salaryLines carry the salary line, and every later row stays blank because
        // the sum stopped.
        for (int row = 1; row <= 31; ++row)
            EXPECT_EQ(values.cell(row, 1), row <= c.salaryLines ? "Salário" : "") << c.error << " row " << row;
    }
}

TEST(SumMonth, ReadsEveryColumnAtFullValueFrom24Hours)
{
    // Day 1 holds an hour in the column, day 2 the long duration; every other cell is zero.
    const std::pair<const char*, const char*> durations[] = {
        {"24:00:00", "25:00:00"},
        {"24:00", "25:00:00"},
        {"25:30:00", "26:30:00"},
        {"47:59:59", "48:59:59"},
        {"48:00:00", "49:00:00"},
        {"49:00:15", "50:00:15"},
        {"100:00:00", "101:00:00"},
        {"0100:30:00", "101:30:00"},
        {"9999:59:59", "10000:59:59"},
        {"744:00:00", "745:00:00"},
        {"2147483648:00:00", "2147483649:00:00"},
    };
    // Pointers to members let one loop check each day column against the MonthTotals field it
    // feeds.
    const std::pair<CardColumn, std::string MonthTotals::*> columns[] = {
        {CardColumn::Direta, &MonthTotals::directHours}, {CardColumn::Noturna, &MonthTotals::nightHours},
        {CardColumn::Diurna, &MonthTotals::dayHours},    {CardColumn::Total, &MonthTotals::totalHours},
        {CardColumn::Extra50, &MonthTotals::overtime50}, {CardColumn::Extra100, &MonthTotals::overtime100},
        {CardColumn::Ausente, &MonthTotals::absence},
    };
    for (const auto& [column, field] : columns) {
        for (const auto& [text, expected] : durations) {
            CardDays card;
            // Both rows get zeros in every column first, so their direct hours read and both days
            // count.
            PutDay(card, 1, {"00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00"});
            PutDay(card, 2, {"00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00"});
            // Each duration is summed with day 1's 01:00:00 in the same column, so the expected
            // text is the duration plus one hour. '24:00' reads as 24 hours in hh:mm form,
            // '0100:30:00' loses its leading zero, and 2147483648 hours, past a 32-bit int, still
            // adds up to 2147483649:00:00.
            card.setCell(1, column, "01:00:00");
            card.setCell(2, column, text);
            CellGrid values = NewValuesSheet();
            const MonthTotals t = SumMonth(card, "0,00", values);
            EXPECT_EQ(t.*field, expected) << text << " in column " << Index(column);
            // Only the two overtime columns also feed the combined overtime, which then equals
            // that one column's sum.
            if (column == CardColumn::Extra50 || column == CardColumn::Extra100) {
                EXPECT_EQ(t.overtime, expected) << text << " in column " << Index(column);
            }
        }
    }
}

TEST(ReformatSalary, WritesTwoDecimals)
{
    // The result has a comma and exactly two decimals: surrounding spaces go, the sign stays, and
    // 1234,567 rounds to 1234,57.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0,00"}, {"1500", "1500,00"}, {"1234,567", "1234,57"}, {" 2,5 ", "2,50"}, {"-3", "-3,00"},
    };
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        std::string salary = typed;
        ReformatSalary(salary);
        EXPECT_EQ(salary, shown);
    }
    // A salary that does not read throws and leaves the string as typed.
    std::string salary = "abc";
    EXPECT_EQ(ErrorOf([&] { ReformatSalary(salary); }), "'abc' is not a valid floating point value");
    EXPECT_EQ(salary, "abc");
}

// A day recorded as the card writes its figures is summed from its values: the month
// comes out to the same texts as when every cell is read through its text, also past 24
// and 48 hours and over a month of sums.
TEST(SumMonth, ADaysValuesSumAsItsTextsDo)
{
    // These values cross 1 hour, 24 hours and 48 hours and reach 9999:59:59. Row r, column i takes
    // entry (7r + 3i) mod 13, so days and columns get varied values.
    const std::int64_t seconds[] = {0, 1, 5, 3599, 31680, 30600, 86399, 86400, 91800, 172800, 183845, 633600, 35999999};
    CardDays plain;
    CardDays asTexts;
    for (int row = kFirstDay; row <= kLastDay; ++row) {
        Results results;
        std::array<std::string, 7> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::int64_t s = seconds[(static_cast<std::size_t>(row) * 7 + i * 3) % std::size(seconds)];
            texts[i] = HoursText(i == 1 ? s % 36000 : s); // the night under ten hours
            results[i] = texts[i].c_str();
        }
        // plain gets the texts exactly as HoursText writes them.
        PutDay(plain, row, results);
        // The night with a blank hour tens, as a masked field writes it: the day keeps its
        // text, and the month reads the day cell by cell.
        texts[1] = " " + texts[1].substr(1);
        // results holds pointers into texts, so the pointer is taken again after texts[1] is
        // replaced.
        results[1] = texts[1].c_str();
        PutDay(asTexts, row, results);
        // Guards the premise of the test: with a blank tens digit the night cell is kept as text,
        // so asTexts takes the cell-by-cell path.
        ASSERT_TRUE(asTexts.day(row).keptText(CardColumn::Noturna)) << row;
    }
    CellGrid values = NewValuesSheet();
    // The same values sheet serves both sums; only the two MonthTotals are compared.
    EXPECT_EQ(SumMonth(plain, "0,00", values), SumMonth(asTexts, "0,00", values));
}
