/*
 * Builds the named cards shared by the exchange tests. These are a card of two recorded days, the
 * same card with a night, a long and a blank day, a month copied from its first day, a card of
 * treated, break-assigned and overnight markings, and a card with days to review. ExpectSameCard
 * compares two cards on their days, totals, values, salary and folha. Most days go through
 * CalculateDay then RecordDay, and markings through TypeEntriesAndExits, TreatMarkings or
 * PreassignBreak, then SortMarkings.
 */
#include "NamedCards.h"

#include "timecard/DailyCalculation.h"
#include "timecard/MarkingTreatment.h"
#include "timecard/Recording.h"
#include "timecard/WeekSchedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorrin::testing {

using namespace std::chrono;

namespace {

constexpr year_month_day kMarkedDay = 2026y / June / 3;

} // namespace

MonthCard RecordedCard()
{
    MonthCard card;
    // One entry is reused: the jornada is set once, the times are rewritten for each day, and
    // CalculateDay runs before RecordDay so the recorded fields are the calculated ones.
    DayEntry entry;
    entry.fields.jornada.set("08:00:00");
    for (const char* dia : {"03", "04"}) {
        entry.dayNumber = dia;
        entry.fields.entry1.set("08:00:00");
        entry.fields.exit1.set("12:00:00");
        entry.fields.entry2.set("13:00:00");
        entry.fields.exit2.set("18:00:00");
        CalculateDay(entry.fields);
        RecordDay(card, entry);
    }
    return card;
}

MonthCard CardOfEveryKindOfDay()
{
    MonthCard card = RecordedCard();
    // Twelve texts per day with column 0 as the day number, written straight into cells with
    // setCell and not through CalculateDay. The blank day uses the empty time mask "  :  :  ".
    const std::vector<std::string> night = {"5",        "22:00:00", "05:00:00", "00:00:00", "00:00:00", "07:00:00",
                                            "08:00:00", "00:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00"};
    const std::vector<std::string> long_ = {"6",        "06:00:00", "23:59:00", "00:00:00", "07:30:00", "20:00:00",
                                            "05:30:00", "20:00:00", "25:30:00", "17:00:00", "00:00:00", "00:00:00"};
    const std::vector<std::string> blank = {"7",        "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ",
                                            "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  ", "  :  :  "};
    for (std::size_t i = 0; i < night.size(); ++i) {
        const int column = static_cast<int>(i);
        card.days.setCell(5, column, night[i]);
        card.days.setCell(6, column, long_[i]);
        card.days.setCell(7, column, blank[i]);
        // Day 2 is overwritten with zero times in every column.
        card.days.setCell(2, column, column == 0 ? "2" : "00:00:00");
    }
    // Totals are recomputed after the direct cell writes so that they match the days.
    RunMonthTotals(card);
    // The name and the month beside "NOME:" and "MES/ANO:" are for the reader.
    card.folha.worker = "MARIA DA SILVA";
    card.folha.competencia = "06/2026";
    return card;
}

MonthCard WorkedMonth()
{
    MonthCard card;
    DayEntry entry;
    card.salary = "2500,50";
    // Positional initialization of folha; the ninth element is value-initialized.
    card.folha = {"Padaria Pão Quente Ltda",
                  "11.222.333/0001-81",
                  "José da Silva",
                  "529.982.247-25",
                  "12/2024",
                  "220,5",
                  "37,5",
                  "8,24",
                  {}};
    card.folha.treatment.schedule[0] = "08:00-12:00 13:00-16:00";
    entry.fields.jornada.set("08:00:00");
    entry.dayNumber = "01";
    entry.fields.entry1.set("07:00:00");
    entry.fields.exit1.set("12:00:00");
    entry.fields.entry2.set("13:00:00");
    entry.fields.exit2.set("23:00:00");
    CalculateDay(entry.fields);
    RecordDay(card, entry);
    // Day 1's entry is copied to the rest of the month, so every day has the same times.
    CopyToRestOfMonth(card, 1);
    return card;
}

