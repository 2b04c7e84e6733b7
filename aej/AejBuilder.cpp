/*
 * BuildAej turns the registry's company and each vínculo's treated card into an Aej for the period
 * that ends in the competência, gathering into an AejBuild whatever keeps the file from being
 * written. It fills the header and record 08 first, then numbers the clocks with RepsOf; the
 * resulting number-to-id map lets BondReader tie each original marking to its record 02. Vínculos
 * are read in registry-row order. One BondReader appends their markings and absences to the shared
 * vectors, and it collects contract schedules in a map keyed by code, shared by all vínculos, so
 * record 04 comes out sorted by code. The Aej is handed back only when there are no problems and
 * no odd days.
 */
#include "AejBuilder.h"
#include "AejWriter.h"

#include "registry/CellValues.h"
#include "registry/Period.h"
#include "registry/RegistryLayout.h"
#include "timecard/DayText.h"
#include "timecard/MarkingTreatment.h"
#include "timecard/PayParameters.h"
#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <map>
#include <utility>

namespace quorrin::aej {

namespace {

using namespace std::chrono;
using registry::Worker;

// Width of a clock number in the file: a shorter all-digit number is left-padded with zeros, and a
// longer one is treated as absent.
constexpr std::size_t kRepDigits = 17;
// The same 1-to-30 limit that AejText enforces on codHorContratual; checking it here turns a throw
// into a problem the operator can mend.
constexpr std::size_t kMaxCodeCharacters = 30;
// Weekday suffixes, indexed like the schedule's week array, which MondayFirstIndex addresses
// Monday first.
constexpr std::array<std::string_view, 7> kWeekdayCodes = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB", "DOM"};

// Looks the label up in the registry's company layout so messages name the cell as the sheet shows
// it; an empty view if the field is not in the table.
std::string_view LabelOf(registry::CompanyField field)
{
    for (const registry::FieldLayout& layout : registry::kCompanyFields)
        if (layout.field == field)
            return layout.label;
    return {};
}

// Names the vínculo by sheet, row and name, so a problem points at the cell to mend.
std::string WorkerPlace(const Worker& worker)
{
    return std::string(registry::kWorkersSheet) + ", linha " + std::to_string(worker.row) + " (" + worker.name + ")";
}

std::string MomentText(const CardMarking& marking) { return DateText(marking.date) + " " + MarkingClockText(marking); }

// How a day of the card was recorded, for the days the file lists as absences.
std::optional<AbsenceKind> AbsenceOf(const CardDay& day)
{
    // Only these two statuses make a record 07; every other status gives nullopt and no record.
    switch (day.status) {
    case DayStatus::Absence: return AbsenceKind::UnjustifiedAbsence;
    case DayStatus::PaidRest: return AbsenceKind::Dsr;
    default: return std::nullopt;
    }
}

// Inclusive at both ends of the period.
bool InPeriod(year_month_day day, const MonthCalendar& calendar)
{
    return sys_days{calendar.start()} <= sys_days{day} && sys_days{day} <= sys_days{calendar.end()};
}

// A clock's number as the file writes it, 17 digits; nullopt when the card has none.
std::optional<std::string> RepNumber(const std::string& rep)
{
    // Empty, longer than 17 or containing a non-digit gives nullopt; "1234" becomes thirteen zeros
    // followed by 1234.
    if (rep.empty() || rep.size() > kRepDigits ||
        !std::all_of(rep.begin(), rep.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::string(kRepDigits - rep.size(), '0') + rep;
}

// The clocks of the period's original markings, in the order of their numbers: a
// REP-P where a software clock wrote them (type-7 records), otherwise a REP-C, or what
// the registry says the company's clocks are.
std::vector<Rep> RepsOf(std::span<const BondCard> cards, const MonthCalendar& calendar,
                        std::optional<registry::RepType> registered)
{
    // A clock defaults to REP-C when the registry names no type or names REP-C.
    RepKind usual = RepKind::RepC;
    if (registered == registry::RepType::RepA)
        usual = RepKind::RepA;
    else if (registered == registry::RepType::RepP)
        usual = RepKind::RepP;
    // Keyed by the padded number, so the map's order is the numbers' numeric order (all have equal
    // width), and a clock met on many markings appears once.
    std::map<std::string, RepKind> kinds;
    for (const BondCard& card : cards)
        for (const CardMarking& m : card.card->markings)
            if (m.origin == MarkingOrigin::Original && InPeriod(m.shiftDay, calendar))
                if (const std::optional<std::string> number = RepNumber(m.rep)) {
                    // emplace keeps the first entry for a number; a later software-clock marking
                    // still upgrades it to REP-P, and nothing downgrades it.
                    RepKind& kind = kinds.emplace(*number, usual).first->second;
                    if (m.softwareClock)
                        kind = RepKind::RepP;
                }
    std::vector<Rep> reps;
    for (const auto& [number, kind] : kinds)
        reps.push_back({static_cast<int>(reps.size()) + 1, kind, number});
    return reps;
}

// Notes a text the file cannot hold whole, once for each field of each vínculo.
void NoteUnwritten(AejBuild& build, const Worker* worker, std::string field, std::string_view text)
{
    // Nothing is noted when every character fits.
    const std::u32string lost = UnwritableCharacters(text);
    if (lost.empty())
        return;
    // One entry per (worker, field); worker is nullptr for the company's and developer's fields.
    const auto noted = std::find_if(build.unwritten.begin(), build.unwritten.end(), [&](const UnwrittenCharacters& u) {
        return u.worker == worker && u.field == field;
    });
    if (noted == build.unwritten.end()) {
        build.unwritten.push_back({worker, std::move(field), utf8::Encode(lost)});
        return;
    }
    // Merges new characters in, each once, keeping first-met order: noted "Ł" plus "ŒŁ" gives
    // "ŁŒ".
    std::u32string characters = utf8::Decode(noted->characters);
    for (const char32_t c : lost)
        if (characters.find(c) == std::u32string::npos)
            characters += c;
    noted->characters = utf8::Encode(characters);
}

// What one vínculo's card gives the file.
class BondReader {
public:
    // Holds references only: build, the shared schedule map and repIds must outlive the reader,
    // and sharing the map catches one code used for different schedules across vínculos.
    BondReader(const registry::Registry& registry, const MonthCalendar& calendar, AejBuild& build,
               std::map<std::string, ContractSchedule>& schedules, const std::map<std::string, int>& repIds)
        : registry_(registry),
          calendar_(calendar),
          build_(build),
          schedules_(schedules),
          repIds_(repIds)
    {
    }

    // bond.id must be set before the call, since every marking and absence is stamped with it.
    // Problems are recorded and reading goes on, so one pass reports them all.
    void read(const BondCard& card, Bond& bond, std::vector<MarkingRecord>& markings, std::vector<Absence>& absences)
    {
        const Worker& worker = *card.worker;
        bond.cpf = worker.cpf;
        bond.name = worker.name;
        bond.matricula = worker.matricula;
        NoteUnwritten(build_, &worker, "nome", worker.name);
        if (worker.cpf.empty())
            problem(WorkerPlace(worker) + ": falta o CPF, que o AEJ pede de cada vínculo.");
        // Counts registry workers with the same CPF, the worker included, so more than one means
        // another vínculo exists; an empty CPF never counts.
        bond.severalBonds = !worker.cpf.empty() &&
            std::count_if(registry_.workers.begin(), registry_.workers.end(),
                          [&](const Worker& other) { return other.cpf == worker.cpf; }) > 1;
        if (bond.severalBonds && worker.matricula.empty())
            problem(WorkerPlace(worker) + ": falta a matrícula, que o AEJ pede de quem tem mais de um vínculo.");
        // The matrícula is written only in record 06, so its characters matter only then.
        if (bond.severalBonds)
            NoteUnwritten(build_, &worker, "matrícula", worker.matricula);

        readMarkings(worker, card.card->markings, bond.id, markings);
        // Absences come only from the calendar's rows on which the worker was employed.
        for (const int row : calendar_.rows()) {
            const year_month_day date = calendar_.date(row);
            if (!worker.employedOn(date))
                continue;
            if (const std::optional<AbsenceKind> kind = AbsenceOf(card.card->days.day(row)))
                absences.push_back({bond.id, *kind, date});
        }
    }

private:
    void problem(std::string text) { build_.problems.push_back(std::move(text)); }

    void readMarkings(const Worker& worker, const std::vector<CardMarking>& all, int bond,
                      std::vector<MarkingRecord>& markings)
    {
        // pairs is parallel to all: pairs[i] is the pair number of all[i].
        const std::vector<int> pairs = PairNumbers(all);
        // std::exchange sets the day's flag and returns its old value, so only the shift's first
        // entry gets the schedule code.
        std::map<year_month_day, bool> shiftStarted;
        // A missing clock number is reported once per vínculo, not for every marking.
        bool repMissing = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const CardMarking& m = all[i];
            // Filtering on shiftDay rather than date keeps a shift that starts on the period's
            // last day and ends after midnight, and drops one that began before the period.
            if (!InPeriod(m.shiftDay, calendar_))
                continue;
            MarkingRecord marking;
            marking.bond = bond;
            marking.at = {m.time(), m.zone.value_or(kDefaultZone)};
            // The enums' values are taken as the file's letters; AejText rejects any letter
            // outside "ESD" or "OIP".
            marking.type = static_cast<char>(m.type);
            marking.source = static_cast<char>(m.origin);
            marking.pair = pairs[i];
            if (m.type == MarkingType::Entry && !std::exchange(shiftStarted[m.shiftDay], true))
                marking.schedule = scheduleCode(worker, m.shiftDay);
            if (m.type == MarkingType::Disregarded || m.origin == MarkingOrigin::Included) {
                marking.motivo = m.motivo;
                NoteUnwritten(build_, &worker, "motivo de " + DateText(m.date), m.motivo);
                if (Trim(m.motivo).empty())
                    problem(worker.name + ": a marcação de " + MomentText(m) + " está sem motivo.");
            }
            // at() finds every valid number, because RepsOf collected the clock numbers of the
            // same cards' in-period original markings, using the same filter.
            if (m.origin == MarkingOrigin::Original) {
                const std::optional<std::string> number = RepNumber(m.rep);
                if (!number && !repMissing) {
                    repMissing = true;
                    problem(worker.name + ": a marcação de " + MomentText(m) +
                            " não traz o número do REP (o AFD lido não tinha o cabeçalho do relógio); importe o "
                            "AFD completo.");
                }
                if (number)
                    marking.rep = repIds_.at(*number);
            }
            markings.push_back(std::move(marking));
        }
        // Odd days block the file; only those whose shift starts in the period are listed.
        for (const auto& day : DaysWithOddMarkings(all))
            if (InPeriod(day, calendar_))
                build_.oddDays.push_back(OddDayOf(worker, all, day));
    }

    // Lists the day's counted markings as clock texts; a marking on a later calendar date than its
    // shift gets the first two characters of its date text, the day of the month as in "05:00
    // (06)".
    static OddDay OddDayOf(const Worker& worker, const std::vector<CardMarking>& all, year_month_day day)
    {
        OddDay odd{&worker, day, 0, {}};
        for (const CardMarking& m : all) {
            if (m.shiftDay != day || !m.counted())
                continue;
            ++odd.count;
            odd.markings += (odd.markings.empty() ? "" : " ") + MarkingClockText(m);
            if (m.date != m.shiftDay)
                odd.markings += " (" + DateText(m.date).substr(0, 2) + ")";
        }
        return odd;
    }

    // Returns empty when the weekday is not a work day, and the entry then carries no schedule. A
    // code is checked for characters and length only on first sight; a later sight with different
    // contents is a conflict.
    std::string scheduleCode(const Worker& worker, year_month_day day)
    {
        const registry::RegisteredSchedule& schedule = registry_.scheduleOf(worker);
        const std::optional<ContractSchedule> contract = ContractScheduleOf(schedule, weekday{sys_days{day}});
        if (!contract)
            return {};
        const auto [known, added] = schedules_.emplace(contract->code, *contract);
        if (added)
            NoteUnwritten(build_, nullptr, "código do horário " + contract->code, contract->code);
        if (added && contract->code.size() > kMaxCodeCharacters)
            problem(std::string(registry::kSchedulesSheet) + ", linha " + std::to_string(schedule.row) +
                    ": o código \"" + contract->code + "\" passa de 30 caracteres, o máximo do AEJ.");
        if (!added && known->second != *contract)
            problem(std::string(registry::kSchedulesSheet) + ", linha " + std::to_string(schedule.row) +
                    ": o código \"" + contract->code +
                    "\" já é o de outro horário do dia; dê outro código a um deles.");
        return contract->code;
    }

    const registry::Registry& registry_;
    const MonthCalendar& calendar_;
    AejBuild& build_;
    std::map<std::string, ContractSchedule>& schedules_;
    const std::map<std::string, int>& repIds_;
};

} // namespace

std::string UnwrittenCharacters::what() const
{
    // Joins the characters as "a", "b" e "c", then picks the singular or plural sentence by their
    // count.
    const std::u32string each = utf8::Decode(characters);
    std::string quoted;
    for (std::size_t i = 0; i < each.size(); ++i)
        quoted += (i == 0 ? "" : i + 1 == each.size() ? " e " : ", ") + ("\"" + utf8::Encode(each.substr(i, 1)) + "\"");
    return field + ": " + quoted +
        (each.size() == 1 ? " sai como \"?\" no AEJ, que não tem esse caractere"
                          : " saem como \"?\" no AEJ, que não tem esses caracteres");
}

// The vínculo's name comes first only when there is one.
std::string UnwrittenCharacters::text() const { return (worker != nullptr ? worker->name + ", " : std::string()) + what(); }

std::string OddDay::text() const
{
    return worker->name + ", " + DateText(day) + ": " + std::to_string(count) +
        (count == 1 ? " marcação" : " marcações") + ", número ímpar — " + markings;
}

// The suffix names the first weekday whose schedule equals this day's. With Monday to Friday alike
// and Saturday shorter, a Saturday gives "ADM-SAB" while a Tuesday gives just "ADM". A work day
// identical to the first working day gets no suffix.
std::optional<ContractSchedule> ContractScheduleOf(const registry::RegisteredSchedule& schedule, weekday day)
{
    const auto& week = schedule.week.days;
    const std::optional<DaySchedule>& contract = week[MondayFirstIndex(day)];
    if (!contract || contract->kind != DaySchedule::Kind::Work)
        return std::nullopt;
    const auto isWork = [](const std::optional<DaySchedule>& d) { return d && d->kind == DaySchedule::Kind::Work; };
    const auto firstWork = static_cast<std::size_t>(std::find_if(week.begin(), week.end(), isWork) - week.begin());
    const auto firstAlike = static_cast<std::size_t>(std::find(week.begin(), week.end(), contract) - week.begin());

    ContractSchedule result;
    result.code = schedule.code;
    if (firstAlike != firstWork)
        result.code += "-" + std::string(kWeekdayCodes[firstAlike]);
    // The jornada to the nearest minute: a night period owes reduced hours, which seldom
    // come out whole.
    result.minutes = static_cast<int>((JornadaSeconds(*contract).value_or(0) + 30) / 60);
    // AejText accepts only one or two periods, so a schedule with more throws there.
    for (const ClockPeriod& period : contract->periods)
        result.periods.emplace_back(period.start, period.end);
    return result;
}

AejBuild BuildAej(const registry::Registry& registry, std::span<const BondCard> cards, year_month competencia,
                  const ZonedMinute& generated, std::string_view version)
{
    AejBuild build;
    const registry::Company& company = registry.company;
    // The period's dates come from the company's settings and the competência, not from the
    // calendar month.
    const MonthCalendar calendar = registry::PeriodCalendar(company, competencia);
    Aej aej;
    aej.header = {company.taxId, company.caepf, company.cno, company.name, calendar.start(), calendar.end(), generated};

    const registry::Developer& developer = company.developer;
    std::vector<std::string_view> missing;
    // Every missing developer field is gathered into a single message.
    if (!developer.taxId)
        missing.push_back(LabelOf(registry::CompanyField::DeveloperTaxId));
    if (Trim(developer.name).empty())
        missing.push_back(LabelOf(registry::CompanyField::DeveloperName));
    if (Trim(developer.email).empty())
        missing.push_back(LabelOf(registry::CompanyField::DeveloperEmail));
    if (!missing.empty()) {
        std::string cells;
        // Joins the labels as "a, b e c".
        for (std::size_t i = 0; i < missing.size(); ++i)
            cells += (i == 0 ? "" : i + 1 == missing.size() ? " e " : ", ") + std::string(missing[i]);
        build.problems.push_back("Preencha na planilha " + std::string(registry::kCompanySheet) + " " +
                                 (missing.size() == 1 ? "o campo " : "os campos ") + cells +
                                 ": o AEJ identifica quem desenvolveu o programa de tratamento de ponto.");
    }
    NoteUnwritten(build, nullptr, "razão social", company.name);
    NoteUnwritten(build, nullptr, std::string(LabelOf(registry::CompanyField::DeveloperName)), developer.name);
    NoteUnwritten(build, nullptr, std::string(LabelOf(registry::CompanyField::DeveloperEmail)), developer.email);
    aej.program = {std::string(kProgramName),
                   std::string(version),
                   developer.taxId.value_or(TaxId{}),
                   developer.name,
                   developer.email};

    // Clocks must be numbered before the vínculos are read, since readMarkings looks their ids up
    // in repIds.
    aej.reps = RepsOf(cards, calendar, company.repType);
    std::map<std::string, int> repIds;
    for (const Rep& rep : aej.reps)
        repIds[rep.number] = rep.id;

    // stable_sort keeps the given order among cards with equal rows, so ids are deterministic.
    std::vector<BondCard> ordered(cards.begin(), cards.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const BondCard& a, const BondCard& b) { return a.worker->row < b.worker->row; });
    std::map<std::string, ContractSchedule> schedules;
    BondReader reader(registry, calendar, build, schedules, repIds);
    for (const BondCard& card : ordered) {
        Bond bond;
        // The id is set before read because markings and absences are stamped with it.
        bond.id = static_cast<int>(aej.bonds.size()) + 1;
        reader.read(card, bond, aej.markings, aej.absences);
        aej.bonds.push_back(std::move(bond));
    }
    // Moving out of the map gives record 04 in code order.
    for (auto& [code, schedule] : schedules)
        aej.schedules.push_back(std::move(schedule));

    // Any problem or odd day leaves aej empty, but the lists are still returned for the operator.
    if (build.problems.empty() && build.oddDays.empty())
        build.aej = std::move(aej);
    return build;
}

ZonedMinute LocalNow()
{
    // localtime_r and tm_gmtoff are POSIX/BSD facilities; tm_gmtoff is seconds east of UTC, hence
    // the division by 60.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto date = year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
        day{static_cast<unsigned>(local.tm_mday)};
    // Built from the local date and time fields, so the minutes count wall-clock time as
    // ZonedMinute expects, not UTC.
    const std::int64_t minutes =
        std::int64_t{sys_days{date}.time_since_epoch().count()} * 1440 + local.tm_hour * 60 + local.tm_min;
    return {minutes, static_cast<int>(local.tm_gmtoff / 60)};
}

} // namespace quorrin::aej
