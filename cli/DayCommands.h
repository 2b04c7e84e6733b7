#pragma once

#include "Command.h"

namespace quorrin::cli {

// `dia JORNADA E1 S1 E1a S1a`: the day's summary fields after "Calcula", one
// "NAME=text" line each; the message or error on `err`. Returns the exit code:
// kExitUsage, with nothing calculated, when an argument is not valid UTF-8.
int RunDay(const Invocation& call);

// `dias`: one day per input line "jornada;E1;S1;E1a;S1a", one output line per day
// with the nine field texts and the message, separated by ";". A line that is not
// valid UTF-8 is answered with its message and not calculated. Returns the exit code.
int RunDays(const Invocation& call);

} // namespace quorrin::cli
