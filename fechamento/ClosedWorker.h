#pragma once

#include "timecard/MonthTotals.h"
#include "afd/ClockMarking.h"
#include "apuracao/TreatedPayroll.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorrin::fechamento {

// A worker's line of the close: the resumo's row, standard output's line and the
// summary table of the window.
struct ClosedWorker {
    std::string matricula; // or, for one registered without it, the identifier
    std::string name;
    std::string cpf; // "529.982.247-25", or empty
    std::string card; // the card's file, inside the close's folder: "cartoes/0001 Maria da Silva.xlsx"
    bool kept = false; // the card was on disk and is the operator's as it stands
    MonthTotals totals; // as the card sums them
    std::size_t reviewDays = 0; // the card's days still to review
    // nullopt when the card's values cannot be worked out (a salary an operator typed
    // that is no number); `payrollProblem` says why.
    std::optional<Payroll> payroll;
    std::string payrollProblem;

    // "2.345,67"; "—" when it cannot be known.
    std::string liquidoText() const;
    // "MATRICULA;NOME;DIAS_A_REVISAR;LIQUIDO".
    std::string line() const;
};

} // namespace quorrin::fechamento
