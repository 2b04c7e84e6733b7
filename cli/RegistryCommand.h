#pragma once

#include "Command.h"

namespace quorrin::cli {

// `cadastro --modelo ARQUIVO.xlsx`: writes the empty registry an office fills in for
// a client company (its sheets, headers with their notes, an example row each). A file
// that cannot be written goes to standard error with kExitFailed and leaves nothing.
int RunRegistry(const Invocation& call);

} // namespace quorrin::cli
