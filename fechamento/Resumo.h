#pragma once

#include "ClosedWorker.h"
#include "Review.h"

#include "spreadsheet/Workbook.h"

#include <vector>

namespace quorrin::fechamento {

// The resumo of the close: the sheet "Resumo", a row per worker (Matrícula, Nome, CPF,
// Horas diretas, Horas noturnas, HE 50 %, HE 100 %, Faltas e atrasos, Dias a revisar,
// Total de proventos, Total de descontos, Líquido; hours as spreadsheet durations,
// money as numbers in reais; then the days: Dias pagos, Férias, Atestado, INSS, Outros
// justificados, Faltas (dias)), a totals row and a chart of each worker's overtime; and
// the sheet "Revisar", a row per thing a person must see. The hours are those the
// payroll priced, as the apuração treated them (the direct hours as the card sums
// them).
spreadsheet::Workbook ResumoWorkbook(const std::vector<ClosedWorker>& workers, const std::vector<ReviewEntry>& review);

} // namespace quorrin::fechamento
