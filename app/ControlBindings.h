#pragma once

#include "timecard/DayEntry.h"
#include "timecard/MonthCard.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QWidget;

// A weekday's contractual times on the page "Folha": Seg 0 to Dom 6.
struct ScheduleDay {
    std::size_t index;
};

// Where each field of the window keeps its text in the core: the day being typed
// (a masked time field or a plain text of its fields, or its day number) or the
// month's card (a month total, the salary, a field of the page "Folha", one of the
// apuração's settings).
using CoreField = std::variant<quorrin::TimeField quorrin::DayFields::*, std::string quorrin::DayFields::*,
                               std::string quorrin::DayEntry::*, std::string quorrin::MonthTotals::*,
                               std::string quorrin::MonthCard::*, std::string quorrin::FolhaFields::*,
                               std::string quorrin::TreatmentSettingTexts::*, ScheduleDay>;

struct ControlBinding {
    std::string_view control; // the control's object name
    CoreField field;
};

// The window's fields by object name, each beside the core's field it shows. The
// controls bound to a TimeField are masked time fields; all others are plain edits.
inline constexpr auto kControlBindings = std::to_array<ControlBinding>({
    {"edtJornada", &quorrin::DayFields::jornada},
    {"E1", &quorrin::DayFields::entry1},
    {"S1", &quorrin::DayFields::exit1},
    {"E1a", &quorrin::DayFields::entry2},
    {"S1a", &quorrin::DayFields::exit2},
    {"HT1", &quorrin::DayFields::directHours},
    {"HNT1", &quorrin::DayFields::nightHours},
    {"HN1", &quorrin::DayFields::dayHours},
    {"HS1", &quorrin::DayFields::totalHours},
    {"Aus1", &quorrin::DayFields::absence},
    {"HE50", &quorrin::DayFields::overtime50},
    {"HE100", &quorrin::DayFields::overtime100},
    {"HR1", &quorrin::DayFields::nightOfPeriod1},
    {"RD1", &quorrin::DayFields::nightOfPeriod2},
    {"edtDia", &quorrin::DayEntry::dayNumber},
    {"HorasDiretas", &quorrin::MonthTotals::directHours},
    {"HorasNoturnas", &quorrin::MonthTotals::nightHours},
    {"HorasNormais", &quorrin::MonthTotals::dayHours},
    {"HorasTotais", &quorrin::MonthTotals::totalHours},
    {"HExtra", &quorrin::MonthTotals::overtime},
    {"edtHE50", &quorrin::MonthTotals::overtime50},
    {"edtHE100", &quorrin::MonthTotals::overtime100},
    {"Falta", &quorrin::MonthTotals::absence},
    {"edtSalario", &quorrin::MonthCard::salary},
    {"edtEmpresa", &quorrin::FolhaFields::company},
    {"edtCnpj", &quorrin::FolhaFields::cnpj},
    {"edtTrabalhador", &quorrin::FolhaFields::worker},
    {"edtCpf", &quorrin::FolhaFields::workerId},
    {"edtCompetencia", &quorrin::FolhaFields::competencia},
    {"edtDivisor", &quorrin::FolhaFields::divisor},
    {"edtAdicional", &quorrin::FolhaFields::nightPremium},
    {"edtFeriados", &quorrin::FolhaFields::holidays},
    {"edtToleranciaMarcacao", &quorrin::TreatmentSettingTexts::tolerancePerMarking},
    {"edtToleranciaDiaria", &quorrin::TreatmentSettingTexts::toleranceDaily},
    {"edtProrrogacao", &quorrin::TreatmentSettingTexts::nightExtension},
    {"edtHorarioSeg", ScheduleDay{0}},
    {"edtHorarioTer", ScheduleDay{1}},
    {"edtHorarioQua", ScheduleDay{2}},
    {"edtHorarioQui", ScheduleDay{3}},
    {"edtHorarioSex", ScheduleDay{4}},
    {"edtHorarioSab", ScheduleDay{5}},
    {"edtHorarioDom", ScheduleDay{6}},
    {"edtToleranciaIntervalo", &quorrin::TreatmentSettingTexts::breakTolerance},
});

// The bound controls of one window, found once by their names: the controls are read
// into the core before a command and written back after it.
class BoundControls {
public:
    // Every control of kControlBindings among the window's children; a missing one is
    // a fault of the window's building and stops the program.
    void find(const QWidget& window);

    void read(quorrin::MonthCard& card, quorrin::DayEntry& entry) const;
    void write(const quorrin::MonthCard& card, const quorrin::DayEntry& entry) const;

private:
    struct Bound {
        QWidget* control; // a MaskedTimeEdit for a TimeField, a PlainEdit otherwise
        CoreField field;
    };
    std::vector<Bound> bound_;
};
