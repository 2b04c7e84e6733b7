#pragma once

#include "apuracao/TreatedPayroll.h"

#include "timecard/MonthCard.h"
#include "timecard/MonthTotals.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the espelho de ponto prints: the month's time card as the one page the worker
// signs. Everything is text already in the form it is printed in; the drawing only
// places it.
namespace quorrin::report {

// One of the day's markings as the clock recorded it and the treatment left it.
struct EspelhoMarking {
    std::string time; // "07:58"; one of a later date carries its day, "05:00 (02)"
    // 0 as the clock recorded it and counted; 'I' incluída, 'D' desconsiderada (struck
    // through), 'P' pré-assinalada.
    char flag = 0;
    int note = 0; // the numbered note with its motivo; 0 for none

    // "07:58", "18:00 I1", "12:05 D1", "12:00 P".
    std::string text() const;
    bool operator==(const EspelhoMarking&) const = default;
};

// A day row of the card.
struct EspelhoDay {
    std::string date; // "01/11/2026"; the plain day number "1" while the competência is unknown
    std::string weekday; // "dom", "seg"…; empty while the competência is unknown
    bool restDay = false; // Sunday or holiday: the row is shaded
    // Before the worker's admission: not his day, printed as such, never as a day off.
    bool beforeAdmission = false;
    std::array<std::string, 11> times; // Entrada 1 to Ausente, in the card's column order
    // A day left for review prints its markings as the clock recorded them, and why it
    // is open, in place of the figures: the worker sees what was marked, not a day off.
    bool review = false;
    std::string markings; // "07:58 12:00 13:01"
    std::string reviewReason; // "3 marcações, número ímpar"
    // The clock's markings of the shifts the day begins and the treatment's, in time order.
    std::vector<EspelhoMarking> clockMarkings;
};

// A line of the payroll: what it is, its reference (hours, days or percent) and its
// value as a credit (provento) or a debit (desconto); the lines with their totals.
using PayrollLine = PayrollTextLine;
using Payroll = PayrollTexts;

// The month's totals as the law lets them be paid (the apuração), beside the card's own:
// the columns the treatment changes; "—" in each while a setting cannot be read.
struct TreatedTotalsTexts {
    std::string overtime; // at 50 % and at 100 %
    std::string nightHours;
    std::string totalHours;
    std::string overtime50;
    std::string overtime100;
    std::string absence;
};

struct Espelho {
    // Identification, trimmed; any of it may be empty.
    std::string empresa;
    std::string cnpj;
    std::string trabalhador;
    std::string cpf;
    std::string competencia; // "11/2026"; empty while unknown
    // The employer's CAEPF or CNO, where it has one: the registry knows it, the card does
    // not, so the caller that has the registry fills it in.
    std::string caepfCno;
    // The worker in the company's registry, when the monthly close made the card: the
    // matrícula, the cargo, the admission and the contractual schedule of the month
    // with each working day's jornada ("Seg a Sex 08:00-12:00 13:00-17:48 (jornada 08:48);
    // Sáb folga; Dom DSR").
    std::string matricula;
    std::string cargo;
    std::string admissao;
    std::string horario;
    std::string periodo; // "01/11/2026 a 30/11/2026"; empty while the competência is unknown

    std::vector<EspelhoDay> days; // the period's days in date order: 28 to 31 rows
    MonthTotals totals;
    std::optional<TreatedTotalsTexts> treatedTotals; // printed only when present
    // What the apuração found, day by day ("05/06: tolerância, 6 min desconsiderados"),
    // or why it could not be done.
    std::vector<std::string> occurrences;
    std::optional<Payroll> payroll; // printed only when present
    // The motivos of the treated markings, numbered as the rows refer to them:
    // "1. 05/11: incluída 18:00; desconsiderada 17:12 — esqueceu de marcar a saída".
    std::vector<std::string> notes;
    bool hasMarkings() const;

    std::string program; // the program's name and release, kProductCaption
    std::string issued; // the day of issue, "17/12/2026"

    // The days still open for review, as the page says it.
    std::size_t reviewDayCount() const;
};

// "A revisar".
inline constexpr std::string_view kReviewMark = "A revisar";
// What a day before the admission prints across its hours.
inline constexpr std::string_view kBeforeAdmissionMark = "Antes da admissão";
// What the page says of its open days: "1 dia a revisar: …", "3 dias a revisar: …";
// empty when there are none.
std::string ReviewNote(std::size_t openDays);

// The espelho of a month's card. With a competência the rows are the period's real
// days in date order (from the 21st to the 20th for a period that starts on the 21st)
// with their weekdays, Sundays and holidays (the national ones and those of
// folha.holidays) marked as rest days; without one they are days 1 to 31 as the card
// numbers them. The card's days to review are marked so, with their markings. Each day
// shows the clock's markings of the shifts it begins as recorded and as treated, with
// the motivos of the included and disregarded ones as numbered notes, one per day and
// motivo. The calendar, the contract (the schedule printed, the rest days shaded), the
// apuração's totals and occurrences and the payroll are those of `priced`, the card
// treated and priced once. Throws quorrin::Error when the competência, the holiday list
// or the contractual schedule is there but does not read.
Espelho MakeEspelho(const MonthCard& card, const CardResult& priced, std::chrono::year_month_day issued);
// The card priced under its own page "Folha".
Espelho MakeEspelho(const MonthCard& card, std::chrono::year_month_day issued);

// The payroll values the page prints for a priced card: the ten lines of the treated
// month with the totals and the líquido; nullopt when there is nothing to print: a
// salary of zero, or values that cannot be worked out (a salary that is not a number).
std::optional<Payroll> PayrollOfTheMonth(const CardResult& priced);

// The identification the page lacks, as a question names it: "Empresa",
// "Trabalhador e Competência", "Empresa, Trabalhador e Competência"; empty when the
// page names the company, the worker and the month.
std::string MissingIdentification(const Espelho& espelho);

// "Espelho de ponto 11-2026 MARIA DA SILVA.pdf", without the parts that are unknown:
// "Espelho de ponto.pdf" at least. Characters a file name cannot hold are dropped.
std::string EspelhoFileName(const Espelho& espelho);

// Today's date on this computer's clock and time zone.
std::chrono::year_month_day Today();

} // namespace quorrin::report
