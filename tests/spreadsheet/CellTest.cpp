/*
 * Checks how typed text becomes a cell, how number-format codes are sorted into dates, times and
 * other numbers, and how cell names convert to and from row and column numbers. Each test runs a
 * table of cases through the function under test, and each failure names the input that broke.
 */
#include "spreadsheet/Cell.h"
#include "spreadsheet/Sheet.h"

#include "timecalc/Error.h"

#include <gtest/gtest.h>

using namespace quorrin::spreadsheet;

TEST(TypedCell, StoresWhatASpreadsheetMakesOfTypedText)
{
    struct Case {
        const char* typed;
        CellKind kind;
        double number;
        const char* format;
    };
    // Times become fractions of a day: "8:30" is 8.5 / 24 ≈ 0.354. From 24 hours on, the format
    // turns to [h]:mm:ss so the hours are not wrapped, as in "176:00:00" = 176 / 24 ≈ 7.33 days. A
    // blank or partial time, minutes or seconds of 60, a five-digit hour and a decimal comma all
    // stay text.
    const Case cases[] = {
        {"", CellKind::Empty, 0, ""},
        {"31", CellKind::Number, 31, ""},
        {"007", CellKind::Number, 7, ""},
        {"-5", CellKind::Number, -5, ""},
        {"08:00:00", CellKind::Number, 1.0 / 3, "hh:mm:ss"},
        {" 8:00:00", CellKind::Number, 1.0 / 3, "hh:mm:ss"},
        {"8:30", CellKind::Number, 8.5 / 24, "hh:mm:ss"},
        {"23:59:59", CellKind::Number, 86399.0 / 86400, "hh:mm:ss"},
        {"24:00:00", CellKind::Number, 1, "[h]:mm:ss"},
        {"176:00:00", CellKind::Number, 176.0 / 24, "[h]:mm:ss"},
        {"  :  :  ", CellKind::Text, 0, ""},
        {"08:00:  ", CellKind::Text, 0, ""},
        {"08:60:00", CellKind::Text, 0, ""},
        {"08:00:60", CellKind::Text, 0, ""},
        {"10000:00:00", CellKind::Text, 0, ""},
        {"1,5", CellKind::Text, 0, ""},
        {"Saída", CellKind::Text, 0, ""},
        {"   ", CellKind::Text, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Cell cell = TypedCell(c.typed);
        EXPECT_EQ(cell.kind, c.kind) << '"' << c.typed << '"';
        EXPECT_DOUBLE_EQ(cell.number, c.number) << '"' << c.typed << '"';
        EXPECT_EQ(cell.numberFormat, c.format) << '"' << c.typed << '"';
        // A cell is a date or time exactly when it was given a number format.
        EXPECT_EQ(cell.dateTime, *c.format != '\0') << '"' << c.typed << '"';
        if (c.kind == CellKind::Text) {
            // Text keeps the typed string as it was, leading and trailing blanks included.
            EXPECT_EQ(cell.text, c.typed);
        }
    }
}

TEST(NumberFormat, TellsDatesAndTimesFromOtherNumbers)
{
    struct Case {
        const char* code;
        bool dateTime;
        bool date;
    };
    // A lone "mm" is a month, so a date, while next to ":ss" or inside brackets it is minutes.
    // Quoted or escaped letters and a bracketed colour do not count, and a bracketed locale prefix
    // does not hide the date after it.
    const Case cases[] = {
        {"", false, false},
        {"General", false, false},
        {"0.00", false, false},
        {"0.00E+00", false, false},
        {"#,##0.00 \"h\"", false, false},
        {"[Red]0.00", false, false},
        {"hh:mm:ss", true, false},
        {"[h]:mm:ss", true, false},
        {"[mm]:ss", true, false},
        {"mm:ss", true, false},
        {"h:mm AM/PM", true, false},
        {"dd/mm/yyyy", true, true},
        {"mmm-yy", true, true},
        {"mm", true, true},
        {"dd/mm/yyyy hh:mm", true, true},
        {"[$-416]dd/mm/yyyy", true, true},
        {"\\d0", false, false},
    };
    for (const Case& c : cases) {
        const FormatKind kind = ClassifyNumberFormat(c.code);
        EXPECT_EQ(kind.dateTime, c.dateTime) << c.code;
        EXPECT_EQ(kind.date, c.date) << c.code;
    }
}

TEST(CellName, GoesBothWaysAndRefusesWhatIsNoCell)
{
    // XFD1048576 is the largest name these cases reach. One step past it in rows or columns is
    // refused, and so are a zero or zero-padded row, a range and a reversed order.
    for (const auto& [name, row, column] :
         {std::tuple{"A1", 1, 1}, {"L34", 34, 12}, {"Z9", 9, 26}, {"AA10", 10, 27}, {"XFD1048576", 1048576, 16384}}) {
        EXPECT_EQ(CellName(row, column), name);
        EXPECT_EQ(ParseCellName(name), (CellAddress{row, column}));
    }
    for (const char* bad : {"", "A", "1", "A0", "A01", "XFE1", "A1048577", "A1:B2", "1A"})
        EXPECT_THROW(ParseCellName(bad), quorrin::Error) << bad;
}
