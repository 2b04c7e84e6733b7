#pragma once

#include "CardDay.h"
#include "CardDays.h"
#include "WeekSchedule.h"
#include "WorkContract.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The card's days as texts: the one place that turns a typed day into the twelve texts
// the window's grid, the workbook, the espelho and `quorrin-cli cartao` show, and those
// texts back into a day; and the one that knows the two marker jornadas, the texts that
// make a whole day overtime at 50 % (a day off) or at 100 % (a Sunday or holiday).
namespace quorrin {

// A cell of a row as the grid shows it: its value written as the card writes it
// ("08:48:00", "176:00:00"), or the text kept beside it; the label of rows 1 to 31 is
// the day's number ("5").
std::string DayCellText(const CardDay& day, int row, CardColumn column);
DayTexts TextsOfDay(const CardDay& day, int row);

// The day a row's texts record. Each time is read as the apuração reads a clock text,
// in whole seconds; a text the value would not give back is kept beside it. The status is
// what the figures say: hours that are all overtime at 50 % (or at 100 %) are a day off
// (a rest day), one worked or recorded without work (its marker jornada's seconds as
// the absence); a day without markings or hours whose absence is a jornada is a day
// missed; one whose hours are a jornada without work is the paid rest of "DSR"; any
// other is a worked day, owing what its total less its overtime plus its absence comes
// to. A row whose "Direta" is empty or blank is no day recorded.
CardDay DayOfTexts(int row, const DayTexts& texts);

// The status a jornada's text marks, compared exactly as "Calcula" compares it:
// DayOff for "00:00:05", RestDay for "00:00:01"; nullopt for any other text.
std::optional<DayStatus> MarkedStatus(std::string_view jornada);
// The jornada text that records a day off or a rest day; empty for any other status.
std::string MarkerJornada(DayStatus status);

// The jornada text a contractual day is recorded with: for work, the "Total" the day's
// calculation gives for the schedule's own times (so the night counts in reduced hours,
// exactly as the card measures it): "08:48:00" for "08:00-12:00 13:00-17:48"; a day off
// or a rest day, its marker jornada.
std::string JornadaText(const DaySchedule& day);
// The jornada text a date of the contract is recorded with: a holiday's is a rest day's
// (every hour at 100 %); any other date's, its schedule's; empty where the contract
// gives the date no schedule.
std::string JornadaText(const ContractDay& day);
// The seconds a working day's schedule owes, as JornadaText counts them; nullopt for a
// day off or a rest day.
std::optional<std::int64_t> JornadaSeconds(const DaySchedule& day);

} // namespace quorrin
