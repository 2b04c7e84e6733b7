/*
 * Turns a month's card and its priced result into an Espelho, the printable page. The page holds
 * identification texts, one row per day, the clock markings placed in their day rows with flags
 * and numbered notes, the card's and the treated totals, occurrences and the payroll. MakeEspelho
 * asks CalendarOf for the period first, so an unreadable competência, holiday list or weekday
 * schedule throws before anything is filled. With a period the rows follow the calendar and carry
 * dates, weekdays, rest days and admission; without one they are plain day numbers. The helpers at
 * the end give the review note, the missing identification, the file name and the local date.
 */
#include "Espelho.h"

#include "timecalc/Ascii.h"
#include "timecalc/Error.h"
#include "timecalc/HoursText.h"
#include "timecard/Calendar.h"
#include "timecard/FileNameText.h"
#include "timecard/Product.h"
#include "timecard/WeekSchedule.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <tuple>

namespace quorrin::report {

namespace {

using namespace std::chrono;

std::string TwoDigits(unsigned value)
{
    char text[3];
    // Only the last two digits are kept: 7 gives 07, and 123 gives 23.
    std::snprintf(text, sizeof text, "%02u", value % 100);
    return text;
}

std::string Trimmed(const std::string& text) { return std::string(Trim(text)); }

// The period's calendar as the context read it; none while the page has no
// competência. A competência or a holiday list typed but unreadable, or a weekday's
// schedule, stops the page: it would print a month that is not the card's.
const std::optional<MonthCalendar>& CalendarOf(const FolhaFields& folha, const CardContext& context)
{
    // Returned by reference, so the empty calendar must be a static object that outlives the call.
    static const std::optional<MonthCalendar> kNone;
    // Checked before the competência, so a schedule problem throws even when no competência is
    // typed.
    if (const auto& problem = context.settings.scheduleProblem)
        throw Error("O horário contratual de " + std::string(ScheduleDayName(problem->first)) +
                    " não se lê: " + problem->second);
    const std::string typed = Trimmed(folha.competencia);
    if (typed.empty())
        return kNone;
    // NoCompetencia and None both go on to the context's calendar.
    switch (context.period.problem) {
    case FolhaPeriod::Problem::BadCompetencia:
        throw Error("A competência \"" + typed + "\" não é um mês: escreva MM/AAAA, como 11/2026.");
    case FolhaPeriod::Problem::BadHolidays:
        throw Error("Os feriados \"" + folha.holidays +
                    "\" não são dias do mês: escreva os dias separados por vírgula, como 2,15.");
    case FolhaPeriod::Problem::NoCompetencia:
    case FolhaPeriod::Problem::None: break;
    }
    return context.calendar();
}

std::string HoursOf(ExactDuration hours, bool known)
{
    // When the settings are incomplete, every treated total prints as not available instead of a
    // number.
    return known ? HoursText(hours.roundedSeconds()) : std::string(kNotAvailable);
}

TreatedTotalsTexts TreatedTotalsOf(const MonthTreatment& treatment, bool known)
{
    const TreatedTotals& t = treatment.totals;
    // The first text is 50% and 100% overtime added together, ahead of each part on its own.
    return {HoursOf(t.overtime50 + t.overtime100, known),
            HoursOf(t.night, known),
            HoursOf(t.total, known),
            HoursOf(t.overtime50, known),
            HoursOf(t.overtime100, known),
            HoursOf(t.absence, known)};
}

EspelhoDay DayRow(const MonthCard& card, int day)
{
    EspelhoDay row;
    row.date = std::to_string(day);
    // Copies the card's cell for each day column. The date here is the bare day number, which
    // MakeEspelho replaces when there is a period.
    for (std::size_t i = 0; i < kDayColumns.size(); ++i)
        row.times[i] = card.days.cell(day, kDayColumns[i]);
    if (const ReviewDay* review = FindReviewDay(card.reviewDays, day)) {
        row.review = true;
        row.markings = review->markings;
        row.reviewReason = review->reason;
    }
    return row;
}

// "01/11", or "01/11/2026" with the year.
std::string DayText(year_month_day date, bool withYear)
{
    const std::string text = DateText(date); // "01/11/2026"
    return withYear ? text : text.substr(0, 5);
}

std::string_view FlagName(char flag)
{
    switch (flag) {
    case 'I': return "incluída";
    case 'D': return "desconsiderada";
    default: return "pré-assinalada";
    }
}

char FlagOf(const CardMarking& marking)
{
    // A marking that is not counted is flagged D whatever its origin. A counted original gets no
    // flag (0), and other origins use the origin's own character value.
    if (!marking.counted())
        return 'D';
    if (marking.origin == MarkingOrigin::Original)
        return 0;
    return static_cast<char>(marking.origin);
}

// The markings of the month's shifts into their rows, and a note for each day's motivo
// (the markings treated together share theirs), numbered in the order of the days.
void PlaceMarkings(const std::vector<CardMarking>& markings, const MonthCalendar& calendar, Espelho& espelho)
{
    // MakeEspelho pushed the page's days in this same order, so a row's position in rows is its
    // index in espelho.days.
    const std::vector<int> rows = calendar.rows();
    std::vector<CardMarking> sorted = markings;
    SortMarkings(sorted);
    struct Note {
        year_month_day day;
        std::string motivo;
        std::vector<std::pair<char, std::string>> treated; // flag and time
    };
    std::vector<Note> notes;
    for (const CardMarking& marking : sorted) {
        const std::optional<int> row = calendar.rowOf(marking.shiftDay);
        if (!row)
            continue;
        // The page lists the period's rows in date order (21 … 31, 1 … 20).
        const auto place = std::find(rows.begin(), rows.end(), *row);
        // Markings whose shift day lies outside the period, or past the rows built, are skipped.
        if (place == rows.end() || static_cast<std::size_t>(place - rows.begin()) >= espelho.days.size())
            continue;
        EspelhoMarking shown;
        shown.time = MarkingClockText(marking);
        // A marking dated apart from its shift gets its own day in parentheses: 02:10 on the 2nd
        // for the shift of the 1st shows 02:10 (02).
        if (marking.date != marking.shiftDay)
            shown.time += " (" + TwoDigits(static_cast<unsigned>(marking.date.day())) + ")";
        shown.flag = FlagOf(marking);
        // Only flagged markings with a motivo get a note. Markings of one shift day with the same
        // motivo share a note, numbered from 1 in order of first appearance among the sorted
        // markings.
        if (!marking.motivo.empty() && shown.flag != 0) {
            auto note = std::find_if(notes.begin(), notes.end(), [&](const Note& n) {
                return n.day == marking.shiftDay && n.motivo == marking.motivo;
            });
            if (note == notes.end())
                note = notes.insert(notes.end(), Note{marking.shiftDay, marking.motivo, {}});
            note->treated.emplace_back(shown.flag, shown.time);
            shown.note = static_cast<int>(note - notes.begin()) + 1;
        }
        espelho.days[static_cast<std::size_t>(place - rows.begin())].clockMarkings.push_back(std::move(shown));
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        std::string text = std::to_string(i + 1) + ". " + DayText(notes[i].day, false) + ":";
        for (const char flag : {'I', 'D'}) {
            std::string times;
            for (const auto& [treatedFlag, time] : notes[i].treated)
                if (treatedFlag == flag)
                    times += (times.empty() ? " " : ", ") + time;
            if (!times.empty())
                text += (text.back() == ':' ? " " : "; ") + std::string(FlagName(flag)) + times;
        }
        espelho.notes.push_back(text + " — " + notes[i].motivo);
    }
}

// The admission as the card keeps it, "dd/mm/aaaa"; nullopt for another text.
std::optional<year_month_day> AdmissionDate(std::string_view text)
{
    // Trims spaces at both ends. An all-space text becomes empty, since find_last_not_of gives
    // npos and npos + 1 wraps to 0.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    text = text.substr(std::min(text.size(), text.find_first_not_of(' ')));
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    for (const auto& [part, from, length] : {std::tuple{0, 0, 2}, std::tuple{1, 3, 2}, std::tuple{2, 6, 4}})
        for (std::size_t i = 0; i < static_cast<std::size_t>(length); ++i) {
            const char c = text[static_cast<std::size_t>(from) + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
        }
    const year_month_day date{year{parts[2]}, month{static_cast<unsigned>(parts[1])}, day{static_cast<unsigned>(parts[0])}};
    // ok() rejects a well-formed text for a day the month lacks, such as day 31 of February.
    return date.ok() ? std::optional(date) : std::nullopt;
}

} // namespace

Espelho MakeEspelho(const MonthCard& card, const CardResult& priced, year_month_day issued)
{
    const FolhaFields& folha = card.folha;
    const CardContext& context = priced.context;
    const std::optional<MonthCalendar>& period = CalendarOf(folha, context);
    Espelho espelho;
    espelho.empresa = Trimmed(folha.company);
    espelho.cnpj = Trimmed(folha.cnpj);
    espelho.trabalhador = Trimmed(folha.worker);
    espelho.cpf = Trimmed(folha.workerId);
    espelho.matricula = Trimmed(folha.matricula);
    espelho.cargo = Trimmed(folha.role);
    espelho.admissao = Trimmed(folha.admission);
    espelho.horario = context.contract->summary();

    if (period) {
        const MonthCalendar& calendar = *period;
        espelho.competencia = CompetenciaText(calendar.month());
        const std::optional<year_month_day> admission = AdmissionDate(folha.admission);
        for (const int day : calendar.rows()) {
            EspelhoDay row = DayRow(card, day);
            row.date = DateText(calendar.date(day));
            row.weekday = WeekdayAbbreviation(calendar.weekday(day));
            row.restDay = context.contract->on(calendar.date(day)).paidRest();
            // An unreadable admission marks no day as before admission.
            row.beforeAdmission = admission && calendar.date(day) < *admission;
            espelho.days.push_back(std::move(row));
        }
        espelho.periodo = DateText(calendar.start()) + " a " + DateText(calendar.end());
        PlaceMarkings(card.markings, calendar, espelho);
    } else {
        // Without a period the rows run from kFirstDay to kLastDay with only the day number and
        // the card's cells. No markings are placed and no period text is set.
        for (int day = kFirstDay; day <= kLastDay; ++day)
            espelho.days.push_back(DayRow(card, day));
    }

    espelho.totals = card.totals;
    if (const std::optional<MonthTreatment>& treatment = priced.treatment.treatment) {
        // Treated totals appear whenever a treatment exists, as not-available texts when the
        // settings are incomplete. Occurrences come only with complete settings, while each
        // settings problem is listed either way.
        espelho.treatedTotals = TreatedTotalsOf(*treatment, context.settings.complete());
        if (context.settings.complete())
            for (const Occurrence& occurrence : treatment->occurrences)
                espelho.occurrences.push_back(occurrence.text);
    }
    for (const auto& [setting, problem] : context.settings.problems)
        espelho.occurrences.push_back("Apuração não feita: " + problem);
    espelho.payroll = PayrollOfTheMonth(priced);
    espelho.program = kProductCaption;
    espelho.issued = DateText(issued);
    return espelho;
}

Espelho MakeEspelho(const MonthCard& card, year_month_day issued)
{
    // Prices the card itself, then builds the page from that result.
    return MakeEspelho(card, PriceCard(card), issued);
}

std::string EspelhoMarking::text() const
{
    std::string shown = time;
    // A flag adds a space, the flag and, with a note, the note's number: 08:00 I1. Without a note
    // it is just 08:00 D.
    if (flag != 0)
        shown += ' ' + std::string(1, flag) + (note > 0 ? std::to_string(note) : std::string());
    return shown;
}

bool Espelho::hasMarkings() const
{
    return std::any_of(days.begin(), days.end(), [](const EspelhoDay& day) { return !day.clockMarkings.empty(); });
}

std::size_t Espelho::reviewDayCount() const
{
    return static_cast<std::size_t>(
        std::count_if(days.begin(), days.end(), [](const EspelhoDay& day) { return day.review; }));
}

std::string ReviewNote(std::size_t openDays)
{
    // Empty when no day is left to review, so the page prints no note.
    if (openDays == 0)
        return {};
    return std::to_string(openDays) + (openDays == 1 ? " dia a revisar" : " dias a revisar") +
        ": as marcações do relógio estão impressas sem horas calculadas; confira antes de assinar.";
}

std::optional<Payroll> PayrollOfTheMonth(const CardResult& priced)
{
    const std::optional<PayParameters>& pay = priced.context.pay.parameters;
    // No payroll without pay parameters, with a zero salary, or when the priced payroll yields no
    // texts.
    if (!pay || pay->salary == 0)
        return std::nullopt;
    PayrollTexts payroll = PayrollTextsOf(priced.payroll);
    if (!payroll.available())
        return std::nullopt;
    return payroll;
}

std::string MissingIdentification(const Espelho& espelho)
{
    std::vector<std::string_view> missing;
    // Lists whichever of the three identification fields are empty, joined like Empresa,
    // Trabalhador e Competência. The text is empty when all three are filled.
    for (const auto& [field, name] :
         {std::pair{&espelho.empresa, "Empresa"}, std::pair{&espelho.trabalhador, "Trabalhador"},
          std::pair{&espelho.competencia, "Competência"}})
        if (field->empty())
            missing.emplace_back(name);
    std::string text;
    for (std::size_t i = 0; i < missing.size(); ++i)
        text += std::string(i == 0 ? "" : i + 1 == missing.size() ? " e " : ", ") + std::string(missing[i]);
    return text;
}

std::string EspelhoFileName(const Espelho& espelho)
{
    std::string name = "Espelho de ponto";
    // Empty parts are left out, so a page with neither part is named Espelho de ponto.pdf.
    for (const std::string& part : {CompetenciaFileText(espelho.competencia), FileNameText(espelho.trabalhador)})
        if (!part.empty())
            name += " " + part;
    return name + ".pdf";
}

year_month_day Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own tm; tm_year counts from 1900 and tm_mon from 0, hence the
    // offsets below.
    localtime_r(&now, &local);
    return year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
        day{static_cast<unsigned>(local.tm_mday)};
}

} // namespace quorrin::report
