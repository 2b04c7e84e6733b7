/*
 * Reads an office's treatment settings from their text cells and writes them back as text.
 * ReadTreatmentSettings parses each setting on its own with ParseToleranceMinutes, ParseYesNo and
 * ParseDaySchedule; a setting that fails keeps its default and adds a problem that starts with its
 * label, so the other settings still apply. TextsOf gives the texts that read back to the same
 * settings. ScheduleCells splits a one-text week into its seven cells, but only after
 * ParseWeekSchedule has accepted the whole week.
 */
#include "TreatmentSettings.h"

#include "timecalc/Ascii.h"

#include <algorithm>

namespace quorrin {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// ASCII letters and the Ã of "NÃO" in lower case.
std::string Lower(std::string_view text)
{
    std::string lower;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // compare clamps the count at the end of the text, so a lone final byte compares unequal;
        // on a match, ++i skips the second byte. Any other non-ASCII byte is copied unchanged.
        if (text.compare(i, 2, "\xC3\x83") == 0) {
            lower += "\xC3\xA3";
            ++i;
        } else {
            const char c = text[i];
            lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return lower;
}

} // namespace

// True when no problem was recorded for the setting, including a setting that is listed several
// times.
bool TreatmentSettingsReading::readable(TreatmentSetting setting) const
{
    return std::none_of(problems.begin(), problems.end(), [&](const auto& p) { return p.first == setting; });
}

std::optional<int> ParseToleranceMinutes(std::string_view text, std::string& problem)
{
    const std::string_view digits = Trim(text, " \t");
    int minutes = 0;
    // The four-digit cap keeps the sum inside an int: "9999" gives 9999 and is then refused by the
    // range check. An empty or blank text, and digits with blanks between them, never count as a
    // number.
    bool number = !digits.empty() && digits.size() <= 4;
    for (const char c : digits) {
        // After the first non-digit, number stays false and nothing more is added.
        number = number && IsDigit(c);
        if (number)
            minutes = minutes * 10 + (c - '0');
    }
    if (!number) {
        problem = Quoted(text) + " não é um número inteiro de minutos.";
        return std::nullopt;
    }
    if (minutes > kMaxToleranceMinutes) {
        problem = "deve ser de 0 a " + std::to_string(kMaxToleranceMinutes) + " minutos.";
        return std::nullopt;
    }
    return minutes;
}

std::optional<std::pair<int, int>> ParseTolerances(std::string_view text, std::string& problem)
{
    const std::size_t comma = text.find(',');
    // Exactly one comma is required: "5" and "5,10,2" are refused, while "5,10" gives (5, 10) and
    // "0,0" gives (0, 0).
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        problem = Quoted(text) +
            ": escreva a tolerância por marcação e a diária, em minutos, separadas por vírgula "
            "(5,10; 0,0 desliga).";
        return std::nullopt;
    }
    std::string why;
    const std::optional<int> perMarking = ParseToleranceMinutes(text.substr(0, comma), why);
    if (!perMarking) {
        problem = "tolerância por marcação: " + why;
        return std::nullopt;
    }
    const std::optional<int> daily = ParseToleranceMinutes(text.substr(comma + 1), why);
    if (!daily) {
        problem = "tolerância diária: " + why;
        return std::nullopt;
    }
    return std::pair{*perMarking, *daily};
}

std::optional<bool> ParseYesNo(std::string_view text, std::string& problem)
{
    // Only the letters A to Z and Ã are lowered, so "NÃO", "Nao" and "n" all give false.
    const std::string word = Lower(Trim(text, " \t"));
    if (word == "sim" || word == "s")
        return true;
    if (word == "não" || word == "nao" || word == "n")
        return false;
    problem = Quoted(text) + ": responda Sim ou Não.";
    return std::nullopt;
}

std::string_view YesNoText(bool yes) { return yes ? "Sim" : "Não"; }

TreatmentSettingsReading ReadTreatmentSettings(const TreatmentSettingTexts& texts)
{
    TreatmentSettingsReading reading;
    const auto refuse = [&](TreatmentSetting setting, std::string_view label, const std::string& problem) {
        reading.problems.emplace_back(setting, std::string(label) + ": " + problem);
    };
    // why is shared by every call; each failure of the tolerance and yes/no parsers overwrites it
    // before refuse reads it.
    std::string why;
    if (const std::optional<int> minutes = ParseToleranceMinutes(texts.tolerancePerMarking, why))
        reading.settings.tolerancePerMarking = *minutes;
    else
        refuse(TreatmentSetting::TolerancePerMarking, kTolerancePerMarkingLabel, why);
    if (const std::optional<int> minutes = ParseToleranceMinutes(texts.toleranceDaily, why))
        reading.settings.toleranceDaily = *minutes;
    else
        refuse(TreatmentSetting::ToleranceDaily, kToleranceDailyLabel, why);
    if (const std::optional<int> minutes = ParseToleranceMinutes(texts.breakTolerance, why))
        reading.settings.breakTolerance = *minutes;
    else
        refuse(TreatmentSetting::BreakTolerance, kBreakToleranceLabel, why);
    if (const std::optional<bool> extend = ParseYesNo(texts.nightExtension, why))
        reading.settings.extendNight = *extend;
    else
        refuse(TreatmentSetting::NightExtension, kNightExtensionLabel, why);
    for (std::size_t day = 0; day < texts.schedule.size(); ++day) {
        // A blank weekday leaves that day of the default schedule untouched.
        if (Trim(texts.schedule[day], " \t").empty())
            continue; // a weekday without contractual times
        if (std::optional<DaySchedule> schedule = ParseDaySchedule(texts.schedule[day], why)) {
            reading.settings.schedule.days[day] = std::move(schedule);
        } else {
            refuse(TreatmentSetting::Schedule,
                   std::string(kScheduleLabel) + " (" + std::string(ScheduleDayName(day)) + ")", why);
            reading.scheduleProblem = std::pair{day, why};
            // At the first weekday that does not read, the whole week is dropped, including days
            // that read before it. The loop stops there, so at most one schedule problem is
            // recorded.
            reading.settings.schedule = {};
            break;
        }
    }
    return reading;
}

TreatmentSettingTexts TextsOf(const TreatmentSettings& settings)
{
    TreatmentSettingTexts texts;
    texts.tolerancePerMarking = std::to_string(settings.tolerancePerMarking);
    texts.toleranceDaily = std::to_string(settings.toleranceDaily);
    texts.nightExtension = YesNoText(settings.extendNight);
    texts.breakTolerance = std::to_string(settings.breakTolerance);
    for (std::size_t day = 0; day < texts.schedule.size(); ++day)
        texts.schedule[day] = settings.schedule.days[day] ? settings.schedule.days[day]->text() : std::string();
    return texts;
}

std::optional<std::array<std::string, 7>> ScheduleCells(std::string_view week, std::string& problem)
{
    if (!ParseWeekSchedule(week, problem))
        return std::nullopt;
    std::array<std::string, 7> cells;
    for (std::string& cell : cells) {
        // When no ';' is left, the rest of the text becomes this cell and week is emptied, so any
        // later cells come out empty.
        const std::size_t semicolon = week.find(';');
        cell = Trim(week.substr(0, semicolon), " \t");
        week.remove_prefix(semicolon == std::string_view::npos ? week.size() : semicolon + 1);
    }
    return cells;
}

} // namespace quorrin