// The date and shift day start equal. Only an original marking gets a zone and a REP, while the
// NSR is set for any origin as given.
CardMarking Marking(year_month_day date, int minute, MarkingOrigin origin, std::uint32_t nsr)
{
    CardMarking marking;
    marking.date = date;
    marking.shiftDay = date;
    marking.minute = minute;
    marking.origin = origin;
    marking.nsr = nsr;
    if (origin == MarkingOrigin::Original) {
        marking.zone = -180;
        marking.rep = "00004004330001234";
    }
    return marking;
}

MonthCard CardWithMarkings()
{
    MonthCard card;
    card.folha.worker = "Ana Lima";
    std::vector<CardMarking>& m = card.markings;
    // Minutes count from midnight; for example, 7 * 60 + 58 = 478 is 07:58.
    m = {Marking(kMarkedDay, 7 * 60 + 58, MarkingOrigin::Original, 11), Marking(kMarkedDay, 12 * 60, MarkingOrigin::Original, 12),
         Marking(kMarkedDay, 13 * 60 + 1, MarkingOrigin::Original, 13),
         Marking(kMarkedDay, 17 * 60 + 49, MarkingOrigin::Original, 14)};
    TypeEntriesAndExits(m, kMarkedDay);
    // Treats the June 3 originals against the wanted times, with the motive, as in the 07:58
    // original set against a wanted 08:00:00.
    TreatMarkings(m, kMarkedDay, {"08:00:00", "12:00:00", "13:01:00", "17:49:00"}, "Atraso do ônibus | declaração");

    const year_month_day breakMarkedDay = 2026y / June / 4;
    m.push_back(Marking(breakMarkedDay, 7 * 60 + 55, MarkingOrigin::Original, 15));
    m.push_back(Marking(breakMarkedDay, 17 * 60 + 50, MarkingOrigin::Original, 16));
    // Both June 4 markings are flagged as coming from a software clock.
    m.back().softwareClock = m[m.size() - 2].softwareClock = true;
    std::string problem;
    // The parsed schedule is dereferenced unchecked; it carries a break from 12:00 to 13:00 marked
    // with P for PreassignBreak.
    PreassignBreak(m, breakMarkedDay, *ParseDaySchedule("08:00-17:48 P12:00-13:00", problem));

    const year_month_day night = 2026y / June / 5;
    m.push_back(Marking(night, 22 * 60, MarkingOrigin::Original, 17));
    // The exit at 05:00 on June 6 belongs to the shift begun on June 5. It has no zone and a
    // 4-digit REP.
    m.push_back(Marking(2026y / June / 6, 5 * 60, MarkingOrigin::Original, 18));
    m.back().shiftDay = night;
    m.back().zone.reset();
    m.back().rep = "1234";
    TypeEntriesAndExits(m, night);
    // Sorting last gives the order that a round trip must reproduce.
    SortMarkings(m);
    return card;
}

MonthCard CardWithDaysToReview()
{
    MonthCard card;
    DayEntry entry;
    entry.fields.jornada.set("08:48:00");
    entry.dayNumber = "03";
    entry.fields.entry1.set("07:58:00");
    entry.fields.exit1.set("12:00:00");
    entry.fields.entry2.set("13:01:00");
    entry.fields.exit2.set("17:49:00");
    CalculateDay(entry.fields);
    RecordDay(card, entry);
    card.folha.worker = "Ana Lima";
    // Each review day gives the day number, its markings as text, and the problem found.
    card.reviewDays = {{5, "22:00 02:00 (06) 03:00 (06)", "3 marcações, número ímpar"},
                       {9, "07:00 11:00 22:00 23:30", "2 turnos no mesmo dia"},
                       {30, "07:58", "só 1 marcação"}};
    return card;
}

void ExpectSameCard(const MonthCard& again, const MonthCard& card)
{
    // Every cell of days kFirstDay to kLastDay is compared and reported by day and column.
    // Markings, justifications and review days are not compared.
    for (int day = kFirstDay; day <= kLastDay; ++day)
        for (int column = 0; column < kCardColumnCount; ++column)
            EXPECT_EQ(again.days.cell(day, column), card.days.cell(day, column)) << day << ", " << column;
    EXPECT_EQ(again.totals, card.totals);
    EXPECT_EQ(again.values, card.values);
    EXPECT_EQ(again.salary, card.salary);
    EXPECT_EQ(again.folha, card.folha);
}

} // namespace quorrin::testing
