#pragma once

#include "timecard/FolhaFields.h"
#include "timecard/WeekSchedule.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How an office treats its cards under the law: the tolerance for the variations of the
// markings (CLT art. 58 §1, TST Súmula 366), whether night work prolonged past 05:00
// stays night work (Súmula 60 II) and the worker's contractual schedule.
namespace quorrin {

inline constexpr int kDefaultTolerancePerMarking = 5;
inline constexpr int kDefaultToleranceDaily = 10;
// Beyond an hour a "tolerance" is no longer a variation of the markings; a larger figure
// is taken for a typing slip.
inline constexpr int kMaxToleranceMinutes = 60;
// An occasional break shortened by up to five minutes in all, from small variations of its
// markings, is no suppressed break (TST IRR Tema 14).
inline constexpr int kDefaultBreakTolerance = 5;

struct TreatmentSettings {
    int tolerancePerMarking = kDefaultTolerancePerMarking; // minutes
    int toleranceDaily = kDefaultToleranceDaily; // minutes
    bool extendNight = true;
    WeekSchedule schedule; // no weekday given: no contractual times
    int breakTolerance = kDefaultBreakTolerance; // minutes the break may fall short unpaid

    bool operator==(const TreatmentSettings&) const = default;
};

// The settings as the page "Folha", its sheet and the registry label them.
inline constexpr std::string_view kTolerancePerMarkingLabel = "Tolerância por marcação (min)";
inline constexpr std::string_view kToleranceDailyLabel = "Tolerância diária (min)";
inline constexpr std::string_view kNightExtensionLabel = "Prorrogação do horário noturno";
inline constexpr std::string_view kScheduleLabel = "Horário contratual";
inline constexpr std::string_view kBreakToleranceLabel = "Tolerância do intervalo (min)";

enum class TreatmentSetting { TolerancePerMarking, ToleranceDaily, NightExtension, Schedule, BreakTolerance };

struct TreatmentSettingsReading {
    // The settings read; a setting whose text does not read keeps its default.
    TreatmentSettings settings;
    // The settings that did not read, each with why, its label first
    // ("Tolerância diária (min): \"dez\" não é um número inteiro de minutos."; a weekday
    // of the schedule: "Horário contratual (Qua): …").
    std::vector<std::pair<TreatmentSetting, std::string>> problems;
    // The weekday (Monday first) whose schedule did not read, and why in the schedule's
    // own words; the week is then left without contractual times.
    std::optional<std::pair<std::size_t, std::string>> scheduleProblem;

    bool readable(TreatmentSetting setting) const;
    bool complete() const { return problems.empty(); }
};

TreatmentSettingsReading ReadTreatmentSettings(const TreatmentSettingTexts& texts);
TreatmentSettingTexts TextsOf(const TreatmentSettings& settings);

// The seven weekdays' cells of a week written in one text, "SEG;TER;QUA;QUI;SEX;SAB;DOM"
// (as the command line takes it), each trimmed; nullopt with the problem when the week
// does not read.
std::optional<std::array<std::string, 7>> ScheduleCells(std::string_view week, std::string& problem);

// Whole minutes from 0 to kMaxToleranceMinutes, blanks around them allowed; nullopt with
// the problem (without a label) otherwise.
std::optional<int> ParseToleranceMinutes(std::string_view text, std::string& problem);
// "5,10": the tolerance per marking, then the daily one.
std::optional<std::pair<int, int>> ParseTolerances(std::string_view text, std::string& problem);
// "Sim" or "Não", in any case, with or without the accent, or just "S" / "N".
std::optional<bool> ParseYesNo(std::string_view text, std::string& problem);
std::string_view YesNoText(bool yes);

} // namespace quorrin
