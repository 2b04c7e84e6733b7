#pragma once

#include "Command.h"

namespace quorrin::cli {

// `aej --cadastro EMPRESA.xlsx --pasta PASTA --mes AAAA-MM [--certificado A1.pfx
// [--senha-arquivo ARQUIVO]]`: the AEJ of the period from the cards already in
// PASTA/cartoes, written into PASTA and signed when a certificate is given. Days still
// holding an entry without its exit are listed and no AEJ is written (kExitReview);
// what the registry or a card lacks, or a refused certificate, ends with kExitFailed.
int RunAej(const Invocation& call);

} // namespace quorrin::cli
