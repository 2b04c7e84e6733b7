#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The layout of the events file the payroll program imports: one line per worker and
// payroll line, written from a template such as "{matricula};{codigo};{horas};{valor}".
namespace quorrin::registry {

enum class EventField { Matricula, Cpf, Competencia, Codigo, Horas, Hhmm, Valor };
inline constexpr std::size_t kEventFieldCount = 7;

// "matricula", "cpf", "competencia", "codigo", "horas", "hhmm", "valor".
std::string_view EventFieldName(EventField field);

inline constexpr std::string_view kDefaultEventLayout = "{matricula};{codigo};{horas};{valor}";

// The most characters a field's width may ask for.
inline constexpr std::size_t kMaxEventFieldWidth = 100;

// A piece of a line: text written as it stands, or a field's value, padded to
// `width` characters when one is given.
struct EventPiece {
    std::string literal;
    std::optional<EventField> field;
    std::size_t width = 0; // 0: the value as it is

    bool operator==(const EventPiece&) const = default;
};

struct EventLayout {
    std::string text; // as the office wrote it
    std::vector<EventPiece> pieces;

    bool operator==(const EventLayout&) const = default;
};

// Reads a template: fields in braces, "{valor:12}" with a width, "{{" and "}}" for a
// brace of the text. nullopt, with the problem in `problem`, for an unknown field, a
// brace left open or closed alone, a width that is not 1 to kMaxEventFieldWidth, a
// template without fields, a line break, or a character the events file's
// Windows-1252 cannot hold.
std::optional<EventLayout> ParseEventLayout(std::string_view text, std::string& problem);

// The layout of kDefaultEventLayout.
const EventLayout& DefaultEventLayout();

// The values of one line, by field.
using EventValues = std::array<std::string, kEventFieldCount>;

// One line of the events file (UTF-8, without its line end). A value made of digits,
// with a sign or a decimal comma, is a number and is padded with zeros on the left
// (after its sign); any other is a text and is padded with spaces on the right. A
// value longer than its width is never cut: nullopt, with the problem in `problem`.
std::optional<std::string> FormatEventLine(const EventLayout& layout, const EventValues& values, std::string& problem);

} // namespace quorrin::registry
