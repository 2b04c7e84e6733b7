#pragma once

#include "registry/Registry.h"
#include "apuracao/SalaryDays.h"
#include "apuracao/TreatedPayroll.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The events file the payroll program imports: a line per worker and payroll line of
// a value other than zero, from the registry's layout ("{matricula};{codigo};{horas};
// {valor}"), with the registry's code of each line.
namespace quorrin::fechamento {

// A payroll line and the registry's field holding its code. A new payroll line is one
// entry here.
struct EventLine {
    PayrollItem item;
    std::string registry::EventCodes::*code;
};

inline constexpr std::array<EventLine, kPayrollLineCount> kEventLines = {{
    {PayrollItem::SalarioBase, &registry::EventCodes::baseSalary},
    {PayrollItem::HorasExtras50, &registry::EventCodes::overtime50},
    {PayrollItem::HorasExtras100, &registry::EventCodes::overtime100},
    {PayrollItem::AdicionalNoturno, &registry::EventCodes::nightPremium},
    {PayrollItem::AdicionalNoturnoHorasExtras, &registry::EventCodes::nightOvertimePremium},
    {PayrollItem::Interjornada, &registry::EventCodes::restBetweenShifts},
    {PayrollItem::Dsr, &registry::EventCodes::dsr},
    {PayrollItem::IntervaloIntrajornada, &registry::EventCodes::suppressedBreak},
    {PayrollItem::Faltas, &registry::EventCodes::absences},
    {PayrollItem::DsrFaltas, &registry::EventCodes::lostDsr},
}};

// Hours as the events file writes them: decimal hours with two places, "35,07"; and
// hours and minutes, "3504" (the minute rounded, half up).
std::string DecimalHours(std::int64_t seconds);
std::string HoursAndMinutes(std::int64_t seconds);

struct WorkerEvents {
    std::vector<std::string> lines; // UTF-8, without their line ends
    // The lines with a value that the registry gives no code for: left out.
    std::vector<PayrollItem> withoutCode;
    // The rates of the bands' lines the registry gives no code for ("Código HE 70 %").
    std::vector<std::int64_t> ratesWithoutCode;
};

// The events of one worker's payroll. A line without hours (the DSR lines) writes
// "0,00" and "0000" for them. After them, when the registry gives their codes, the
// days of férias and the days away under another reason not paid as salary (INSS,
// maternity, unpaid leave, suspension), the days as the quantity ("10,00", "1000") and
// a value of "0,00": the payroll program pays them by receipts of their own. nullopt,
// with the problem naming the worker, when a value is longer than the width the
// layout gives it (never cut).
std::optional<WorkerEvents> EventsOf(const registry::Company& company, const registry::Worker& worker,
                                     std::chrono::year_month competencia, const Payroll& payroll, std::string& problem,
                                     const DayCounts* days = nullptr);

// The file's bytes: each line in Windows-1252 and ended by CR LF, as payroll programs
// on Windows read it. Throws quorrin::Error for a character Windows-1252 has not.
std::string EventsFileBytes(const std::vector<std::string>& lines);

} // namespace quorrin::fechamento
