/*
 * Reads the page "Folha" into a period: the holidays are parsed first, so they come back even when
 * the competência is missing or does not read. Then the first problem found stops the reading,
 * with its reason. Only when the competência and the holidays both read is the month calendar
 * built from them and the period's first day.
 */
#include "FolhaPeriod.h"

#include "timecalc/Ascii.h"

namespace quorrin {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

FolhaPeriod ReadFolhaPeriod(const FolhaFields& folha)
{
    FolhaPeriod period;
    period.holidays = ParseDayList(folha.holidays);
    if (Trim(folha.competencia, " ").empty()) {
        period.problem = FolhaPeriod::Problem::NoCompetencia;
        period.reason = "Informe a competência (MM/AAAA) para contar os dias úteis e calcular o DSR.";
        return period;
    }
    const std::optional<std::chrono::year_month> month = ParseCompetencia(folha.competencia);
    if (!month) {
        period.problem = FolhaPeriod::Problem::BadCompetencia;
        period.reason = "Competência " + Quoted(folha.competencia) + " inválida: use MM/AAAA (por exemplo, 03/2026).";
        return period;
    }
    // Checked after the competência, so a bad month is reported before bad holidays.
    if (!period.holidays) {
        period.problem = FolhaPeriod::Problem::BadHolidays;
        period.reason = "Feriados do mês " + Quoted(folha.holidays) +
            " inválidos: use dias de 1 a 31 separados por vírgula (por exemplo, 2,15).";
        return period;
    }
    period.calendar = MonthCalendar(*month, *period.holidays, folha.firstDay);
    return period;
}

} // namespace quorrin
