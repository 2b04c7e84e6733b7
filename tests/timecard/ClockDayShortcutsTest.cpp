/*
 * Checks the month-card shortcuts (marking an absence, zeroing, copying a day onward, justifying)
 * on a card that mixes days built from the clock's markings with days typed by hand. ClockCard
 * builds the shared fixture: clock markings for days 4 and 5, and typed records on rows 3 and 4
 * whose times match day 4's punches. Counted renders one shift day's markings as clock text plus
 * type letter, so a test can compare what a shortcut left behind. The tests show that
 * ShortcutNeedsMotivo and TreatShortcutMarkings agree, that without a motivo nothing is written,
 * and that a justification can be given and taken back.
 */
#include "timecard/ClockDayShortcuts.h"
#include "timecard/DailyCalculation.h"
#include "timecard/DayText.h"
#include "timecard/MarkingTreatment.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace std::chrono;

namespace {

// Day 4 of November 2026 recorded from the clock's markings 08:00 12:00 13:00 17:48, day
// 5 from 08:00 17:48 alone; the other days typed by hand.
MonthCard ClockCard()
{
    MonthCard card;
    // The competência is November 2026, the same month whose dates the markings below are built
    // on.
    card.folha.competencia = "11/2026";
    for (const auto& [day, times] :
         {std::pair{4u, std::vector<int>{8 * 60, 12 * 60, 13 * 60, 17 * 60 + 48}},
          std::pair{5u, std::vector<int>{8 * 60, 17 * 60 + 48}}}) {
        const year_month_day date = 2026y / November / std::chrono::day{day};
        for (const int minute : times) {
            // The instant is a minute count since the epoch: days since epoch × 1440 plus the
            // minute of the day. For example, 08:00 on the 4th adds 480 to that day's midnight.
            CardMarking marking = MarkingAt(std::int64_t{sys_days{date}.time_since_epoch().count()} * 1440 + minute, date);
            // Every marking built here gets the same NSR, 1.
            marking.nsr = 1;
            card.markings.push_back(marking);
        }
        // Typing runs once per date, after all of that date's punches are in the vector. For day 5
        // it runs over a vector that already holds day 4's markings, and the date picks the day to
        // type.
        TypeEntriesAndExits(card.markings, date);
    }
    // The typed day is 08:00–12:00 plus 13:00–17:48, which is 4:00 + 4:48 = 8:48. That equals the
    // jornada, so it is calculated to no overtime and no absence before it is recorded.
    DayEntry entry;
    entry.fields.jornada.set("08:48:00");
    entry.fields.entry1.set("08:00:00");
    entry.fields.exit1.set("12:00:00");
    entry.fields.entry2.set("13:00:00");
    entry.fields.exit2.set("17:48:00");
    CalculateDay(entry.fields);
    // Rows 3 and 4 get identical times. Row 4 therefore agrees with day 4's clock punches, while
    // row 3 has no clock markings at all.
    for (const char* day : {"03", "04"}) {
        entry.dayNumber = day;
        // Each row records its own copy of the entry, differing only in dayNumber.
        DayEntry typed = entry;
        EXPECT_EQ(RecordDay(card, typed), RecordResult::Recorded);
    }
    return card;
}

// Markings are taken in the card's order and matched by shift day, not by calendar date. Each one
// is written as its clock text, its type's character and a space; for day 5 this gives "08:00E
// 17:48S ".
std::string Counted(const MonthCard& card, unsigned day)
{
    std::string text;
    for (const CardMarking& m : card.markings)
        if (unsigned{m.shiftDay.day()} == day)
            text += MarkingClockText(m) + static_cast<char>(m.type) + ' ';
    return text;
}

} // namespace

