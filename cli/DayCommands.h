#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quorrin::cli {

// The exit code of a command line the tool refuses: an unknown command, a wrong
// number of arguments, an argument that is not UTF-8 text.
inline constexpr int kExitRefused = 2;

// `dia JORNADA E1 S1 E1a S1a`: the day's summary fields after "Calcula", one
// "NAME=text" line each; the message or error on `err`. Returns the exit code:
// kExitRefused, with nothing calculated, when an argument is not valid UTF-8.
int RunDay(const std::vector<std::string>& fields, std::ostream& out, std::ostream& err);

// `dias`: one day per input line "jornada;E1;S1;E1a;S1a", one output line per day
// with the nine field texts and the message, separated by ";". A line that is not
// valid UTF-8 is answered with its message and not calculated. Returns the exit code.
int RunDays(std::istream& in, std::ostream& out);

} // namespace quorrin::cli
