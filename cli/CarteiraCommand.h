#pragma once

#include "Command.h"

#include "fechamento/Close.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quorrin::cli {

// `carteira CARTEIRA --mes AAAA-MM`: a line per company folder, in the order of their
// names, PASTA;RAZAO_SOCIAL;CNPJ;TRABALHADORES;SITUACAO;DIAS_A_REVISAR, and why each
// "recusado" is on standard error. kExitOk.
int RunCarteira(const Invocation& call);

// What `fechar --carteira` is asked.
struct CarteiraClose {
    std::string carteira;
    std::chrono::year_month month;
    std::vector<std::string> companies; // the folders named by --empresa; empty: all
    bool redo = false;
};

// `fechar --carteira CARTEIRA --mes AAAA-MM [--empresa PASTA …] [--refazer]
// [--certificado A1.pfx [--senha-arquivo ARQUIVO]]`. Throws UsageError for an option
// of the close of one company (--cadastro, --afd, --pasta), --mes missing or a word
// that is no option.
CarteiraClose CarteiraCloseOf(const CommandLine& line);

// Closes each company of the carteira (or those named) into its fechamentos/AAAA-MM,
// as `fechar --cadastro … --pasta …` closes one, one after the other; a company's
// refusal does not stop the others. Every password is asked before the first close:
// the company's own certificate (certificado.pfx in its folder) opens with its
// senha.txt, of permissions 0600 only, or with a password asked on the terminal; the
// others use --certificado, its password asked once. A line per company on standard
// output, as "carteira" writes it; what each close left for a person on standard error,
// after the company's folder. kExitOk when all closed with nothing to review,
// kExitReview when one has something, kExitFailed when one was refused.
int RunCarteiraClose(const Invocation& call, const fechamento::EspelhoBookWriter& draw, bool showProgress);

} // namespace quorrin::cli
