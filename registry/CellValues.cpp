/*
 * Turns spreadsheet cells into registry values: each reader takes a Cell and either returns the
 * value or leaves a Portuguese reason in `why`. Shared helpers normalize the input first. Trimmed
 * strips blanks and no-break spaces, DecimalOf turns a number cell into a decimal through its
 * shortest text, and SlashedNumbers splits day/month/year texts that DateOfText and DayMonthOfText
 * then check through std::chrono. IsPlainNumber tells number cells flagged as dates from plain
 * numbers, and DateOfCell reads the flagged ones as day serials counted from 30/12/1899.
 * ListPieces and ReadList build the list readers on top of the single-value parsers, stopping at
 * the first piece that fails.
 */
#include "CellValues.h"

#include "spreadsheet/DateSerial.h"

#include "timecalc/Ascii.h"
#include "timecalc/NumberText.h"
#include "timecalc/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quorrin::registry {

namespace {

using namespace std::chrono;
using spreadsheet::Cell;
using spreadsheet::CellKind;

// ShownValue keeps one character fewer than this and adds "…", so a cut text shows exactly this
// many characters.
constexpr std::size_t kShownCharacters = 60;
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// The base letter of each of U+00C0 to U+00FF, blank where there is none.
constexpr std::string_view kLatin1Letters = "aaaaaaaceeeeiiiidnooooo ouuuuy saaaaaaaceeeeiiiidnooooo ouuuuy y";

// Blanks around a text, the no-break space that texts copied from elsewhere bring
// among them.
std::string_view Trimmed(std::string_view text)
{
    // Loops because blanks and no-break spaces can alternate at either end: each pass trims, then
    // removes one no-break space from the front or else from the back, until neither end changes.
    while (true) {
        text = Trim(text);
        if (text.starts_with(kNoBreakSpace))
            text.remove_prefix(kNoBreakSpace.size());
        else if (text.ends_with(kNoBreakSpace))
            text.remove_suffix(kNoBreakSpace.size());
        else
            return text;
    }
}

// C0 and C1 control characters and DEL.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

bool IsPlainNumber(const Cell& cell)
{
    // A number flagged as a date or time, or an infinity or NaN, is not a plain number, so the
    // text, money and decimal readers send those elsewhere or refuse them.
    return cell.kind == CellKind::Number && !cell.dateTime && std::isfinite(cell.number);
}

// A number cell as the decimal it shows: its shortest exact reading.
std::optional<Decimal> DecimalOf(double number)
{
    char buffer[64];
    // std::to_chars without a format gives the shortest text that reads back as the same double,
    // so 0.1 comes out as "0.1" rather than a long binary expansion; the point then becomes a
    // comma for ParseDecimal.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.')
            c = ',';
    return ParseDecimal(text);
}

// "2.500,00", "2500,5", "-10": the Brazilian form with optional thousands points, at
// most two decimals; the same without the points, as ParseMoney reads it.
std::optional<std::string> PlainMoneyText(std::string_view text)
{
    std::string plain;
    // A leading minus is set aside so the grouping check below sees only digits.
    if (!text.empty() && text.front() == '-') {
        plain += '-';
        text.remove_prefix(1);
    }
    const std::size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    if (comma != std::string_view::npos) {
        const std::string_view fraction = text.substr(comma + 1);
        // A comma needs one or two digits after it, so "10," and "10,555" are refused.
        if (fraction.empty() || fraction.size() > 2 ||
            fraction.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
    }
    // Without points, any number of digits; with them, groups of three after the first.
    std::size_t group = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t point = whole.find('.', start);
        const std::string_view digits = whole.substr(start, point == std::string_view::npos ? point : point - start);
        // The first group may have any length when it is the only one; once a point follows, it
        // holds one to three digits and every later group exactly three. "2.500" passes; "1.23"
        // and "12345.678" fail.
        const bool sized = group == 0 ? !digits.empty() && (point == std::string_view::npos || digits.size() <= 3)
                                      : digits.size() == 3;
        if (!sized || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        plain += digits;
        if (point == std::string_view::npos)
            break;
        start = point + 1;
        ++group;
    }
    // The comma and its decimals are appended unchanged: "2.500,00" becomes "2500" plus ",00",
    // giving "2500,00".
    if (comma != std::string_view::npos)
        plain += text.substr(comma);
    return plain;
}

// "25/01" or "25/01/2026": the numbers between the slashes, each one or two digits
// but the year's four.
std::optional<std::vector<int>> SlashedNumbers(std::string_view text)
{
    std::vector<int> numbers;
    while (true) {
        const std::size_t slash = text.find('/');
        const std::string_view piece = text.substr(0, slash);
        // Only a third piece with no slash after it is the year, and it must be exactly four
        // digits, while day and month take one or two. "5/3/2024" gives {5, 3, 2024};
        // "25/01/20/26" gives four numbers, which the callers refuse.
        const bool isYear = slash == std::string_view::npos && !numbers.empty() && numbers.size() == 2;
        if (piece.empty() || piece.size() > (isYear ? 4u : 2u) || (isYear && piece.size() != 4) ||
            piece.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        int value = 0;
        for (const char c : piece)
            value = value * 10 + (c - '0');
        numbers.push_back(value);
        if (slash == std::string_view::npos)
            return numbers;
        text.remove_prefix(slash + 1);
    }
}

std::optional<year_month_day> DateOfText(std::string_view text)
{
    const std::optional<std::vector<int>> numbers = SlashedNumbers(text);
    if (!numbers || numbers->size() != 3)
        return std::nullopt;
    // The order is day, month, year; ok() rejects impossible days such as 31/02, or 29/02 in a
    // non-leap year.
    const year_month_day date{year{(*numbers)[2]}, month{static_cast<unsigned>((*numbers)[1])},
                              day{static_cast<unsigned>((*numbers)[0])}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::optional<month_day> DayMonthOfText(std::string_view text)
{
    const std::optional<std::vector<int>> numbers = SlashedNumbers(text);
    if (!numbers || numbers->size() != 2)
        return std::nullopt;
    // Without a year, month_day::ok accepts 29/02, so a recurring 29 February passes.
    const month_day date{month{static_cast<unsigned>((*numbers)[1])}, day{static_cast<unsigned>((*numbers)[0])}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

// A date cell's day; nullopt for a time of day or a number that is no date.
std::optional<year_month_day> DateOfCell(const Cell& cell)
{
    // A fractional serial carries a time of day, and a serial below 1 has no calendar day here, so
    // both are refused, like any number that is not flagged as a date.
    if (cell.kind != CellKind::Number || !cell.dateTime || !std::isfinite(cell.number) ||
        cell.number != std::trunc(cell.number) || cell.number < 1 || cell.number > 2958465) // 31/12/9999
        return std::nullopt;
    // Serial 1 is 31/12/1899, one day after the base date counted from.
    return year_month_day{sys_days{1899y / December / 30} + days{static_cast<int>(cell.number)}};
}

// The pieces of a list typed with commas, semicolons or blanks between them.
std::vector<std::string_view> ListPieces(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        // A missing separator gives npos, which is clamped to the end; consecutive separators
        // leave an empty stretch that is skipped, so "25/01,  09/07" yields two pieces.
        const std::size_t end = std::min(text.find_first_of(",; \t\r\n", start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

template <class Value, class Parse>
std::optional<std::vector<Value>> ReadList(const Cell& cell, Parse parse, std::string_view form, std::string& why)
{
    std::vector<Value> values;
    // Callers take a date cell before this point; any other non-text cell is refused whole.
    if (cell.kind != CellKind::Text) {
        why = "não é uma lista de " + std::string(form);
        return std::nullopt;
    }
    // An empty or separator-only text gives an empty list and no refusal. The first bad piece
    // stops the read and is quoted in why.
    for (const std::string_view piece : ListPieces(cell.text)) {
        const std::optional<Value> value = parse(piece);
        if (!value) {
            why = "tem '" + std::string(piece) + "', que não é " + std::string(form);
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

} // namespace

std::string FoldedKey(std::string_view text)
{
    std::string key;
    // Each character becomes at most one byte. ASCII letters are lower-cased, digits and "%" are
    // kept, and U+00C0 to U+00FF go through kLatin1Letters. Everything else is dropped, including
    // table entries that are blank, so "Adicional noturno %" gives "adicionalnoturno%".
    for (const char32_t c : utf8::Decode(text)) {
        char folded = ' ';
        if (c >= U'A' && c <= U'Z')
            folded = static_cast<char>(c - U'A' + U'a');
        else if ((c >= U'a' && c <= U'z') || IsDigit(c) || c == U'%')
            folded = static_cast<char>(c);
        else if (c >= 0xC0 && c <= 0xFF)
            folded = kLatin1Letters[c - 0xC0];
        if (folded != ' ')
            key += folded;
    }
    return key;
}

std::string ShownValue(const Cell& cell)
{
    switch (cell.kind) {
    case CellKind::Text: {
        std::u32string characters = utf8::Decode(cell.text);
        // A control character would act on the terminal or the list that shows the
        // refusal; it is shown as the mark of a character that cannot be shown.
        for (char32_t& c : characters)
            if (IsControl(c))
                c = U'\uFFFD';
        // The length is counted in decoded characters, not bytes, so an accented text is never cut
        // in the middle of a character.
        if (characters.size() <= kShownCharacters)
            return utf8::Encode(characters);
        return utf8::Encode(std::u32string_view(characters).substr(0, kShownCharacters - 1)) + "…";
    }
    case CellKind::Number:
        if (!std::isfinite(cell.number))
            return "número inválido";
        if (cell.dateTime) {
            // A date flag whose text comes back empty falls through to the plain number display
            // below.
            const std::string text = spreadsheet::BrazilianDateTimeText(cell.number);
            if (!text.empty())
                return text;
        }
        // Beyond any value a registry holds, in powers of ten as a spreadsheet shows it
        // ("1E+300"), not in hundreds of digits.
        if (const double size = std::abs(cell.number); size >= 1e15 || (size != 0 && size < 1e-9)) {
            char buffer[64];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, cell.number, std::chars_format::scientific);
            std::string text(buffer, written.ptr);
            for (char& c : text)
                c = c == '.' ? ',' : c == 'e' ? 'E' : c;
            return text;
        }
        return FormatFloat("0.##############", cell.number);
    // Any nonzero value in a boolean cell is shown as true.
    case CellKind::Boolean: return cell.number != 0 ? "VERDADEIRO" : "FALSO";
    case CellKind::Error: return cell.text;
    case CellKind::Empty: break;
    }
    return {};
}

bool IsBlank(const Cell& cell)
{
    return cell.kind == CellKind::Empty || (cell.kind == CellKind::Text && Trimmed(cell.text).empty());
}

std::optional<std::string> ReadText(const Cell& cell, std::string& why)
{
    // The text is trimmed before the emptiness test, so a cell of only blanks and no-break spaces
    // falls through to the "não é um texto" refusal.
    if (cell.kind == CellKind::Text && !Trimmed(cell.text).empty()) {
        const std::string_view text = Trimmed(cell.text);
        // A registry's texts go into file names, the events file, the AEJ and the
        // terminal, where a control character breaks a line or acts on the screen.
        for (const char32_t c : utf8::Decode(text))
            if (IsControl(c)) {
                char code[16];
                // The code point is quoted in U+ form: a tab appears as "U+0009".
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                why = "tem um caractere de controle (" + std::string(code) + ")";
                return std::nullopt;
            }
        return std::string(text);
    }
    // A plain number becomes its text, so a code typed as 150 reads as "150"; a number flagged as
    // a date gets its own reason below.
    if (IsPlainNumber(cell))
        return FormatFloat("0.##############", cell.number);
    why = cell.kind == CellKind::Number && cell.dateTime ? "é uma data ou hora, não um texto" : "não é um texto";
    return std::nullopt;
}

std::optional<Centavos> ReadMoney(const Cell& cell, std::string& why)
{
    // Set first, so every failing path below leaves the same reason.
    why = "não é um valor em reais";
    if (IsPlainNumber(cell)) {
        // A number cell goes through the same ParseMoney as a typed text, by way of its exact
        // decimal text.
        const std::optional<Decimal> value = DecimalOf(cell.number);
        if (!value)
            return std::nullopt;
        const std::string text = FormatDecimal(*value);
        return ParseMoney(text);
    }
    if (cell.kind != CellKind::Text)
        return std::nullopt;
    std::string_view text = Trimmed(cell.text);
    // "R$ 2.500,00" loses its prefix and the blank after it, then reads as "2.500,00".
    if (text.starts_with("R$") || text.starts_with("r$"))
        text = Trimmed(text.substr(2));
    const std::optional<std::string> plain = PlainMoneyText(text);
    if (!plain)
        return std::nullopt;
    return ParseMoney(*plain);
}

std::optional<year_month_day> ReadDate(const Cell& cell, std::string& why)
{
    std::optional<year_month_day> date =
        cell.kind == CellKind::Text ? DateOfText(Trimmed(cell.text)) : DateOfCell(cell);
    if (!date)
        why = "não é uma data (dd/mm/aaaa)";
    return date;
}

std::optional<Decimal> ReadDecimal(const Cell& cell, std::string& why)
{
    why = "não é um número";
    if (IsPlainNumber(cell)) {
        std::optional<Decimal> value = DecimalOf(cell.number);
        // A cell formatted as a percent holds its hundredth: 20 % is 0,2.
        if (value && cell.numberFormat.find('%') != std::string::npos) {
            // The scale is lowered by two, or the units are multiplied when the scale is too
            // small. 0,155 (155 at scale 3) becomes 15,5 at scale 1; 0,2 (2 at scale 1) becomes
            // 20; 3 at scale 0 becomes 300. Units at or above 10^15 are refused, which bounds the
            // product by 100.
            if (value->scale >= 2)
                value->scale -= 2;
            else if (std::abs(value->units) < 1'000'000'000'000'000)
                value = Decimal{value->units * (value->scale == 1 ? 10 : 100), 0};
            else
                value.reset();
        }
        return value;
    }
    if (cell.kind != CellKind::Text)
        return std::nullopt;
    std::string_view text = Trimmed(cell.text);
    // A typed "20 %" reads as 20, unlike a percent-formatted number cell.
    if (text.ends_with('%'))
        text = Trimmed(text.substr(0, text.size() - 1));
    return ParseDecimal(text);
}

std::optional<int> ReadWholeNumber(const Cell& cell, int min, int max, std::string& why)
{
    const std::optional<Decimal> value = ReadDecimal(cell, why);
    // Replaces ReadDecimal's reason, so every failure names the allowed range; any value with a
    // nonzero scale is refused.
    why = "não é um número inteiro de " + std::to_string(min) + " a " + std::to_string(max);
    if (!value || value->scale != 0 || value->units < min || value->units > max)
        return std::nullopt;
    return static_cast<int>(value->units);
}

std::optional<std::string> ReadInscription(const Cell& cell, std::size_t digits, std::string& why)
{
    why = "não é um número de inscrição";
    if (IsPlainNumber(cell)) {
        // Below 10^15 every whole double is exact, so the formatted digits are exactly the ones
        // the cell holds.
        if (cell.number < 0 || cell.number != std::trunc(cell.number) || cell.number >= 1e15)
            return std::nullopt;
        std::string text = FormatFloat("0", cell.number);
        // With digits at 11, 1234567890 becomes "01234567890"; a number that is already long
        // enough is left as it is.
        if (text.size() < digits)
            text.insert(0, digits - text.size(), '0');
        return text;
    }
    if (cell.kind != CellKind::Text)
        return std::nullopt;
    std::string characters;
    const std::string_view text = cell.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Separators are dropped wherever they fall and every other character is kept, letters
        // included, so length and check digits are the caller's to test.
        if (c == '.' || c == '-' || c == '/' || c == ' ' || c == '\t')
            continue;
        if (text.substr(i).starts_with(kNoBreakSpace)) {
            // A no-break space is two bytes: this ++i steps onto the second byte, and the loop's
            // increment steps past it.
            ++i;
            continue;
        }
        characters += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return characters;
}

std::optional<bool> ReadYesNo(const Cell& cell, std::string& why)
{
    if (cell.kind == CellKind::Boolean)
        return cell.number != 0;
    // Non-text cells other than booleans get an empty key and fall to the refusal; folding lets "
    // S " match "s".
    const std::string key = cell.kind == CellKind::Text ? FoldedKey(cell.text) : std::string();
    if (key == "sim" || key == "s")
        return true;
    if (key == "nao" || key == "n")
        return false;
    why = "não é Sim nem Não";
    return std::nullopt;
}

std::optional<std::vector<month_day>> ReadDayMonthList(const Cell& cell, std::string& why)
{
    // A lone "25/01" that the spreadsheet turned into a date keeps only its day and month; the
    // year is dropped.
    if (const std::optional<year_month_day> date = DateOfCell(cell))
        return std::vector<month_day>{date->month() / date->day()};
    return ReadList<month_day>(cell, DayMonthOfText, "um dia do ano (dd/mm)", why);
}

std::optional<std::vector<year_month_day>> ReadDateList(const Cell& cell, std::string& why)
{
    // A single date cell becomes a one-element list.
    if (const std::optional<year_month_day> date = DateOfCell(cell))
        return std::vector<year_month_day>{*date};
    return ReadList<year_month_day>(cell, DateOfText, "uma data (dd/mm/aaaa)", why);
}

} // namespace quorrin::registry
