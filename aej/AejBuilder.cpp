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
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <variant>
#include <utility>

namespace quorrin::aej {

namespace {

using namespace std::chrono;
using registry::Worker;

constexpr std::size_t kRepDigits = 17;
constexpr std::size_t kMaxCodeCharacters = 30;
constexpr std::array<std::string_view, 7> kWeekdayCodes = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB", "DOM"};

std::string_view LabelOf(registry::CompanyField field)
{
    for (const registry::FieldLayout& layout : registry::kCompanyFields)
        if (layout.field == field)
            return layout.label;
    return {};
}

std::string WorkerPlace(const Worker& worker)
{
    return std::string(registry::kWorkersSheet) + ", linha " + std::to_string(worker.row) + " (" + worker.name + ")";
}

std::string MomentText(const CardMarking& marking) { return DateText(marking.date) + " " + MarkingClockText(marking); }

// How a day of the card was recorded, for the days the file lists as absences.
std::optional<AbsenceKind> AbsenceOf(const CardDay& day)
{
    switch (day.status) {
    case DayStatus::Absence: return AbsenceKind::UnjustifiedAbsence;
    case DayStatus::PaidRest: return AbsenceKind::Dsr;
    default: return std::nullopt;
    }
}

bool InPeriod(year_month_day day, const MonthCalendar& calendar)
{
    return sys_days{calendar.start()} <= sys_days{day} && sys_days{day} <= sys_days{calendar.end()};
}

// A clock's number as the file writes it, 17 digits; nullopt when the card has none.
std::optional<std::string> RepNumber(const std::string& rep)
{
    if (rep.empty() || rep.size() > kRepDigits ||
        !std::all_of(rep.begin(), rep.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::string(kRepDigits - rep.size(), '0') + rep;
}

// Notes a text the file cannot hold whole, once for each field of each vínculo.
void NoteUnwritten(std::vector<UnwrittenCharacters>& unwritten, const Worker* worker, std::string field,
                   std::string_view text)
{
    const std::u32string lost = UnwritableCharacters(text);
    if (lost.empty())
        return;
    const auto noted = std::find_if(unwritten.begin(), unwritten.end(), [&](const UnwrittenCharacters& u) {
        return u.worker == worker && u.field == field;
    });
    if (noted == unwritten.end()) {
        unwritten.push_back({worker, std::move(field), utf8::Encode(lost)});
        return;
    }
    std::u32string characters = utf8::Decode(noted->characters);
    for (const char32_t c : lost)
        if (characters.find(c) == std::u32string::npos)
            characters += c;
    noted->characters = utf8::Encode(characters);
}

// A contractual schedule shifts began under, as the file codes it, the registry's row of
// the schedule, and how many shifts in a row did.
struct ScheduleUse {
    ContractSchedule contract;
    int row = 0;
    int times = 1;
};

// What a vínculo's card gives the file, read on its own: his records (a marking's clock
// by its number until every card is read) and, in the order met, what the whole file
// must be told of (a problem, a character the file cannot hold, a schedule used).
// A record 05 as a part keeps it, small: a company's month holds hundreds of thousands.
// Its schedule and motivo are texts of the part, by number (0: none).
struct KeptMarking {
    std::int64_t time = 0;
    std::int32_t rep = -1; // the clock's number in the order met; -1 for none
    std::int16_t zone = 0;
    std::int16_t pair = 0;
    std::uint16_t schedule = 0;
    std::uint16_t motivo = 0;
    char type = 'E';
    char source = 'O';
};

struct BondPart {
    Bond bond;
    std::vector<KeptMarking> markings;
    std::vector<std::string> texts{std::string()}; // the schedules' codes and motivos, each once
    std::vector<Absence> absences;
    std::vector<OddDay> oddDays;
    std::vector<std::variant<std::string, UnwrittenCharacters, ScheduleUse>> told;
};

// Reads one vínculo's card into its part.
class BondReader {
public:
    // `numbering`: each clock's number met so far, numbered in the order met; a marking
    // holds its clock by that number until every card is read.
    BondReader(const registry::Registry& registry, const MonthCalendar& calendar, std::map<std::string, int>& numbering)
        : registry_(registry),
          calendar_(calendar),
          numbering_(numbering)
    {
    }

    BondPart read(const BondCard& card, int id)
    {
        BondPart part;
        part_ = &part;
        Bond& bond = part.bond;
        bond.id = id;
        const Worker& worker = *card.worker;
        bond.cpf = worker.cpf;
        bond.name = worker.name;
        bond.matricula = worker.matricula;
        unwritten(worker, "nome", worker.name);
        if (worker.cpf.empty())
            problem(WorkerPlace(worker) + ": falta o CPF, que o AEJ pede de cada vínculo.");
        bond.severalBonds = !worker.cpf.empty() &&
            std::count_if(registry_.workers.begin(), registry_.workers.end(),
                          [&](const Worker& other) { return other.cpf == worker.cpf; }) > 1;
        if (bond.severalBonds && worker.matricula.empty())
            problem(WorkerPlace(worker) + ": falta a matrícula, que o AEJ pede de quem tem mais de um vínculo.");
        if (bond.severalBonds)
            unwritten(worker, "matrícula", worker.matricula);

        readMarkings(worker, card.card->markings);
        for (const int row : calendar_.rows()) {
            const year_month_day date = calendar_.date(row);
            if (!worker.employedOn(date))
                continue;
            if (const std::optional<AbsenceKind> kind = AbsenceOf(card.card->days.day(row)))
                part.absences.push_back({bond.id, *kind, date});
        }
        // Kept until every card is read: no room to spare.
        part.markings.shrink_to_fit();
        part.texts.shrink_to_fit();
        part.absences.shrink_to_fit();
        part.told.shrink_to_fit();
        part_ = nullptr;
        return part;
    }

private:
    void problem(std::string text) { part_->told.emplace_back(std::move(text)); }

    // A vínculo's own fields are his alone: each noted once within his part.
    void unwritten(const Worker& worker, std::string field, std::string_view text)
    {
        std::vector<UnwrittenCharacters> one;
        const auto same = [&](const auto& told) {
            const auto* noted = std::get_if<UnwrittenCharacters>(&told);
            return noted != nullptr && noted->field == field;
        };
        const auto noted = std::find_if(part_->told.begin(), part_->told.end(), same);
        if (noted != part_->told.end())
            one.push_back(std::get<UnwrittenCharacters>(*noted));
        NoteUnwritten(one, &worker, std::move(field), text);
        if (one.empty())
            return;
        if (noted != part_->told.end())
            *noted = std::move(one.front());
        else
            part_->told.emplace_back(std::move(one.front()));
    }

    // A text of the part by its number, each kept once.
    std::uint16_t text(const std::string& value)
    {
        std::vector<std::string>& texts = part_->texts;
        const auto found = std::find(texts.begin(), texts.end(), value);
        if (found != texts.end())
            return static_cast<std::uint16_t>(found - texts.begin());
        texts.push_back(value);
        return static_cast<std::uint16_t>(texts.size() - 1);
    }

    void readMarkings(const Worker& worker, const std::vector<CardMarking>& all)
    {
        const std::vector<int> pairs = PairNumbers(all);
        std::map<year_month_day, bool> shiftStarted;
        bool repMissing = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const CardMarking& m = all[i];
            if (!InPeriod(m.shiftDay, calendar_))
                continue;
            KeptMarking marking;
            marking.time = m.time();
            marking.zone = static_cast<std::int16_t>(m.zone.value_or(kDefaultZone));
            marking.type = static_cast<char>(m.type);
            marking.source = static_cast<char>(m.origin);
            marking.pair = static_cast<std::int16_t>(pairs[i]);
            if (m.type == MarkingType::Entry && !std::exchange(shiftStarted[m.shiftDay], true))
                marking.schedule = text(scheduleCode(worker, m.shiftDay));
            if (m.type == MarkingType::Disregarded || m.origin == MarkingOrigin::Included) {
                marking.motivo = text(m.motivo);
                unwritten(worker, "motivo de " + DateText(m.date), m.motivo);
                if (Trim(m.motivo).empty())
                    problem(worker.name + ": a marcação de " + MomentText(m) + " está sem motivo.");
            }
            if (m.origin == MarkingOrigin::Original) {
                const std::optional<std::string> number = RepNumber(m.rep);
                if (!number && !repMissing) {
                    repMissing = true;
                    problem(worker.name + ": a marcação de " + MomentText(m) +
                            " não traz o número do REP (o AFD lido não tinha o cabeçalho do relógio); importe o "
                            "AFD completo.");
                }
                if (number) {
                    // Numbered once every card is read, in the order of the clocks' numbers.
                    marking.rep = numbering_.emplace(*number, static_cast<int>(numbering_.size())).first->second;
                }
            }
            part_->markings.push_back(marking);
        }
        for (const auto& day : DaysWithOddMarkings(all))
            if (InPeriod(day, calendar_))
                part_->oddDays.push_back(OddDayOf(worker, all, day));
    }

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

    std::string scheduleCode(const Worker& worker, year_month_day day)
    {
        const registry::RegisteredSchedule& schedule = registry_.scheduleOf(worker);
        std::optional<ContractSchedule> contract = ContractScheduleOf(schedule, weekday{sys_days{day}});
        if (!contract)
            return {};
        std::string code = contract->code;
        // A month of shifts under one schedule is kept once, with its count.
        if (auto* last = part_->told.empty() ? nullptr : std::get_if<ScheduleUse>(&part_->told.back());
            last != nullptr && last->row == schedule.row && last->contract == *contract)
            ++last->times;
        else
            part_->told.emplace_back(ScheduleUse{std::move(*contract), schedule.row});
        return code;
    }

    const registry::Registry& registry_;
    const MonthCalendar& calendar_;
    std::map<std::string, int>& numbering_;
    BondPart* part_ = nullptr;
};

// The schedules the file lists, each code once: a code first met is noted for its
// characters and its length; one met again must be the same schedule.
void UseSchedule(const ScheduleUse& use, std::map<std::string, ContractSchedule>& schedules, AejBuild& build)
{
    const std::string code = use.contract.code;
    const auto [known, added] = schedules.emplace(code, use.contract);
    if (added)
        NoteUnwritten(build.unwritten, nullptr, "código do horário " + code, code);
    if (added && code.size() > kMaxCodeCharacters)
        build.problems.push_back(std::string(registry::kSchedulesSheet) + ", linha " + std::to_string(use.row) +
                                 ": o código \"" + code + "\" passa de 30 caracteres, o máximo do AEJ.");
    if (!added && known->second != use.contract)
        build.problems.push_back(std::string(registry::kSchedulesSheet) + ", linha " + std::to_string(use.row) +
                                 ": o código \"" + code +
                                 "\" já é o de outro horário do dia; dê outro código a um deles.");
}

} // namespace

std::string UnwrittenCharacters::what() const
{
    const std::u32string each = utf8::Decode(characters);
    std::string quoted;
    for (std::size_t i = 0; i < each.size(); ++i)
        quoted += (i == 0 ? "" : i + 1 == each.size() ? " e " : ", ") + ("\"" + utf8::Encode(each.substr(i, 1)) + "\"");
    return field + ": " + quoted +
        (each.size() == 1 ? " sai como \"?\" no AEJ, que não tem esse caractere"
                          : " saem como \"?\" no AEJ, que não tem esses caracteres");
}

std::string UnwrittenCharacters::text() const
{
    return (worker != nullptr ? worker->name + ", " : std::string()) + what();
}

std::string OddDay::text() const
{
    return worker->name + ", " + DateText(day) + ": " + std::to_string(count) +
        (count == 1 ? " marcação" : " marcações") + ", número ímpar — " + markings;
}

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
    for (const ClockPeriod& period : contract->periods)
        result.periods.emplace_back(period.start, period.end);
    return result;
}

struct AejAssembly::Parts {
    const registry::Registry& registry;
    MonthCalendar calendar;
    ZonedMinute generated;
    std::string version;
    RepKind usual = RepKind::RepC;
    std::map<const Worker*, int> ids;
    std::vector<std::optional<BondPart>> parts; // by the vínculo's number
    // The clocks of the period's original markings: a REP-P where a software clock wrote
    // them (type-7 records), otherwise a REP-C, or what the registry says the company's
    // clocks are.
    std::map<std::string, RepKind> reps;
    std::map<std::string, int> numbering; // each clock's number in the order met
};

AejAssembly::AejAssembly(const registry::Registry& registry, std::span<const registry::Worker* const> bonds,
                         year_month competencia, const ZonedMinute& generated, std::string_view version)
    : parts_(std::make_unique<Parts>(Parts{.registry = registry,
                                           .calendar = registry::PeriodCalendar(registry.company, competencia),
                                           .generated = generated,
                                           .version = std::string(version),
                                           .usual = RepKind::RepC,
                                           .ids = {},
                                           .parts = {},
                                           .reps = {},
                                           .numbering = {}}))
{
    if (registry.company.repType == registry::RepType::RepA)
        parts_->usual = RepKind::RepA;
    else if (registry.company.repType == registry::RepType::RepP)
        parts_->usual = RepKind::RepP;
    std::vector<const Worker*> ordered(bonds.begin(), bonds.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Worker* a, const Worker* b) { return a->row < b->row; });
    for (const Worker* worker : ordered)
        parts_->ids.emplace(worker, static_cast<int>(parts_->ids.size()) + 1);
    parts_->parts.resize(parts_->ids.size());
}

