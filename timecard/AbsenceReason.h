#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Why a worker was not at work on a day he owed: the reasons the law and the office
// know, each with what it does to the month's pay (Lei 605/49 art. 6; CLT arts. 473,
// 474, 476; Lei 8.213/91 art. 60).
namespace quorrin {

// What a reason does to a day it covers.
struct ReasonRules {
    // The day is paid in the month's salary; when not (férias, INSS, maternity, unpaid
    // leave, suspension) the "Salário base" pays only the other days.
    bool paidAsSalary = true;
    // Missing the day costs no paid rest.
    bool keepsDsr = true;
    // The justified time fills the gap to the day's jornada, so it is no absence.
    bool fillsJornada = true;
    // The day counts among the fifteen the employer pays before the INSS takes over.
    bool countsForInss = false;

    bool operator==(const ReasonRules&) const = default;
};

struct AbsenceReason {
    std::string name;
    ReasonRules rules;

    bool operator==(const AbsenceReason&) const = default;
};

// The names the rest of the program asks for by meaning.
inline constexpr std::string_view kAtestadoReason = "Atestado médico";
inline constexpr std::string_view kAccidentReason = "Acidente de trabalho";
inline constexpr std::string_view kFeriasReason = "Férias";
inline constexpr std::string_view kInssReason = "Afastamento INSS";
inline constexpr std::string_view kSuspensionReason = "Suspensão disciplinar";
inline constexpr std::string_view kUnjustifiedReason = "Falta injustificada";
inline constexpr std::string_view kBankCompensationReason = "Compensação de banco de horas";

// The reasons every company has, in the order the template and the window list them.
std::span<const AbsenceReason> BuiltInReasons();
// The built-in reason of that exact name; nullopt for any other.
std::optional<AbsenceReason> BuiltInReason(std::string_view name);

} // namespace quorrin
