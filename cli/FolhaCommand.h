#pragma once

#include "Command.h"

namespace quorrin::cli {

// `folha ARQUIVO [OPÇÕES]`: imports the card as the window does, lays the options over
// its page "Folha", and writes "Descrição;Referência;Proventos;Descontos", the ten
// payroll lines of the treated month and the three totals in the same four columns; with
// --memoria, then each line's memória de cálculo. A value that cannot be
// known prints as "—" and its reason goes to standard error. kExitFailed, with the
// message on standard error, when the import fails or no value can be given.
int RunFolha(const Invocation& call);

} // namespace quorrin::cli
