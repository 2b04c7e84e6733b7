#pragma once

#include "CellGrid.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorrin {

// What a day of the card is, as payroll reads it.
enum class DayStatus : std::uint8_t {
    Unrecorded, // nothing recorded: the day takes no part in the month
    Worked, // a working day measured against its jornada: the difference is overtime at 50 % or absence
    DayOff, // a day off (folga): every hour worked is overtime at 50 %
    RestDay, // a Sunday or holiday: every hour worked is overtime at 100 %
    Absence, // a working day missed whole ("Faltou dia inteiro"), which costs the week's DSR
    PaidRest, // the weekly rest paid as one ordinary day ("DSR (Descanso Remunerado)")
    Outside, // not the worker's day: before his admission or after his dismissal
    Justified, // a day or hours missed with a reason the law accepts (atestado, abono…)
};

// Why a Justified day was missed, as the document that justifies it says.
struct Justification {
    std::string reason; // "Atestado médico"
    std::optional<std::int64_t> seconds; // the hours justified; none for the whole day
    std::string document; // the atestado's CID or number; empty when none

    bool operator==(const Justification&) const = default;
};

// A cell of the row whose text its value does not give back as it stands: a blank
// hour tens (" 7:30:00"), a blank time field ("  :  :  "), hours past 23 typed into a
// time, a day label an import read, a text that is no time at all.
struct KeptText {
    CardColumn column = CardColumn::Label;
    std::string text;

    bool operator==(const KeptText&) const = default;
};

// One day of the month's card, typed. Its date is its row's in the card's period, which
// the card's context knows (CardContext::calendar, MonthCalendar::date): the day keeps no
// second copy of the calendar. The times and figures are whole seconds as the card
// records them, each empty while its cell is; the texts the grid, the workbook and the
// command line show are made from it, and read back into it, by DayText.h alone.
struct CardDay {
    DayStatus status = DayStatus::Unrecorded;
    // The jornada the day owes, in seconds, for a day that has one (Worked, Absence,
    // PaidRest, Justified): what the recorded figures measure the day against.
    std::optional<std::int64_t> jornada;
    // Entrada 1, Saída 1, Entrada 2, Saída 2: times of the day.
    std::array<std::optional<std::int64_t>, 4> times;
    // Direta, Noturna, Diurna, Total, Extra50, Extra100, Ausente: durations.
    std::array<std::optional<std::int64_t>, 7> figures;
    std::optional<Justification> justification;
    std::vector<KeptText> kept;

    // The value of one of the eleven time columns (Entrada 1 to Ausente).
    const std::optional<std::int64_t>& value(CardColumn column) const;
    std::optional<std::int64_t>& value(CardColumn column);
    // The value in seconds, 0 for an empty cell or one that holds no time.
    std::int64_t seconds(CardColumn column) const { return value(column).value_or(0); }
    // The text kept for a cell, or nullptr when its value gives it back.
    const std::string* keptText(CardColumn column) const;
    // A time punched: an entry or exit other than 00:00:00.
    bool punched() const;
    // Whether the day counts in the month: its "Direta" is neither empty nor blank.
    bool takesPart() const;

    bool operator==(const CardDay&) const = default;
};

} // namespace quorrin
