#pragma once

#include "Command.h"

#include "fechamento/Close.h"

namespace quorrin::cli {

// `fechar --cadastro EMPRESA.xlsx --afd AFD.txt [--afd OUTRO.txt …] --mes AAAA-MM
// --pasta PASTA [--refazer]`: what the close is asked, from a command line whose
// option values have passed their checks. Throws UsageError for an option missing,
// one given twice that is taken once, or a word that is no option.
fechamento::CloseRequest CloseRequestOf(const CommandLine& line);

// Hands `quorrin-cli fechar …` over to the program that draws (quorrin-espelho), as
// the espelho is: the close draws every worker's espelho. Returns only when it cannot
// be started: kExitFailed, with the reason on standard error.
int HandOverToClose(const Invocation& call);

// Runs the close with `draw` drawing the espelhos: a line per worker on standard
// output (MATRICULA;NOME;DIAS_A_REVISAR;LIQUIDO), the review list and the refusals on
// standard error, and, when `showProgress`, a progress line there ("Fechando
// 312/800…") rewritten as the close goes. kExitOk when nothing needs review,
// kExitReview when the close is complete but something does, kExitFailed when
// it was refused (and nothing was written).
int RunClose(const Invocation& call, const fechamento::EspelhoBookWriter& draw, bool showProgress);

} // namespace quorrin::cli
