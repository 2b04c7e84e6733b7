/*
 * Turns a one-line events template such as "{matricula};{codigo}" into a list of pieces, and
 * writes event lines from those pieces. ParseEventLayout scans the template once. It gathers
 * literal characters, unescaping "{{" and "}}", until a brace opens a field. It then flushes the
 * pending literal as its own piece before the field piece, so pieces stay in template order.
 * FormatEventLine walks those pieces with one line's values, indexed by EventField, and pads each
 * field that has a width, counting characters. DefaultEventLayout parses kDefaultEventLayout once
 * and keeps the result in a function-local static.
 */
#include "EventLayout.h"

#include "spreadsheet/CodePage.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"

#include <utility>

namespace quorrin::registry {

namespace {

// The order must match the EventField enumerators, because FieldNamed and EventFieldName convert
// between an index and an enumerator by a plain cast.
constexpr std::array<std::string_view, kEventFieldCount> kFieldNames = {"matricula", "cpf",  "competencia", "codigo",
                                                                        "horas",     "hhmm", "valor"};

// Only used in problem messages, so it must be kept in step with kFieldNames by hand.
constexpr std::string_view kFieldList = "{matricula}, {cpf}, {competencia}, {codigo}, {horas}, {hhmm} ou {valor}";

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<EventField> FieldNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kFieldNames.size(); ++i)
        if (kFieldNames[i] == name)
            return static_cast<EventField>(i);
    return std::nullopt;
}

// "12" as a width from 1 to kMaxEventFieldWidth.
std::optional<std::size_t> Width(std::string_view text)
{
    // Checking for more than three characters up front keeps the accumulation small. Leading zeros
    // still count toward that limit, so "012" reads as 12 but "0012" is refused.
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    std::size_t width = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        width = width * 10 + static_cast<std::size_t>(c - '0');
    }
    // "0" or "000" gets through the digit loop and is refused here, since a width of 0 in
    // EventPiece means no padding at all.
    if (width < 1 || width > kMaxEventFieldWidth)
        return std::nullopt;
    return width;
}

// Accepts an optional leading sign, then digits with at most one comma anywhere, and needs at
// least one digit. So "-3,5" and "12," are numbers, while "", "+", "," and "1,2,3" are not, and
// neither is "1.5".
bool IsNumber(std::string_view value)
{
    if (!value.empty() && (value.front() == '-' || value.front() == '+'))
        value.remove_prefix(1);
    bool digit = false;
    bool comma = false;
    for (const char c : value) {
        if (IsDigit(c))
            digit = true;
        else if (c == ',' && !comma)
            comma = true;
        else
            return false;
    }
    return digit;
}

} // namespace

std::string_view EventFieldName(EventField field) { return kFieldNames[static_cast<std::size_t>(field)]; }

