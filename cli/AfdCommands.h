#pragma once

#include "Command.h"

#include <string>
#include <string_view>

namespace quorrin::cli {

// `afd ARQUIVO [opções]`: the time clock's AFD file. Alone, lists its workers; with
// `--trabalhador ID --mes AAAA-MM`, prints that worker's card of the month as `cartao`
// prints a card (and writes it with `--saida`); with `--mes AAAA-MM --todos --pasta
// DIR`, writes every worker's card into DIR and prints each one's month totals. Days
// left for review and skipped lines go to standard error. kExitFailed for a refused
// file or a card not made.
int RunAfd(const Invocation& call);

} // namespace quorrin::cli