// A shortcut over a day of the clock's originals needs a motivo as "Gravar" would; a day
// typed by hand, or one whose markings already are what the shortcut writes, none.
TEST(ClockDayShortcuts, AskTheMotivoOnlyWhereTheClocksMarkingsWouldChange)
{
    struct Case {
        const char* name;
        Shortcut shortcut;
        int row;
        bool needed;
    };
    // Row 3 copied onto row 4 writes the clock's own times, so no motivo is asked. Row 4 copied
    // onto row 5 turns a two-punch day into four punches. Copying from row 1 reaches both clock
    // days, while copying from row 31 reaches neither.
    const Case cases[] = {
        {"absence on a clock day", Shortcut::MarkAbsence, 4, true},
        {"zero on a clock day", Shortcut::ZeroDay, 4, true},
        {"absence on a day typed by hand", Shortcut::MarkAbsence, 3, false},
        {"copy of the same times over the clock day", Shortcut::CopyToNextDay, 3, false},
        {"copy of other times over the clock day", Shortcut::CopyToNextDay, 4, true},
        {"copy over the rest of the month", Shortcut::CopyToRestOfMonth, 1, true},
        {"copy from the last day", Shortcut::CopyToRestOfMonth, 31, false},
    };
    const MonthCard card = ClockCard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two calls must agree: where a motivo is needed, an empty motivo fails, and where
        // none is needed, it succeeds. The card is compared unchanged only in the failing case,
        // because a successful shortcut may change it.
        EXPECT_EQ(ShortcutNeedsMotivo(card, c.shortcut, c.row), c.needed);
        MonthCard treated = card;
        EXPECT_EQ(TreatShortcutMarkings(treated, c.shortcut, c.row, ""), !c.needed) << "no motivo given";
        if (c.needed) {
            EXPECT_EQ(treated, card) << "nothing changes without the motivo";
        }
    }
}

TEST(ClockDayShortcuts, DisregardTheOriginalsWithTheMotivo)
{
    MonthCard card = ClockCard();
    // With a motivo, all four of day 4's punches become disregarded ('D') and each one carries the
    // motivo.
    ASSERT_TRUE(TreatShortcutMarkings(card, Shortcut::MarkAbsence, 4, "faltou; marcou por engano"));
    EXPECT_EQ(Counted(card, 4), "08:00D 12:00D 13:00D 17:48D ");
    for (const CardMarking& m : card.markings)
        if (unsigned{m.shiftDay.day()} == 4) {
            EXPECT_EQ(m.motivo, "faltou; marcou por engano");
        }
    EXPECT_EQ(Counted(card, 5), "08:00E 17:48S ") << "the other days untouched";
}

TEST(ClockDayShortcuts, JustifyingADayGivesItTheJornadaItFills)
{
    const Justification atestado{"Atestado médico", std::nullopt, "CID J11", BuiltInReason("Atestado médico")->rules};
    MonthCard card = ClockCard();
    // The blank mask is rejected before anything is written. The comparison relies on ClockCard
    // building the same card each time.
    EXPECT_EQ(JustifyDay(card, 10, "  :  :  ", atestado), ShortcutResult::InvalidJornada);
    EXPECT_EQ(card, ClockCard()) << "a blank jornada writes nothing";
    // Row 10 has no record, so justifying it marks the whole jornada as "Ausente" and feeds the
    // card's absence total.
    ASSERT_EQ(JustifyDay(card, 10, "08:48:00", atestado), ShortcutResult::Done);
    EXPECT_EQ(card.days.day(10).status, DayStatus::Justified);
    EXPECT_EQ(card.days.cell(10, CardColumn::Ausente), "08:48:00");
    EXPECT_EQ(card.totals.absence, "08:48:00") << "the card's own totals sum its figures as always";
    // A day worked keeps its hours; the justification is taken away as it was given.
    ASSERT_EQ(JustifyDay(card, 3, "", atestado), ShortcutResult::Done);
    EXPECT_EQ(card.days.cell(3, CardColumn::Entrada1), "08:00:00");
    ASSERT_EQ(JustifyDay(card, 3, "", std::nullopt), ShortcutResult::Done);
    EXPECT_EQ(card.days.day(3), ClockCard().days.day(3));
}
