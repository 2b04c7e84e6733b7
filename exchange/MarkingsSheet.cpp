/*
 * Writes a card's markings to the markings sheet, one per row under ten headings, and reads such a
 * sheet back into a list of markings. Dates and times are written as serial numbers flagged as
 * date-time values. DateOf and MinuteOf read those values back, and they also accept the same
 * values typed as text. ReadRow checks one row's cells left to right, then the rules that tie the
 * origin to the type, NSR, REP and motivo. ReadMarkingsSheet skips empty rows and stops at the
 * first refusal. It replaces the caller's list, sorted, only when every row reads.
 */
#include "MarkingsSheet.h"

#include "CellDescription.h"
#include "SheetCells.h"

#include "spreadsheet/DateSerial.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace quorrin {

namespace {

using namespace std::chrono;
using card_sheets::WriteNumber;
using card_sheets::WriteText;
using spreadsheet::Cell;
using spreadsheet::CellKind;
using spreadsheet::Sheet;

constexpr int kHeadingRow = 1;
constexpr int kFirstRow = 2;
enum Column {
    DateColumn = 1,
    TimeColumn,
    ZoneColumn,
    NsrColumn,
    RepColumn,
    TypeColumn,
    OriginColumn,
    MotivoColumn,
    ShiftDayColumn,
    RepTypeColumn
};
constexpr std::array<std::string_view, 10> kHeadings = {"Data", "Hora",   "Fuso",   "NSR",          "REP",
                                                        "Tipo", "Origem", "Motivo", "Dia do turno", "Tipo de REP"};
// Column widths; entry i is for column i + 1, in the order of kHeadings.
constexpr std::array<double, 10> kWidths = {11, 7, 7, 11, 19, 6, 7, 48, 12, 11};
constexpr std::string_view kSoftwareClock = "REP-P";
constexpr std::string_view kDateFormat = "dd/mm/yyyy";
constexpr std::string_view kTimeFormat = "hh:mm";
constexpr std::uint32_t kMaxNsr = 999'999'999;
constexpr std::size_t kRepDigits = 17;
// Day 0 of spreadsheet date serials: serial n is the date n days after this one.
constexpr sys_days kEpoch1899{1899y / December / 30};

bool AllDigits(std::string_view text)
{
    // False for an empty text, so the parsers below never take "" as a number.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

// A whole number cell that is no date, within `max`.
std::optional<std::uint64_t> WholeNumber(const Cell& cell, double max)
{
    // A cell flagged as a date or time is refused even when it is whole, so a date cannot pass as
    // an NSR or a REP.
    if (cell.kind != CellKind::Number || cell.dateTime || !std::isfinite(cell.number) ||
        cell.number != std::trunc(cell.number) || cell.number < 0 || cell.number > max)
        return std::nullopt;
    return static_cast<std::uint64_t>(cell.number);
}

std::optional<year_month_day> DateOf(const Cell& cell)
{
    if (cell.kind == CellKind::Number) {
        // A numeric date must be flagged as a date and be whole; a serial that also carries a time
        // of day is refused, not truncated.
        if (!cell.dateTime || !std::isfinite(cell.number) || cell.number != std::trunc(cell.number) ||
            cell.number < 1 || cell.number > 2958465) // 31/12/9999
            return std::nullopt;
        return year_month_day{kEpoch1899 + days{static_cast<int>(cell.number)}};
    }
    if (cell.kind != CellKind::Text)
        return std::nullopt;
    // "03/06/2026", the day and month of one digit or two.
    const std::string_view text = Trim(cell.text);
    const std::size_t first = text.find('/');
    // second stays npos when there is no first slash, so a text with no slashes ends here. A third
    // slash leaves a slash in y, which AllDigits refuses.
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view d = text.substr(0, first);
    const std::string_view m = text.substr(first + 1, second - first - 1);
    const std::string_view y = text.substr(second + 1);
    // Example: "3/6/2026" gives d "3", m "6" and y "2026", which is 3 June 2026. A two-digit year
    // is refused.
    if (!AllDigits(d) || !AllDigits(m) || !AllDigits(y) || d.size() > 2 || m.size() > 2 || y.size() != 4)
        return std::nullopt;
    const year_month_day date{year{std::stoi(std::string(y))}, month{static_cast<unsigned>(std::stoi(std::string(m)))},
                              day{static_cast<unsigned>(std::stoi(std::string(d)))}};
    // ok() refuses dates that do not exist, such as 31/02/2026.
    if (!date.ok())
        return std::nullopt;
    return date;
}

// A time of day in whole minutes: a time cell or "07:58" ("07:58:00").
std::optional<int> MinuteOf(const Cell& cell)
{
    if (cell.kind == CellKind::Number) {
        if (!cell.dateTime || !std::isfinite(cell.number) || cell.number < 0 || cell.number >= 1)
            return std::nullopt;
        // A time cell holds a fraction of a day. 07:58 is 478/1440, and times 86400 that rounds to
        // 28680 seconds, or 478 minutes. Rounding to whole seconds absorbs the floating error
        // first. A time whose seconds are not zero is then refused.
        const long long seconds = std::llround(cell.number * 86400);
        // A value just under 1 can round to 86400 seconds, which is no time of day.
        if (seconds % 60 != 0 || seconds >= 86400)
            return std::nullopt;
        return static_cast<int>(seconds / 60);
    }
    if (cell.kind != CellKind::Text)
        return std::nullopt;
    const std::string_view text = Trim(cell.text);
    // Hours take two digits, so "7:58" is refused; a seconds part is accepted only as ":00".
    if ((text.size() != 5 && !(text.size() == 8 && text.substr(5) == ":00")) || text[2] != ':' ||
        !AllDigits(text.substr(0, 2)) || !AllDigits(text.substr(3, 2)))
        return std::nullopt;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

// A text cell's one letter among `letters`, in either case.
std::optional<char> LetterOf(const Cell& cell, std::string_view letters)
{
    if (cell.kind != CellKind::Text)
        return std::nullopt;
    const std::string_view text = Trim(cell.text);
    if (text.size() != 1)
        return std::nullopt;
    // Only ASCII lower-case letters are raised, so "e" reads as E.
    const char letter = text[0] >= 'a' && text[0] <= 'z' ? static_cast<char>(text[0] - 'a' + 'A') : text[0];
    if (letters.find(letter) == std::string_view::npos)
        return std::nullopt;
    return letter;
}

bool IsEmpty(const Cell& cell)
{
    // A text of only spaces counts as empty, both for optional cells and for skipping rows.
    return cell.kind == CellKind::Empty || (cell.kind == CellKind::Text && Trim(cell.text).empty());
}

bool IsEmptyRow(const Sheet& sheet, int row)
{
    for (int column = DateColumn; column <= RepTypeColumn; ++column)
        if (!IsEmpty(sheet.cell(row, column)))
            return false;
    return true;
}

std::string Refusal(int row, int column, const Cell& cell, std::string_view why)
{
    return card_sheets::RefusedCell(kMarkingsSheetName, kHeadings, row, column, cell, why);
}

// One row as a marking, or the refusal of its first cell that cannot be one.
std::string ReadRow(const Sheet& sheet, int row, CardMarking& marking)
{
    const auto cell = [&](Column column) -> const Cell& { return sheet.cell(row, column); };
    const auto refuse = [&](Column column, std::string_view why) { return Refusal(row, column, cell(column), why); };

    // Cells are checked left to right, so the first bad cell of a row is the one refused. Date,
    // time, type and origin are required; the other cells may be empty.
    const std::optional<year_month_day> date = DateOf(cell(DateColumn));
    if (!date)
        return refuse(DateColumn, "esperada uma data, como 03/06/2026");
    marking.date = *date;
    const std::optional<int> minute = MinuteOf(cell(TimeColumn));
    if (!minute)
        return refuse(TimeColumn, "esperada uma hora, como 07:58");
    marking.minute = *minute;

    if (!IsEmpty(cell(ZoneColumn))) {
        // The zone is read only from text; a number in that column is refused.
        marking.zone = cell(ZoneColumn).kind == CellKind::Text ? ParseZone(Trim(cell(ZoneColumn).text)) : std::nullopt;
        if (!marking.zone)
            return refuse(ZoneColumn, "esperado um fuso como -0300, ou vazio");
    }
    if (!IsEmpty(cell(NsrColumn))) {
        const Cell& nsr = cell(NsrColumn);
        // An NSR may be a whole-number cell or a text of up to 9 digits, and a text that reads
        // overrides. 0 is refused, because 0 stands for no NSR and the writer leaves the cell
        // empty then.
        std::optional<std::uint64_t> number = WholeNumber(nsr, kMaxNsr);
        if (nsr.kind == CellKind::Text && AllDigits(Trim(nsr.text)) && Trim(nsr.text).size() <= 9)
            number = std::stoull(std::string(Trim(nsr.text)));
        if (!number || *number == 0)
            return refuse(NsrColumn, "esperado o NSR, um número de até 9 dígitos, ou vazio");
        marking.nsr = static_cast<std::uint32_t>(*number);
    }
    if (!IsEmpty(cell(RepColumn))) {
        const Cell& rep = cell(RepColumn);
        // A digit text is kept exactly as typed, leading zeros included.
        if (rep.kind == CellKind::Text && AllDigits(Trim(rep.text)) && Trim(rep.text).size() <= kRepDigits)
            marking.rep = Trim(rep.text);
        else if (const std::optional<std::uint64_t> number = WholeNumber(rep, 999'999'999'999'999.0)) {
            // A spreadsheet made a number of the digits and dropped the leading zeros.
            marking.rep = std::to_string(*number);
            // Example: the number 12345 becomes "00000000000012345", with 12 zeros before the five
            // digits to make 17.
            marking.rep.insert(0, kRepDigits - marking.rep.size(), '0');
        } else
            return refuse(RepColumn, "esperado o número do REP, até 17 dígitos, ou vazio");
    }

    const std::optional<char> type = LetterOf(cell(TypeColumn), "ESD");
    if (!type)
        return refuse(TypeColumn, "esperado E, S ou D");
    // The letter itself is cast to the enum, just as the writer casts the enum back to its letter.
    marking.type = static_cast<MarkingType>(*type);
    const std::optional<char> origin = LetterOf(cell(OriginColumn), "OIP");
    if (!origin)
        return refuse(OriginColumn, "esperado O, I ou P");
    marking.origin = static_cast<MarkingOrigin>(*origin);
    // Only an original marking may be disregarded (D) or carry an NSR or a REP.
    const bool original = marking.origin == MarkingOrigin::Original;
    if (!original && marking.type == MarkingType::Disregarded)
        return refuse(TypeColumn, "só uma marcação original é desconsiderada; as outras são retiradas");
    if (!original && marking.nsr != 0)
        return refuse(NsrColumn, "só a marcação original vem do relógio e tem NSR");
    if (!original && !marking.rep.empty())
        return refuse(RepColumn, "só a marcação original vem de um REP");

    const Cell& motivo = cell(MotivoColumn);
    if (!IsEmpty(motivo)) {
        if (motivo.kind != CellKind::Text)
            return refuse(MotivoColumn, "esperado um texto");
        marking.motivo = Trim(motivo.text);
        // The limit counts decoded UTF-8 characters, not bytes, so an accented letter counts once.
        if (utf8::Decode(marking.motivo).size() > kMaxMotivoCharacters)
            return refuse(MotivoColumn, "motivo com mais de 150 caracteres");
    }
    // A disregarded marking and an included one must each give a motivo.
    if (marking.motivo.empty() && marking.type == MarkingType::Disregarded)
        return refuse(MotivoColumn, "uma marcação desconsiderada precisa de motivo");
    if (marking.motivo.empty() && marking.origin == MarkingOrigin::Included)
        return refuse(MotivoColumn, "uma marcação incluída precisa de motivo");

    // An empty shift day means the marking's own date; the writer relies on this by leaving the
    // cell empty when the two match.
    marking.shiftDay = marking.date;
    if (!IsEmpty(cell(ShiftDayColumn))) {
        const std::optional<year_month_day> shiftDay = DateOf(cell(ShiftDayColumn));
        // The shift day must be the marking's date or the day before it. This is checked by adding
        // one day to the shift day and comparing the result with the date.
        if (!shiftDay || (*shiftDay != marking.date && sys_days{*shiftDay} + days{1} != sys_days{marking.date}))
            return refuse(ShiftDayColumn, "esperada a data da marcação ou a do dia anterior, ou vazio");
        marking.shiftDay = *shiftDay;
    }
    if (!IsEmpty(cell(RepTypeColumn))) {
        const Cell& repType = cell(RepTypeColumn);
        // Only the text REP-P, and only on an original marking, sets softwareClock.
        if (repType.kind != CellKind::Text || Trim(repType.text) != kSoftwareClock || !original)
            return refuse(RepTypeColumn, "esperado REP-P numa marcação original, ou vazio");
        marking.softwareClock = true;
    }
    return {};
}

// A date or a time value, flagged as a spreadsheet reader flags what it shows as one.
void WriteDateTime(Sheet& sheet, int row, int column, double number, std::string_view format)
{
    WriteNumber(sheet, row, column, number, format);
    // The flag lets DateOf and MinuteOf take these numbers back as a date and a time.
    sheet.cellToWrite(row, column).dateTime = true;
}

// Days since kEpoch1899; for example, 1 January 1900 gives 2.
double DateNumber(year_month_day date) { return static_cast<double>((sys_days{date} - kEpoch1899).count()); }

} // namespace

void WriteMarkingsSheet(const MonthCard& card, Sheet& sheet)
{
    for (std::size_t i = 0; i < kHeadings.size(); ++i) {
        WriteText(sheet, kHeadingRow, static_cast<int>(i) + 1, kHeadings[i], true);
        sheet.setColumnWidth(static_cast<int>(i) + 1, kWidths[i]);
    }
    sheet.setFrozenRows(kHeadingRow);
    int row = kFirstRow;
    for (const CardMarking& marking : card.markings) {
        WriteDateTime(sheet, row, DateColumn, DateNumber(marking.date), kDateFormat);
        // Minutes divided by 1440 give the fraction of a day that a time cell holds.
        WriteDateTime(sheet, row, TimeColumn, marking.minute / 1440.0, kTimeFormat);
        WriteText(sheet, row, ZoneColumn, ZoneText(marking.zone));
        // The NSR, shift day and REP type are written only when set, so the reader's defaults give
        // the unset ones back.
        if (marking.nsr != 0)
            WriteNumber(sheet, row, NsrColumn, marking.nsr);
        WriteText(sheet, row, RepColumn, marking.rep);
        WriteText(sheet, row, TypeColumn, std::string(1, static_cast<char>(marking.type)));
        WriteText(sheet, row, OriginColumn, std::string(1, static_cast<char>(marking.origin)));
        WriteText(sheet, row, MotivoColumn, marking.motivo);
        if (marking.shiftDay != marking.date)
            WriteDateTime(sheet, row, ShiftDayColumn, DateNumber(marking.shiftDay), kDateFormat);
        if (marking.softwareClock)
            WriteText(sheet, row, RepTypeColumn, kSoftwareClock);
        ++row;
    }
}

const Sheet* FindMarkingsSheet(const spreadsheet::Workbook& book)
{
    return card_sheets::FindSheetAfterFirst(book, kMarkingsSheetName);
}

std::string ReadMarkingsSheet(const Sheet& sheet, std::vector<CardMarking>& markings)
{
    if (std::string refusal = card_sheets::RefusedHeadings(sheet, kMarkingsSheetName, kHeadingRow, kHeadings);
        !refusal.empty())
        return refusal;
    std::vector<CardMarking> read;
    // Empty rows are skipped, so gaps between markings are allowed.
    for (int row = kFirstRow; row <= kMarkingsSheetLastRow; ++row) {
        if (IsEmptyRow(sheet, row))
            continue;
        CardMarking marking;
        if (std::string refusal = ReadRow(sheet, row, marking); !refusal.empty())
            return refusal;
        read.push_back(std::move(marking));
    }
    // Any content in the row after kMarkingsSheetLastRow means more markings than the card takes;
    // the sheet is refused rather than cut short.
    if (!IsEmptyRow(sheet, kMarkingsSheetLastRow + 1))
        return "Planilha " + std::string(kMarkingsSheetName) + ": mais de " + std::to_string(kMaxCardMarkings) +
            " marcações (linha " + std::to_string(kMarkingsSheetLastRow + 1) + ")";
    // Sorting happens on the local list, and the caller's list is replaced only here, so a refusal
    // leaves it untouched.
    SortMarkings(read);
    markings = std::move(read);
    return {};
}

} // namespace quorrin
