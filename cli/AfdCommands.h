#pragma once

#include "Command.h"

#include <string>
#include <string_view>

namespace quorrin::cli {

// `afd ARQUIVO [opções]`: the time clock's AFD file. Alone, lists its workers; with
// `--trabalhador ID --mes AAAA-MM`, prints that worker's card of the month as `cartao`
// prints a card (and writes it with `--saida`); with `--mes AAAA-MM --todos --pasta
// DIR`, writes every worker's card of the month into DIR ("ID NAME AAAA-MM.xlsx", its
// sheet "Folha" saying whose and which month it is) and prints each one's month
// totals, stopping at the first card not made. The file's notes, skipped lines, the
// workers' notes and the days left for review go to standard error. kExitFailed for a
// refused file, an output that is the file itself or a card not made.
int RunAfd(const Invocation& call);

} // namespace quorrin::cli
