#pragma once

#include "Command.h"

#include "fechamento/Close.h"

#include <iosfwd>
#include <string_view>

namespace quorrin::cli {

// `fechar --cadastro EMPRESA.xlsx --afd AFD.txt [--afd OUTRO.txt …] --mes AAAA-MM
// --pasta PASTA [--refazer]`: what the close is asked, from a command line whose
// option values have passed their checks. Throws UsageError for an option missing,
// one given twice that is taken once, or a word that is no option.
fechamento::CloseRequest CloseRequestOf(const CommandLine& line);

// Checks a command line of "fechar", of one company or of a carteira (CarteiraCloseOf);
// throws UsageError.
void CheckCloseLine(const CommandLine& line);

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
// With --carteira, the close of every company of the carteira (RunCarteiraClose).
int RunClose(const Invocation& call, const fechamento::EspelhoBookWriter& draw, bool showProgress);

// The close run with `draw` drawing the espelhos and, when `showProgress`, the progress
// line on `err`.
fechamento::CloseResult CloseWithProgress(const fechamento::CloseRequest& request,
                                          const fechamento::EspelhoBookWriter& draw, bool showProgress,
                                          std::ostream& err);

// What a close left for a person, on `err`, each line after `lead` (the company's
// folder, in a carteira): the refusal, or the review list, the clocks' notes and why no
// AEJ was written or signed. The close's exit code.
int TellClose(const fechamento::CloseResult& result, const fechamento::CloseRequest& request, std::ostream& err,
              std::string_view lead);

} // namespace quorrin::cli
