#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::afd {

// A worker as the time clock knows him: the 11 digits of his CPF (markings of
// Portaria 671) or of his PIS (Portaria 1510), kept as a number.
using WorkerId = std::uint64_t;

enum class IdKind : std::uint8_t { Pis, Cpf };

// The 12-character identifier field of a record: 11 digits padded with a space on
// either side or with a leading zero. nullopt for anything else.
std::optional<WorkerId> ParseIdField(std::string_view field);

// The identifier typed by the operator: 11 digits, with or without the dots, dash
// and blanks of its printed form ("123.456.789-09"). nullopt for anything else.
std::optional<WorkerId> ParseTypedId(std::string_view text);

// "12345678909".
std::string IdDigits(WorkerId id);
// "123.456.789-09" (CPF) or "123.45678.90-9" (PIS).
std::string FormatId(WorkerId id, IdKind kind);

} // namespace quorrin::afd
