#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quorrin::cli {

// `dia JORNADA E1 S1 E1a S1a`: the day's summary fields after "Calcula", one
// "NAME=text" line each; the message or error on `err`. Returns the exit code.
int RunDay(const std::vector<std::string>& fields, std::ostream& out, std::ostream& err);

// `dias`: one day per input line "jornada;E1;S1;E1a;S1a", one output line per day
// with the nine field texts and the message, separated by ";". Returns the exit code.
int RunDays(std::istream& in, std::ostream& out);

} // namespace quorrin::cli
