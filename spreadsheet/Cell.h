#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrin::spreadsheet {

enum class CellKind {
    Empty,
    Number, // number; a date or time is a number too, flagged by `dateTime`
    Text,
    Boolean, // `number` is 1 for true, 0 for false
    Error, // `text` holds the error code as the file stores it ("#DIV/0!")
};

// What one cell holds and how it is shown. Written cells carry the number format
// they get in the file; read cells carry the format found there (empty when the
// file names none) and, for numbers, whether that format shows a date or a time.
struct Cell {
    CellKind kind = CellKind::Empty;
    double number = 0;
    std::string text;
    std::string numberFormat;
    // The number is a date or time: a fraction of a day, whole days counted from
    // 30/12/1899 whatever date system the file itself uses.
    bool dateTime = false;
    bool bold = false;
    // A formula whose file keeps no calculated result (as some libraries write them):
    // the cell reads as empty, but its value is unknown, not nothing.
    bool uncalculatedFormula = false;

    bool operator==(const Cell&) const = default;
};

// The most characters a spreadsheet cell holds.
inline constexpr std::size_t kMaxCellCharacters = 32767;

inline constexpr std::string_view kTimeFormat = "hh:mm:ss";
inline constexpr std::string_view kElapsedTimeFormat = "[h]:mm:ss";

// The cell a spreadsheet makes of a typed text: nothing for empty text; a whole
// number as a number; a clock text (hours of one or more digits, minutes and seconds
// below 60, blanks around it ignored) as a time value with the format hh:mm:ss, or
// [h]:mm:ss from 24 hours on; anything else as the text itself.
Cell TypedCell(std::string_view text);

// What a number format shows: any date or time part, and a calendar date in particular.
struct FormatKind {
    bool dateTime = false;
    bool date = false;
};
FormatKind ClassifyNumberFormat(std::string_view formatCode);

// The format code of one of the formats every workbook knows by number (14 is a
// date, 21 h:mm:ss); empty for the general format and for unknown numbers.
std::string_view BuiltInNumberFormat(int id);

// Days between the first day of the 1904 date system and 30/12/1899.
inline constexpr double kDays1904 = 1462;

} // namespace quorrin::spreadsheet
