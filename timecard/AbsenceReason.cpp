#include "AbsenceReason.h"

#include <algorithm>
#include <array>

namespace quorrin {

namespace {

// Paid and keeping the DSR: the justified absences of CLT art. 473 and Lei 605/49
// art. 6 §1, and the first fifteen days of an illness or accident, which the employer
// pays (Lei 8.213/91 art. 60 §3).
constexpr ReasonRules kPaid{true, true, true, false};
constexpr ReasonRules kPaidUntilInss{true, true, true, true};
// Not this month's salary (férias and maternity have receipts of their own; the INSS
// pays from the 16th day; unpaid leave), and no absence either.
constexpr ReasonRules kNotSalary{false, true, true, false};
// A suspension (CLT art. 474) is unpaid and, as offices usually treat it, costs the
// week's paid rest; the company's registry may say otherwise.
constexpr ReasonRules kSuspension{false, false, true, false};
// An unjustified absence stays one: the day's hours and the week's DSR.
constexpr ReasonRules kUnjustified{true, false, false, false};

const std::array<AbsenceReason, 18>& Table()
{
    static const std::array<AbsenceReason, 18> table = {{
        {std::string(kAtestadoReason), kPaidUntilInss},
        {std::string(kAccidentReason), kPaidUntilInss},
        {std::string(kFeriasReason), kNotSalary},
        {"Licença-maternidade", kNotSalary},
        {"Licença-paternidade", kPaid},
        {"Casamento", kPaid},
        {"Falecimento na família", kPaid},
        {"Doação de sangue", kPaid},
        {"Alistamento eleitoral", kPaid},
        {"Serviço militar", kPaid},
        {"Comparecimento à Justiça", kPaid},
        {"Exame médico", kPaid},
        {"Abono do empregador", kPaid},
        {"Licença não remunerada", kNotSalary},
        {std::string(kInssReason), kNotSalary},
        {std::string(kSuspensionReason), kSuspension},
        {std::string(kUnjustifiedReason), kUnjustified},
        // A day off taken from the hour bank: owed time the bank pays, so no absence and
        // no DSR lost; the bank debits the jornada.
        {std::string(kBankCompensationReason), kPaid},
    }};
    return table;
}

} // namespace

std::span<const AbsenceReason> BuiltInReasons() { return Table(); }

std::optional<AbsenceReason> BuiltInReason(std::string_view name)
{
    const auto& table = Table();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const AbsenceReason& reason) { return reason.name == name; });
    if (found == table.end())
        return std::nullopt;
    return *found;
}

} // namespace quorrin
