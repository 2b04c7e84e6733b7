#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Hours as the card, its month totals and the payroll write them, read and written in
// whole seconds.
namespace quorrin {

// "176:00:00" or "8:30" (blanks around them allowed), in seconds; nullopt for anything
// else or past 9999:59:59.
std::optional<std::int64_t> ParseHours(std::string_view text);
// Seconds as hours, two digits at least: "08:30:00", "176:00:00".
std::string HoursText(std::int64_t seconds);

} // namespace quorrin