std::optional<EventLayout> ParseEventLayout(std::string_view text, std::string& problem)
{
    const std::string written(text);
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        problem = "o leiaute é uma linha só, sem quebras de linha";
        return std::nullopt;
    }
    // The whole template is checked before parsing, so any literal text the Windows-1252 events
    // file cannot hold is refused before any piece is built.
    if (!spreadsheet::CodePage::Windows1252().encode(text)) {
        problem = "tem um caractere que o arquivo de eventos (Windows-1252) não grava";
        return std::nullopt;
    }
    // text keeps the template exactly as written, and pieces fill in as the scan goes.
    EventLayout layout{written, {}};
    std::string literal;
    bool anyField = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        // A doubled brace becomes one literal brace, so "{{x}}" gives the literal "{x}" and no
        // field. This test comes before the lone '}' check, so a "}}" is never taken as an
        // unmatched closer.
        if ((c == '{' || c == '}') && pos + 1 < text.size() && text[pos + 1] == c) {
            literal += c;
            pos += 2;
            continue;
        }
        if (c == '}') {
            problem = "tem uma chave '}' sem a '{' que a abre (para o próprio caractere, use '}}')";
            return std::nullopt;
        }
        if (c != '{') {
            literal += c;
            ++pos;
            continue;
        }
        // The field ends at the next '}'. A '{' inside, as in "{a{b}", becomes part of the name
        // and then fails FieldNamed.
        const std::size_t close = text.find('}', pos + 1);
        if (close == std::string_view::npos) {
            problem = "tem uma chave '{' sem a '}' que a fecha";
            return std::nullopt;
        }
        const std::string_view inside = text.substr(pos + 1, close - pos - 1);
        const std::size_t colon = inside.find(':');
        // When there is no colon, substr(0, npos) takes the whole inside. Spaces are trimmed on
        // both parts, so "{ valor : 12 }" reads as valor with width 12.
        const std::string_view name = Trim(inside.substr(0, colon), " ");
        const std::optional<EventField> field = FieldNamed(name);
        if (!field) {
            problem = "o campo {" + std::string(inside) + "} não existe; use " + std::string(kFieldList);
            return std::nullopt;
        }
        std::size_t width = 0;
        if (colon != std::string_view::npos) {
            const std::optional<std::size_t> asked = Width(Trim(inside.substr(colon + 1), " "));
            if (!asked) {
                problem = "em {" + std::string(inside) + "}, a largura deve ser de 1 a " +
                    std::to_string(kMaxEventFieldWidth) + " caracteres";
                return std::nullopt;
            }
            width = *asked;
        }
        // The literal gathered so far goes in before the field, and std::exchange also empties it
        // for the next run. For example, "{matricula};{codigo}" yields a field, the literal ";"
        // and a field.
        if (!literal.empty())
            layout.pieces.push_back({std::exchange(literal, {}), std::nullopt, 0});
        layout.pieces.push_back({{}, field, width});
        anyField = true;
        pos = close + 1;
    }
    if (!literal.empty())
        layout.pieces.push_back({std::move(literal), std::nullopt, 0});
    // A template made only of literal text would write the same line for every event, so at least
    // one field is required.
    if (!anyField) {
        problem = "não tem nenhum campo; use " + std::string(kFieldList);
        return std::nullopt;
    }
    return layout;
}

const EventLayout& DefaultEventLayout()
{
    // The template is parsed only on the first call. The dereference relies on kDefaultEventLayout
    // parsing, and its problem text is dropped.
    static const EventLayout layout = [] {
        std::string ignored;
        return *ParseEventLayout(kDefaultEventLayout, ignored);
    }();
    return layout;
}

std::optional<std::string> FormatEventLine(const EventLayout& layout, const EventValues& values, std::string& problem)
{
    std::string line;
    for (const EventPiece& piece : layout.pieces) {
        if (!piece.field) {
            line += piece.literal;
            continue;
        }
        // values are indexed in EventField order, the same order as kFieldNames.
        const std::string& value = values[static_cast<std::size_t>(*piece.field)];
        // Lengths count decoded UTF-8 code points, not bytes, so "João" has length 4 although it
        // takes 5 bytes.
        const std::size_t length = utf8::Decode(value).size();
        if (piece.width == 0 || length == piece.width) {
            line += value;
            continue;
        }
        // A value longer than its width is refused, never truncated.
        if (length > piece.width) {
            problem = "{" + std::string(EventFieldName(*piece.field)) + ":" + std::to_string(piece.width) +
                "}: " + Quoted(value) + " tem mais de " + std::to_string(piece.width) + " caracteres";
            return std::nullopt;
        }
        // For example, a number "-12,5" at width 8 has length 5 and padding 3, giving "-00012,5".
        // A text "ABC" at width 5 gives "ABC  ".
        const std::size_t padding = piece.width - length;
        if (IsNumber(value)) {
            const std::size_t sign = value.front() == '-' || value.front() == '+' ? 1 : 0;
            line += value.substr(0, sign) + std::string(padding, '0') + value.substr(sign);
        } else {
            line += value + std::string(padding, ' ');
        }
    }
    return line;
}

} // namespace quorrin::registry
