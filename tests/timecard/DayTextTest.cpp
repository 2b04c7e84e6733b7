#include "timecard/DailyCalculation.h"
#include "timecard/DayText.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorrin;

namespace {

DayTexts Texts(const char* label, std::array<const char*, 11> cells)
{
    DayTexts texts;
    texts[0] = label;
    for (std::size_t i = 0; i < cells.size(); ++i)
        texts[i + 1] = cells[i];
    return texts;
}

// "Calcula" over the jornada and the periods, then "Gravar" into row 5.
MonthCard Recorded(const char* jornada, std::array<const char*, 4> times)
{
    MonthCard card;
    DayEntry entry;
    entry.dayNumber = "05";
    entry.fields.jornada.set(jornada);
    entry.fields.entry1.set(times[0]);
    entry.fields.exit1.set(times[1]);
    entry.fields.entry2.set(times[2]);
    entry.fields.exit2.set(times[3]);
    EXPECT_EQ(CalculateDay(entry.fields), DayResult::Calculated);
    EXPECT_EQ(RecordDay(card, entry), RecordResult::Recorded);
    return card;
}

constexpr const char* kNone = "00:00:00";

} // namespace

// The card keeps what the operator typed, an import read or a command wrote, also where
// it is no clock text the day can hold: the view gives every text back as it came.
TEST(DayText, GivesBackEveryTextAsItWasWritten)
{
    struct Case {
        const char* name;
        int row;
        DayTexts texts;
    };
    const Case cases[] = {
        {"a day as Gravar records it", 5,
         Texts("5", {"08:00:00", "12:00:00", "13:00:00", "18:00:00", "09:00:00", kNone, "09:00:00", "09:00:00",
                     "01:00:00", kNone, kNone})},
        {"a blank hour tens, as a masked field reads 7:30", 6,
         Texts("6", {" 7:30:00", "12:00:00", kNone, kNone, "04:30:00", kNone, "04:30:00", "04:30:00", kNone, kNone,
                     "04:18:00"})},
        {"blank fields recorded", 7,
         Texts("7", {"  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ", kNone, kNone, kNone, kNone, kNone, kNone,
                     "  :  :  "})},
        {"hours past a day, and three hour digits", 8,
         Texts("8", {kNone, kNone, kNone, kNone, "25:30:00", kNone, "25:30:00", "176:00:00", kNone, kNone, kNone})},
        {"a label an import read, texts that are no time", 9,
         Texts("Dia 9", {"abc", "17h00", "08:00", "0:00:00", "", "", "", "", "", "", "08:  :  "})},
        {"an empty label", 10, Texts("", {"", "", "", "", "", "", "", "", "", "", ""})},
        {"a hidden row after the month", 32,
         Texts("", {"08:00:00", "12:00:00", kNone, kNone, "04:00:00", kNone, "04:00:00", "04:00:00", kNone, kNone,
                    "04:48:00"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardDays days;
        days.setTexts(c.row, c.texts);
        EXPECT_EQ(days.texts(c.row), c.texts);
        for (int column = 0; column < kCardColumnCount; ++column)
            EXPECT_EQ(days.cell(c.row, column), c.texts[static_cast<std::size_t>(column)]) << column;
    }

    // The heading row, overwritten by a day, gives back the day's texts.
    CardDays days;
    EXPECT_EQ(days.cell(0, CardColumn::Entrada1), "Entrada");
    days.setCell(0, CardColumn::Entrada1, "08:00:00");
    EXPECT_EQ(days.cell(0, CardColumn::Entrada1), "08:00:00");
    EXPECT_EQ(days.cell(0, CardColumn::Saida1), "Saída");
}

// Every command that records a day leaves it with the status payroll reads, the figures
// deciding it as the apuração always did.
TEST(DayText, ReadsTheStatusAndJornadaFromWhatWasRecorded)
{
    constexpr std::int64_t kHour = 3600;
    struct Case {
        const char* name;
        MonthCard card;
        DayStatus status;
        std::optional<std::int64_t> jornada;
    };
    MonthCard absence;
    EXPECT_EQ(MarkAbsence(absence, "08:48:00", 5), ShortcutResult::Done);
    MonthCard dsr;
    EXPECT_EQ(MarkRestDay(dsr, "07:20:00", 5), ShortcutResult::Done);
    MonthCard dsrWithAMarker;
    EXPECT_EQ(MarkRestDay(dsrWithAMarker, "00:00:05", 5), ShortcutResult::Done);
    MonthCard zeroed = Recorded("08:00:00", {"08:00:00", "12:00:00", kNone, kNone});
    ZeroDay(zeroed, 5);
    const Case cases[] = {
        {"worked with overtime", Recorded("08:00:00", {"08:00:00", "12:00:00", "13:00:00", "18:00:00"}),
         DayStatus::Worked, 8 * kHour},
        {"worked short", Recorded("08:48:00", {"08:00:00", "12:00:00", kNone, kNone}), DayStatus::Worked,
         8 * kHour + 48 * 60},
        {"a day off worked", Recorded("00:00:05", {"08:00:00", "12:00:00", kNone, kNone}), DayStatus::DayOff,
         std::nullopt},
        {"a holiday worked", Recorded("00:00:01", {"08:00:00", "12:00:00", kNone, kNone}), DayStatus::RestDay,
         std::nullopt},
        {"a day off not worked", Recorded("00:00:05", {kNone, kNone, kNone, kNone}), DayStatus::DayOff, std::nullopt},
        {"a Sunday not worked", Recorded("00:00:01", {kNone, kNone, kNone, kNone}), DayStatus::RestDay, std::nullopt},
        {"a jornada of zero: all overtime at 50 %", Recorded("00:00:00", {"08:00:00", "12:00:00", kNone, kNone}),
         DayStatus::DayOff, std::nullopt},
        {"a working day with nothing punched", Recorded("08:00:00", {kNone, kNone, kNone, kNone}), DayStatus::Absence,
         8 * kHour},
        {"Faltou dia inteiro", absence, DayStatus::Absence, 8 * kHour + 48 * 60},
        {"DSR (Descanso Remunerado)", dsr, DayStatus::PaidRest, 7 * kHour + 20 * 60},
        {"a DSR recorded with a marker is still the paid rest", dsrWithAMarker, DayStatus::PaidRest, 5},
        {"Zerar DIA", zeroed, DayStatus::Unrecorded, std::nullopt},
        {"never recorded", MonthCard{}, DayStatus::Unrecorded, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardDay& day = c.card.days.day(5);
        EXPECT_EQ(day.status, c.status);
        EXPECT_EQ(day.jornada, c.jornada);
    }

    // A blank "Direta" records no day, whatever the other cells hold; one that is no
    // time still takes part, for the apuração to name it.
    CardDays days;
    days.setTexts(3, Texts("3", {kNone, kNone, kNone, kNone, "  :  :  ", kNone, kNone, kNone, kNone, kNone, "08:00:00"}));
    days.setTexts(4, Texts("4", {kNone, kNone, kNone, kNone, "abc", kNone, kNone, kNone, kNone, kNone, kNone}));
    EXPECT_EQ(days.day(3).status, DayStatus::Unrecorded);
    EXPECT_FALSE(days.day(3).takesPart());
    EXPECT_TRUE(days.day(4).takesPart());
}

// Only the exact marker texts make a day off or a rest day of a jornada, as "Calcula"
// compares them; the view writes them back the same.
TEST(DayText, KnowsTheMarkerJornadasByTheirExactText)
{
    const std::pair<const char*, std::optional<DayStatus>> cases[] = {
        {"00:00:05", DayStatus::DayOff}, {"00:00:01", DayStatus::RestDay}, {" 0:00:05", std::nullopt},
        {"00:00:05 ", std::nullopt},     {"00:00:00", std::nullopt},       {"08:48:00", std::nullopt},
    };
    for (const auto& [text, status] : cases)
        EXPECT_EQ(MarkedStatus(text), status) << text;
    EXPECT_EQ(MarkedStatus(MarkerJornada(DayStatus::DayOff)), DayStatus::DayOff);
    EXPECT_EQ(MarkedStatus(MarkerJornada(DayStatus::RestDay)), DayStatus::RestDay);
    EXPECT_EQ(MarkerJornada(DayStatus::Worked), "");
}

// A day copied keeps the label of the row it lands on, as the copy writes only the
// eleven clock texts.
TEST(DayText, ACopiedDayKeepsItsRowsLabel)
{
    MonthCard card = Recorded("08:00:00", {"08:00:00", "12:00:00", kNone, kNone});
    card.days.setCell(6, CardColumn::Label, "seis");
    CopyToNextDay(card, 5);
    EXPECT_EQ(card.days.cell(6, CardColumn::Label), "seis");
    EXPECT_EQ(card.days.cell(6, CardColumn::Total), "04:00:00");
    EXPECT_EQ(card.days.day(6).status, card.days.day(5).status);
}