AejAssembly::~AejAssembly() = default;

AejAssembly::Read AejAssembly::add(const BondCard& card)
{
    Parts& p = *parts_;
    for (const CardMarking& m : card.card->markings)
        if (m.origin == MarkingOrigin::Original && InPeriod(m.shiftDay, p.calendar))
            if (const std::optional<std::string> number = RepNumber(m.rep)) {
                RepKind& kind = p.reps.emplace(*number, p.usual).first->second;
                if (m.softwareClock)
                    kind = RepKind::RepP;
            }
    const int id = p.ids.at(card.worker);
    BondPart& part = p.parts[static_cast<std::size_t>(id - 1)].emplace(
        BondReader(p.registry, p.calendar, p.numbering).read(card, id));
    Read read{part.oddDays, {}};
    for (const auto& told : part.told)
        if (const auto* unwritten = std::get_if<UnwrittenCharacters>(&told))
            read.unwritten.push_back(*unwritten);
    return read;
}

AejBuild AejAssembly::finish()
{
    Parts& p = *parts_;
    AejBuild build;
    const registry::Company& company = p.registry.company;
    Aej aej;
    aej.header = {company.taxId,      company.caepf,    company.cno, company.name,
                  p.calendar.start(), p.calendar.end(), p.generated};

    const registry::Developer& developer = company.developer;
    std::vector<std::string_view> missing;
    if (!developer.taxId)
        missing.push_back(LabelOf(registry::CompanyField::DeveloperTaxId));
    if (Trim(developer.name).empty())
        missing.push_back(LabelOf(registry::CompanyField::DeveloperName));
    if (Trim(developer.email).empty())
        missing.push_back(LabelOf(registry::CompanyField::DeveloperEmail));
    if (!missing.empty()) {
        std::string cells;
        for (std::size_t i = 0; i < missing.size(); ++i)
            cells += (i == 0 ? "" : i + 1 == missing.size() ? " e " : ", ") + std::string(missing[i]);
        build.problems.push_back("Preencha na planilha " + std::string(registry::kCompanySheet) + " " +
                                 (missing.size() == 1 ? "o campo " : "os campos ") + cells +
                                 ": o AEJ identifica quem desenvolveu o programa de tratamento de ponto.");
    }
    NoteUnwritten(build.unwritten, nullptr, "razão social", company.name);
    NoteUnwritten(build.unwritten, nullptr, std::string(LabelOf(registry::CompanyField::DeveloperName)),
                  developer.name);
    NoteUnwritten(build.unwritten, nullptr, std::string(LabelOf(registry::CompanyField::DeveloperEmail)),
                  developer.email);
    aej.program = {std::string(kProgramName), p.version, developer.taxId.value_or(TaxId{}), developer.name,
                   developer.email};

    // The clocks in the order of their numbers.
    std::map<std::string, int> repIds;
    for (const auto& [number, kind] : p.reps) {
        aej.reps.push_back({static_cast<int>(aej.reps.size()) + 1, kind, number});
        repIds[number] = aej.reps.back().id;
    }
    std::vector<int> repOf(p.numbering.size());
    for (const auto& [number, met] : p.numbering)
        repOf[static_cast<std::size_t>(met)] = repIds.at(number);

    std::map<std::string, ContractSchedule> schedules;
    for (std::optional<BondPart>& part : p.parts) {
        if (!part)
            continue;
        for (auto& told : part->told) {
            if (auto* problem = std::get_if<std::string>(&told))
                build.problems.push_back(std::move(*problem));
            else if (auto* unwritten = std::get_if<UnwrittenCharacters>(&told))
                build.unwritten.push_back(std::move(*unwritten));
            else
                for (int n = 0; n < std::get<ScheduleUse>(told).times; ++n)
                    UseSchedule(std::get<ScheduleUse>(told), schedules, build);
        }
        build.oddDays.insert(build.oddDays.end(), part->oddDays.begin(), part->oddDays.end());
    }
    // The records only for a file that is written.
    if (!build.problems.empty() || !build.oddDays.empty())
        return build;
    for (auto& [code, schedule] : schedules)
        aej.schedules.push_back(std::move(schedule));
    std::size_t markings = 0;
    std::size_t absences = 0;
    for (const std::optional<BondPart>& part : p.parts)
        if (part) {
            markings += part->markings.size();
            absences += part->absences.size();
        }
    aej.markings.reserve(markings);
    aej.absences.reserve(absences);
    for (std::optional<BondPart>& part : p.parts) {
        if (!part)
            continue;
        for (const KeptMarking& kept : part->markings) {
            MarkingRecord& marking = aej.markings.emplace_back();
            marking.bond = part->bond.id;
            marking.at = {kept.time, kept.zone};
            if (kept.rep >= 0)
                marking.rep = repOf[static_cast<std::size_t>(kept.rep)];
            marking.type = kept.type;
            marking.pair = kept.pair;
            marking.source = kept.source;
            marking.schedule = part->texts[kept.schedule];
            marking.motivo = part->texts[kept.motivo];
        }
        aej.absences.insert(aej.absences.end(), part->absences.begin(), part->absences.end());
        aej.bonds.push_back(std::move(part->bond));
        part.reset();
    }
    build.aej = std::move(aej);
    return build;
}

AejBuild BuildAej(const registry::Registry& registry, std::span<const BondCard> cards, year_month competencia,
                  const ZonedMinute& generated, std::string_view version)
{
    std::vector<const Worker*> bonds;
    for (const BondCard& card : cards)
        bonds.push_back(card.worker);
    AejAssembly assembly(registry, bonds, competencia, generated, version);
    for (const BondCard& card : cards)
        assembly.add(card);
    return assembly.finish();
}

ZonedMinute LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto date = year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
        day{static_cast<unsigned>(local.tm_mday)};
    const std::int64_t minutes =
        std::int64_t{sys_days{date}.time_since_epoch().count()} * 1440 + local.tm_hour * 60 + local.tm_min;
    return {minutes, static_cast<int>(local.tm_gmtoff / 60)};
}

} // namespace quorrin::aej
