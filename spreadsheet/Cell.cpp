/*
 * Turns typed text into cell values and reads number-format codes. TypedCell tries a whole number,
 * then a clock time, and otherwise keeps the text. ClassifyNumberFormat tokenizes the first
 * section of a format with DateTimeTokens and decides from its letters whether it shows a date or
 * a time. BuiltInNumberFormat gives the codes of fixed format ids, so they can be classified the
 * same way.
 */
#include "Cell.h"

#include "timecalc/Ascii.h"

#include <array>
#include <cctype>
#include <vector>

namespace quorrin::spreadsheet {

namespace {

// Reads 1 to `maxDigits` decimal digits at `pos`; false when there are none or more.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t maxDigits, int& value)
{
    const std::size_t start = pos;
    value = 0;
    // A digit past maxDigits fails the whole read: with 4 allowed, "12345" is refused rather than
    // split.
    while (pos < text.size() && IsDigit(text[pos])) {
        if (pos - start == maxDigits)
            return false;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos > start;
}

bool ReadWholeNumber(std::string_view text, double& value)
{
    const bool negative = !text.empty() && text[0] == '-';
    // Only a minus negates; a plus is just skipped, so "+7" is 7, and a lone sign leaves no digits
    // and fails.
    std::size_t pos = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    const std::size_t digits = text.size() - pos;
    if (digits == 0 || digits > 15) // a double holds 15 digits exactly
        return false;
    long long whole = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsDigit(text[pos]))
            return false;
        whole = whole * 10 + (text[pos] - '0');
    }
    value = static_cast<double>(negative ? -whole : whole);
    return true;
}

// A spreadsheet takes at most 9999 hours as a typed time.
bool ReadClockText(std::string_view text, int& seconds)
{
    std::size_t pos = 0;
    int hours = 0, minutes = 0, secs = 0;
    // The hours must be followed by a colon and the minutes are required; seconds, if present,
    // must end the text. So "8:30" gives 30600 and "8:30x" fails.
    if (!ReadDigits(text, pos, 4, hours) || pos == text.size() || text[pos] != ':')
        return false;
    ++pos;
    if (!ReadDigits(text, pos, 2, minutes) || minutes > 59)
        return false;
    if (pos < text.size()) {
        if (text[pos] != ':')
            return false;
        ++pos;
        if (!ReadDigits(text, pos, 2, secs) || secs > 59 || pos != text.size())
            return false;
    }
    seconds = hours * 3600 + minutes * 60 + secs;
    return true;
}

// The word must be given in lower case, since only the text is lowered; pos must not be past the
// end.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view word)
{
    if (text.size() - pos < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) != word[i])
            return false;
    return true;
}

struct Token {
    char letter; // y, m, d, h or s
    std::size_t count;
};

// The date and time letters of the format's first section, in order; quoted and
// escaped literals, colours, conditions and locale tags left out; [h], [mm], [ss]
// (elapsed time) kept as time letters.
std::vector<Token> DateTimeTokens(std::string_view code)
{
    std::vector<Token> tokens;
    std::size_t pos = 0;
    while (pos < code.size()) {
        const char c = code[pos];
        if (c == ';')
            break;
        if (c == '"') {
            const std::size_t close = code.find('"', pos + 1);
            pos = close == std::string_view::npos ? code.size() : close + 1;
            continue;
        }
        // A backslash escape, an underscore space or an asterisk fill takes the next character
        // too, so the m of \m is never read as a letter.
        if (c == '\\' || c == '_' || c == '*') {
            pos += 2;
            continue;
        }
        if (c == '[') {
            const std::size_t close = code.find(']', pos + 1);
            const std::string_view inside =
                code.substr(pos + 1, (close == std::string_view::npos ? code.size() : close) - pos - 1);
            const char first =
                inside.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(inside[0])));
            // Only brackets holding one repeated h, m or s count, as in [hh]; colours such as
            // [Red], conditions and locale tags are skipped whole.
            if ((first == 'h' || first == 'm' || first == 's') &&
                inside.find_first_not_of(inside[0]) == std::string_view::npos)
                tokens.push_back({first == 'm' ? 'n' : first, inside.size()}); // elapsed minutes are never a month
            pos = close == std::string_view::npos ? code.size() : close + 1;
            continue;
        }
        // Skipped so that the m of AM/PM is not read as a month.
        if (StartsWithNoCase(code, pos, "am/pm")) {
            pos += 5;
            continue;
        }
        if (StartsWithNoCase(code, pos, "a/p")) {
            pos += 3;
            continue;
        }
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's') {
            std::size_t count = 0;
            // A run of one letter, in any case, is a single token: "yyyy" is {y, 4} and "Hh" is
            // {h, 2}.
            while (pos < code.size() && std::tolower(static_cast<unsigned char>(code[pos])) == lower) {
                ++count;
                ++pos;
            }
            tokens.push_back({lower, count});
            continue;
        }
        ++pos;
    }
    return tokens;
}

} // namespace

Cell TypedCell(std::string_view text)
{
    Cell cell;
    if (text.empty())
        return cell;
    // Blanks are trimmed only for the tests; text that is neither a number nor a time keeps them,
    // and text of blanks alone stays text.
    const std::string_view core = Trim(text, " ");
    int seconds = 0;
    if (ReadWholeNumber(core, cell.number)) {
        cell.kind = CellKind::Number;
    } else if (ReadClockText(core, seconds)) {
        cell.kind = CellKind::Number;
        // "8:30" gives 30600 / 86400, about 0.354 of a day, with hh:mm:ss; "25:00" reaches 90000
        // seconds and takes the elapsed format.
        cell.number = seconds / 86400.0;
        cell.numberFormat = seconds < 86400 ? kTimeFormat : kElapsedTimeFormat;
        cell.dateTime = true;
    } else {
        cell.kind = CellKind::Text;
        cell.text = text;
    }
    return cell;
}

FormatKind ClassifyNumberFormat(std::string_view formatCode)
{
    const std::vector<Token> tokens = DateTimeTokens(formatCode);
    FormatKind kind;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // Any date or time letter marks the format as date or time, including the elapsed n, h and
        // s, which never set date.
        kind.dateTime = true;
        if (t.letter == 'y' || t.letter == 'd') {
            kind.date = true;
        } else if (t.letter == 'm') {
            // "m" is a minute right after an hour or right before a second, else a month.
            const bool minute = t.count <= 2 &&
                ((i > 0 && tokens[i - 1].letter == 'h') || (i + 1 < tokens.size() && tokens[i + 1].letter == 's'));
            // "mmm" has a count of 3, so it is always a month; "h:mm" and "mm:ss" give minutes,
            // while "dd/mm/yyyy" gives a month.
            if (!minute)
                kind.date = true;
        }
    }
    return kind;
}

std::string_view BuiltInNumberFormat(int id)
{
    switch (id) {
    case 14: return "dd/mm/yyyy";
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm AM/PM";
    case 19: return "h:mm:ss AM/PM";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return "m/d/yy h:mm";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mm:ss.0";
    default: break;
    }
    // The East Asian date formats, whose codes depend on the reader's language.
    if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return "yyyy-mm-dd";
    return {};
}

} // namespace quorrin::spreadsheet
