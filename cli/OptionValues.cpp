/*
 * Each check returns an empty string for a usable value, or a Portuguese sentence that names the
 * option. Asks shapes the common sentence "OPTION pede WHAT, não VALUE." Refused prefixes a
 * problem text from the payroll or treatment parsers with the quoted option, and leaves an empty
 * problem empty. Several checks call a parser only for its problem and discard the parsed value.
 */
#include "OptionValues.h"

#include "afd/Worker.h"
#include "apuracao/TreatmentSettings.h"
#include "timecalc/ClockText.h"
#include "timecard/Calendar.h"
#include "timecard/PayParameters.h"

namespace quorrin::cli {

namespace {

// Wraps the text in double quotes without escaping anything inside it.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "\"--mes\" pede o mês como AAAA-MM, não \"2026-13\"."
std::string Asks(std::string_view option, std::string_view what, std::string_view value)
{
    return Quoted(option) + " pede " + std::string(what) + ", não " + Quoted(value) + ".";
}

// The payroll's own words for a value it cannot use.
std::string Refused(std::string_view option, const std::string& problem)
{
    // An empty problem means the parser accepted the value, so no sentence is built.
    return problem.empty() ? std::string() : Quoted(option) + ": " + problem;
}

} // namespace

std::string CheckTimeOfDay(std::string_view option, std::string_view value)
{
    double fraction = 0;
    // Checks the shape before parsing: exactly eight bytes, colons at positions 2 and 5, and no
    // space. "8:48:00" fails on length before TryClockTextToDayFraction runs. The parsed fraction
    // is discarded.
    const bool time = value.size() == 8 && value[2] == ':' && value[5] == ':' &&
        value.find(' ') == std::string_view::npos && TryClockTextToDayFraction(value, fraction);
    return time ? std::string() : Asks(option, "um horário HH:MM:SS", value);
}

std::string CheckIsoMonth(std::string_view option, std::string_view value)
{
    return ParseIsoMonth(value) ? std::string() : Asks(option, "o mês como AAAA-MM", value);
}

std::string CheckCompetencia(std::string_view option, std::string_view value)
{
    // An empty value is accepted as no competência; otherwise either month format will do.
    if (value.empty() || ParseIsoMonth(value) || ParseCompetencia(value))
        return {};
    return Asks(option, "o mês como AAAA-MM ou MM/AAAA", value);
}

std::string CheckDayList(std::string_view option, std::string_view value)
{
    return ParseDayList(value) ? std::string() : Asks(option, "dias do mês separados por vírgula", value);
}

std::string CheckWorkerId(std::string_view option, std::string_view value)
{
    return afd::ParseTypedId(value) ? std::string()
                                    : Asks(option, "o CPF ou PIS de 11 dígitos, ou os 12 que o relógio gravou", value);
}

std::string CheckUnmarkedDay(std::string_view option, std::string_view value)
{
    // An exact, case-sensitive match: "Falta" is refused.
    return value == "falta" || value == "branco" ? std::string() : Asks(option, "\"falta\" ou \"branco\"", value);
}

std::string CheckFileName(std::string_view option, std::string_view value)
{
    return value.empty() ? Quoted(option) + " pede um nome de arquivo ou pasta, não um texto vazio." : std::string();
}

// Checks only the name's ending; an empty name gets CheckFileName's sentence instead.
std::string CheckXlsxName(std::string_view option, std::string_view value)
{
    if (value.empty())
        return CheckFileName(option, value);
    // Takes the last five bytes, or the whole value when shorter, and lowercases ASCII.
    // "Modelo.XLSX" becomes ".xlsx" and passes; "a.xls" stays "a.xls" and fails.
    std::string ending(value.substr(value.size() < 5 ? 0 : value.size() - 5));
    for (char& c : ending)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Another format's name over a workbook's contents would open in no program.
    return ending == ".xlsx" ? std::string()
                             : Quoted(option) + ": o modelo é gravado em .xlsx; dê um nome terminado em .xlsx, não " +
            Quoted(value) + ".";
}

std::string CheckSalary(std::string_view option, std::string_view value)
{
    return Refused(option, SalaryProblem(value));
}

std::string CheckDivisor(std::string_view option, std::string_view value)
{
    return Refused(option, DivisorProblem(value));
}

std::string CheckNightPremium(std::string_view option, std::string_view value)
{
    return Refused(option, NightPremiumProblem(value));
}

std::string CheckTolerances(std::string_view option, std::string_view value)
{
    std::string problem;
    // Only the problem text the parser fills is used; the parsed tolerances are dropped.
    ParseTolerances(value, problem);
    return Refused(option, problem);
}

std::string CheckToleranceMinutes(std::string_view option, std::string_view value)
{
    std::string problem;
    ParseToleranceMinutes(value, problem);
    return Refused(option, problem);
}

std::string CheckYesNo(std::string_view option, std::string_view value)
{
    std::string problem;
    ParseYesNo(value, problem);
    return Refused(option, problem);
}

std::string CheckWeekSchedule(std::string_view option, std::string_view value)
{
    std::string problem;
    ParseWeekSchedule(value, problem);
    return Refused(option, problem);
}

} // namespace quorrin::cli
