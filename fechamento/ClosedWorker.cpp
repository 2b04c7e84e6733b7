/*
 * Formats a closed worker's net pay, or kNotAvailable when it is unknown, and joins it with
 * matricula, name and review days by semicolons.
 */
#include "ClosedWorker.h"

#include "timecalc/Money.h"

namespace quorrin::fechamento {

std::string ClosedWorker::liquidoText() const
{
    return payroll && payroll->liquido ? FormatMoney(*payroll->liquido) : std::string(kNotAvailable);
}

std::string ClosedWorker::line() const
{
    return matricula + ";" + name + ";" + std::to_string(reviewDays) + ";" + liquidoText();
}

} // namespace quorrin::fechamento
