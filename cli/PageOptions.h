#pragma once

#include "CommandLine.h"

#include "timecard/MonthCard.h"

namespace quorrin::cli {

// Lays the options given over the card's page "Folha" and its salary, for the commands
// that take them (the others' options are refused before): --empresa, --cnpj,
// --trabalhador, --cpf, --competencia (AAAA-MM becomes the page's MM/AAAA), --feriados,
// --divisor, --adicional and --salario; and the apuração's --tolerancia M,D, --tolerancia-intervalo M,
// --prorrogacao sim|nao and --horario "SEG;…;DOM", already checked. An option not given
// leaves the card's own value.
void LayPageOptions(const CommandLine& line, MonthCard& card);

} // namespace quorrin::cli
