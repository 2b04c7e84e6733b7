/*
 * Tests the treatment of a day's clock markings. DayInstants places four typed times as minute
 * instants. TreatMarkings reconciles the clock's original punches with the times typed: it
 * disregards originals not kept, includes new times, and refuses to write without a motivo where
 * the clock's record would change. PreassignBreak fills a scheduled break between two punches,
 * while PairNumbers and DaysWithOddMarkings report how each shift pairs up. Originals are built
 * with the same zone and rep, typed with TypeEntriesAndExits before each call, and compared
 * through MarkingLines. Each of its lines shows the date, time, type letter, origin letter, NSR,
 * the motivo in parentheses, and "[turno de …]" when the shift day differs from the date.
 */
#include "timecard/MarkingTreatment.h"

#include "MarkingText.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace std::chrono;

namespace {

// Two consecutive dates, so shifts can cross midnight from kDay into kNextDay.
constexpr year_month_day kDay = 2026y / June / 3;
constexpr year_month_day kNextDay = 2026y / June / 4;

using Times = std::array<std::string, 4>;

// Reads "HH:MM" by fixed character positions with no checking; "07:58" gives 7 × 60 + 58 = 478.
int Minute(std::string_view clock)
{
    return ((clock[0] - '0') * 10 + (clock[1] - '0')) * 60 + (clock[3] - '0') * 10 + (clock[4] - '0');
}

// A punch of the clock on `date`, counted on the shift of `shiftDay` (its own date by
// default).
CardMarking Original(std::string_view clock, std::uint32_t nsr, year_month_day date = kDay,
                     std::optional<year_month_day> shiftDay = {})
{
    CardMarking marking;
    marking.date = date;
    marking.minute = Minute(clock);
    // Every original built here has the same zone and rep; included markings are later checked
    // against this same zone.
    marking.zone = -180;
    marking.nsr = nsr;
    marking.rep = "00004004330001234";
    // A punch after midnight is built with kNextDay as its date and kDay as its shift day.
    marking.shiftDay = shiftDay.value_or(date);
    return marking;
}

// The clock's four punches of an ordinary day, typed entry and exit in turn.
std::vector<CardMarking> OrdinaryDay()
{
    // The NSRs rise with the time, 11 to 14, so each line in an expected text can be traced to its
    // punch.
    std::vector<CardMarking> day = {Original("07:58", 11), Original("12:00", 12), Original("13:01", 13),
                                    Original("17:49", 14)};
    TypeEntriesAndExits(day, kDay);
    return day;
}

// Every original of `before` is still in `after`, at its time, with its clock's data
// (the day it counts on may change).
void ExpectOriginalsKept(const std::vector<CardMarking>& before, const std::vector<CardMarking>& after)
{
    for (const CardMarking& original : before) {
        // Only originals are looked for, because included and preassigned markings may rightly
        // disappear.
        if (original.origin != MarkingOrigin::Original)
            continue;
        const auto kept = std::find_if(after.begin(), after.end(), [&](const CardMarking& m) {
            // Type and shift day are not compared, so an original that is now disregarded, or
            // moved to another shift, still counts as kept.
            return m.origin == MarkingOrigin::Original && m.nsr == original.nsr && m.time() == original.time() &&
                m.rep == original.rep && m.zone == original.zone;
        });
        EXPECT_NE(kept, after.end()) << "NSR " << original.nsr << " sumiu:\n" << MarkingLines(after);
    }
}

std::string Repeated(std::string_view text, std::size_t times)
{
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// A schedule that fails to parse fails the test, and an empty DaySchedule is returned so the case
// still runs to its remaining checks.
DaySchedule Parsed(std::string_view text)
{
    std::string problem;
    const std::optional<DaySchedule> day = ParseDaySchedule(text, problem);
    EXPECT_TRUE(day.has_value()) << text << ": " << problem;
    return day.value_or(DaySchedule{});
}

} // namespace

TEST(DayInstants, PlacesEachTimeAfterTheOneBefore)
{
    // The minute index of kDay's midnight, so 08:00 that day is day + 480.
    const std::int64_t day = sys_days{kDay}.time_since_epoch().count() * std::int64_t{1440};
    const std::int64_t next = day + 1440;
    struct Case {
        const char* name;
        Times times;
        std::vector<std::int64_t> instants;
    };
    // Each time lands at or after the one before, moving to the next day when it would go
    // backward: 22:00 then 02:00 gives next + 120. In the 24-hour shift, 18:00 repeats at the same
    // instant, and the last 06:00 wraps to next + 360. Seconds are dropped, so 07:58:40 gives 478.
    // An all-zero or all-blank day gives no instants.
    const Case cases[] = {
        {"dois periodos",
         {"08:00:00", "12:00:00", "13:00:00", "17:48:00"},
         {day + 480, day + 720, day + 780, day + 1068}},
        {"um periodo", {"08:00:00", "14:00:00", "00:00:00", "00:00:00"}, {day + 480, day + 840}},
        {"turno que passa da meia-noite",
         {"22:00:00", "02:00:00", "03:00:00", "06:00:00"},
         {day + 1320, next + 120, next + 180, next + 360}},
        // The card's zero is midnight inside a pair that is given.
        {"saida a meia-noite", {"16:00:00", "00:00:00", "00:00:00", "00:00:00"}, {day + 960, next}},
        {"entrada a meia-noite", {"00:00:00", "08:00:00", "00:00:00", "00:00:00"}, {day, day + 480}},
        {"segundo periodo ate a meia-noite",
         {"18:00:00", "22:00:00", "23:00:00", "00:00:00"},
         {day + 1080, day + 1320, day + 1380, next}},
        {"plantao de 24 horas",
         {"06:00:00", "18:00:00", "18:00:00", "06:00:00"},
         {day + 360, day + 1080, day + 1080, next + 360}},
        {"segundos desprezados", {"07:58:40", "12:00:00", "00:00:00", "00:00:00"}, {day + 478, day + 720}},
        {"dia vazio", {"00:00:00", "00:00:00", "00:00:00", "00:00:00"}, {}},
        {"campos em branco", {"  :  :  ", "  :  :  ", "  :  :  ", "  :  :  "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayInstants(kDay, c.times), c.instants);
    }
}

TEST(TreatMarkings, TheClockTimesAgainChangeNothing)
{
    std::vector<CardMarking> markings = OrdinaryDay();
    const std::vector<CardMarking> before = markings;
    // These are the clock's own times at whole minutes, so nothing changes and the result is
    // Unchanged rather than Treated.
    const Times same = {"07:58:00", "12:00:00", "13:01:00", "17:49:00"};
    EXPECT_FALSE(NeedsMotivo(markings, kDay, same));
    EXPECT_EQ(TreatMarkings(markings, kDay, same, ""), MarkingTreatment::Unchanged);
    EXPECT_EQ(markings, before);
}

TEST(TreatMarkings, NothingIsWrittenWithoutAMotivo)
{
    // Only the first entry differs, 07:58 against 08:00, and that alone makes a motivo necessary.
    const Times changed = {"08:00:00", "12:00:00", "13:01:00", "17:49:00"};
    struct Case {
        const char* name;
        std::string motivo;
        MarkingTreatment result;
    };
    // A motivo of only spaces counts as none, so it is trimmed before being checked.
    const Case cases[] = {
        {"sem motivo", "", MarkingTreatment::MotivoNeeded},
        {"so espacos", "   ", MarkingTreatment::MotivoNeeded},
        // Counted in characters, not bytes: an "ã" is two.
        {"motivo longo demais", Repeated("\xC3\xA3", kMaxMotivoCharacters + 1), MarkingTreatment::MotivoTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CardMarking> markings = OrdinaryDay();
        const std::vector<CardMarking> before = markings;
        EXPECT_TRUE(NeedsMotivo(markings, kDay, changed));
        EXPECT_EQ(TreatMarkings(markings, kDay, changed, c.motivo), c.result);
        // A refusal leaves the markings exactly as they were, types included.
        EXPECT_EQ(markings, before);
    }

    // A motivo of exactly the maximum length is accepted, so the limit is inclusive.
    std::vector<CardMarking> markings = OrdinaryDay();
    EXPECT_EQ(TreatMarkings(markings, kDay, changed, Repeated("\xC3\xA3", kMaxMotivoCharacters)),
              MarkingTreatment::Treated);
}

TEST(TreatMarkings, DisregardsTheOriginalsNotKeptAndIncludesTheTimesTyped)
{
    struct Case {
        const char* name;
        std::vector<CardMarking> markings;
        Times typed;
        std::string expected;
    };
    // Three punches leave the day odd. Typing 13:00 adds an included entry between 12:00 and
    // 17:49.
    std::vector<CardMarking> oddDay = {Original("07:58", 11), Original("12:00", 12), Original("17:49", 13)};
    TypeEntriesAndExits(oddDay, kDay);
    // The 12:01 punch is not among the typed times, so it is the one disregarded.
    std::vector<CardMarking> repeated = {Original("07:58", 11), Original("12:00", 12), Original("12:01", 13),
                                         Original("13:01", 14), Original("17:49", 15)};
    TypeEntriesAndExits(repeated, kDay);
    // The three punches after midnight already count on kDay's shift. Typing 06:30 in place of
    // 06:00 disregards 06:00 and includes 06:30, dated the 4th.
    std::vector<CardMarking> night = {Original("22:00", 21), Original("02:00", 22, kNextDay, kDay),
                                      Original("03:00", 23, kNextDay, kDay), Original("06:00", 24, kNextDay, kDay)};
    TypeEntriesAndExits(night, kDay);
    const Case cases[] = {
        {"entrada corrigida",
         OrdinaryDay(),
         {"08:00:00", "12:00:00", "13:01:00", "17:49:00"},
         "3/6 07:58 D O 11 (esqueceu)\n3/6 08:00 E I (esqueceu)\n3/6 12:00 S O 12\n3/6 13:01 E O 13\n"
         "3/6 17:49 S O 14\n"},
        {"intervalo esquecido",
         oddDay,
         {"07:58:00", "12:00:00", "13:00:00", "17:49:00"},
         "3/6 07:58 E O 11\n3/6 12:00 S O 12\n3/6 13:00 E I (esqueceu)\n3/6 17:49 S O 13\n"},
        {"marcacao repetida",
         repeated,
         {"07:58:00", "12:00:00", "13:01:00", "17:49:00"},
         "3/6 07:58 E O 11\n3/6 12:00 S O 12\n3/6 12:01 D O 13 (esqueceu)\n3/6 13:01 E O 14\n3/6 17:49 S O 15\n"},
        {"faltou o dia inteiro",
         OrdinaryDay(),
         {"00:00:00", "00:00:00", "00:00:00", "00:00:00"},
         "3/6 07:58 D O 11 (esqueceu)\n3/6 12:00 D O 12 (esqueceu)\n3/6 13:01 D O 13 (esqueceu)\n"
         "3/6 17:49 D O 14 (esqueceu)\n"},
        // The exit after midnight is the next date's, and still the night's shift.
        {"turno noturno",
         night,
         {"22:00:00", "02:00:00", "03:00:00", "06:30:00"},
         "3/6 22:00 E O 21\n4/6 02:00 S O 22 [turno de 3/6]\n4/6 03:00 E O 23 [turno de 3/6]\n"
         "4/6 06:00 D O 24 (esqueceu) [turno de 3/6]\n4/6 06:30 S I (esqueceu) [turno de 3/6]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CardMarking> markings = c.markings;
        // The motivo is stored trimmed: "  esqueceu " appears in the lines as "(esqueceu)".
        EXPECT_EQ(TreatMarkings(markings, kDay, c.typed, "  esqueceu "), MarkingTreatment::Treated);
        EXPECT_EQ(MarkingLines(markings), c.expected);
        ExpectOriginalsKept(c.markings, markings);
        for (const CardMarking& m : markings) {
            // Every marking left, whatever its date, counts on the treated day's shift.
            EXPECT_EQ(m.shiftDay, kDay);
            if (m.origin == MarkingOrigin::Included) {
                EXPECT_EQ(m.zone, -180) << "the zone of the day's clock";
                // An included time carries no NSR and no rep, and its line shows none.
                EXPECT_EQ(m.nsr, 0u);
                EXPECT_EQ(m.rep, "");
            }
        }
    }
}

TEST(TreatMarkings, ACorrectionUndoneCountsTheOriginalAgain)
{
    std::vector<CardMarking> markings = OrdinaryDay();
    const std::vector<CardMarking> clock = markings;
    ASSERT_EQ(TreatMarkings(markings, kDay, {"08:00:00", "12:00:00", "13:01:00", "17:49:00"}, "atraso abonado"),
              MarkingTreatment::Treated);
    // The operator changes his mind: the included time goes, the original counts again,
    // and no motivo is asked for what the clock itself recorded.
    const Times clockTimes = {"07:58:00", "12:00:00", "13:01:00", "17:49:00"};
    // Going back to the clock's times asks no motivo, yet the result is Treated, not Unchanged,
    // because the included 08:00 has to go. Afterward the markings equal the clock's state, types
    // included.
    EXPECT_FALSE(NeedsMotivo(markings, kDay, clockTimes));
    EXPECT_EQ(TreatMarkings(markings, kDay, clockTimes, ""), MarkingTreatment::Treated);
    EXPECT_EQ(markings, clock);
}

TEST(TreatMarkings, APunchTheFileGaveTheNextDayCountsWhereTheOperatorPutsIt)
{
    // The clock's file made two shifts of one night: 22:00 on the 3rd, and 02:00 and
    // 03:00 on the 4th, as a day of their own.
    std::vector<CardMarking> night = {Original("22:00", 21), Original("02:00", 22, kNextDay),
                                      Original("03:00", 23, kNextDay)};
    TypeEntriesAndExits(night, kDay);
    TypeEntriesAndExits(night, kNextDay);

    std::vector<CardMarking> markings = night;
    const Times wholeNight = {"22:00:00", "02:00:00", "03:00:00", "06:00:00"};
    // 06:00 matches no punch and must be included, so the call is refused until a motivo is given.
    ASSERT_EQ(TreatMarkings(markings, kDay, wholeNight, ""), MarkingTreatment::MotivoNeeded) << "06:00 is included";
    ASSERT_EQ(TreatMarkings(markings, kDay, wholeNight, "esqueceu a saída"), MarkingTreatment::Treated);
    EXPECT_EQ(MarkingLines(markings),
              "3/6 22:00 E O 21\n4/6 02:00 S O 22 [turno de 3/6]\n"
              "4/6 03:00 E O 23 [turno de 3/6]\n4/6 06:00 S I (esqueceu a saída) [turno de 3/6]\n");
    // With 06:00 included, 02:00 and 03:00 move into the shift of the 3rd and every shift is even.
    ExpectOriginalsKept(night, markings);
    EXPECT_TRUE(DaysWithOddMarkings(markings).empty());

    // Taking the clock's own punch needs no motivo; the day it leaves is typed again,
    // and left odd for the operator to see.
    markings = night;
    // Only 02:00 is taken from the 4th, and it is the clock's own punch, so no motivo is needed.
    // 03:00 stays alone on the 4th, retyped as an entry, and that day is reported odd.
    const Times untilTwo = {"22:00:00", "02:00:00", "00:00:00", "00:00:00"};
    EXPECT_FALSE(NeedsMotivo(markings, kDay, untilTwo));
    ASSERT_EQ(TreatMarkings(markings, kDay, untilTwo, ""), MarkingTreatment::Treated);
    EXPECT_EQ(MarkingLines(markings), "3/6 22:00 E O 21\n4/6 02:00 S O 22 [turno de 3/6]\n4/6 03:00 E O 23\n");
    EXPECT_EQ(DaysWithOddMarkings(markings), std::vector<year_month_day>{kNextDay});
}

TEST(TreatMarkings, OnlyTheDayTreatedChanges)
{
    std::vector<CardMarking> markings = OrdinaryDay();
    // The next day's punches go at the end, so the last two elements can be compared untouched
    // after the treatment.
    std::vector<CardMarking> nextDay = {Original("08:01", 15, kNextDay), Original("17:50", 16, kNextDay)};
    TypeEntriesAndExits(nextDay, kNextDay);
    markings.insert(markings.end(), nextDay.begin(), nextDay.end());
    ASSERT_EQ(TreatMarkings(markings, kDay, {"00:00:00", "00:00:00", "00:00:00", "00:00:00"}, "atestado"),
              MarkingTreatment::Treated);
    EXPECT_EQ(std::vector<CardMarking>(markings.end() - 2, markings.end()), nextDay);
}

TEST(TreatMarkings, ABreakTypedOtherwiseReplacesThePreassignedOne)
{
    std::vector<CardMarking> markings = {Original("07:58", 11), Original("17:50", 12)};
    TypeEntriesAndExits(markings, kDay);
    // PreassignBreak fills 12:00–13:00 from the schedule's "P" break. The typed 11:30/12:30 then
    // replace those markings with included ones, and the preassigned pair appears nowhere in the
    // lines, not even as disregarded.
    ASSERT_TRUE(PreassignBreak(markings, kDay, Parsed("08:00-17:48 P12:00-13:00")));
    ASSERT_EQ(TreatMarkings(markings, kDay, {"07:58:00", "11:30:00", "12:30:00", "17:50:00"}, "intervalo antecipado"),
              MarkingTreatment::Treated);
    EXPECT_EQ(MarkingLines(markings),
              "3/6 07:58 E O 11\n3/6 11:30 S I (intervalo antecipado)\n"
              "3/6 12:30 E I (intervalo antecipado)\n3/6 17:50 S O 12\n");
}

TEST(PreassignBreak, FillsTheBreakBetweenTheTwoMarkings)
{
    struct Case {
        const char* name;
        const char* schedule;
        std::vector<CardMarking> markings;
        std::optional<Times> times;
        std::string expected;
    };
    // A break is preassigned only between one entry and one exit that surround it. Arriving after
    // the break, leaving before it ends, a day that already has four punches, or a schedule with
    // no "P" break all return nullopt and write nothing. The night break falls on the 4th but
    // counts on the 3rd's shift.
    const Case cases[] = {
        {"jornada do dia",
         "08:00-17:48 P12:00-13:00",
         {Original("07:58", 11), Original("17:50", 12)},
         Times{"07:58:00", "12:00:00", "13:00:00", "17:50:00"},
         "3/6 07:58 E O 11\n3/6 12:00 S P\n3/6 13:00 E P\n3/6 17:50 S O 12\n"},
        {"jornada noturna",
         "22:00-06:00 P02:00-03:00",
         {Original("21:55", 11), Original("06:05", 12, kNextDay, kDay)},
         Times{"21:55:00", "02:00:00", "03:00:00", "06:05:00"},
         "3/6 21:55 E O 11\n4/6 02:00 S P [turno de 3/6]\n4/6 03:00 E P [turno de 3/6]\n"
         "4/6 06:05 S O 12 [turno de 3/6]\n"},
        {"chegou depois do intervalo",
         "08:00-17:48 P12:00-13:00",
         {Original("13:30", 11), Original("17:50", 12)},
         std::nullopt,
         "3/6 13:30 E O 11\n3/6 17:50 S O 12\n"},
        {"saiu antes do fim do intervalo",
         "08:00-17:48 P12:00-13:00",
         {Original("07:58", 11), Original("12:30", 12)},
         std::nullopt,
         "3/6 07:58 E O 11\n3/6 12:30 S O 12\n"},
        {"quatro marcacoes",
         "08:00-17:48 P12:00-13:00",
         {Original("07:58", 11), Original("12:00", 12), Original("13:00", 13), Original("17:50", 14)},
         std::nullopt,
         "3/6 07:58 E O 11\n3/6 12:00 S O 12\n3/6 13:00 E O 13\n3/6 17:50 S O 14\n"},
        {"intervalo marcado",
         "08:00-12:00 13:00-17:48",
         {Original("07:58", 11), Original("17:50", 12)},
         std::nullopt,
         "3/6 07:58 E O 11\n3/6 17:50 S O 12\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CardMarking> markings = c.markings;
        // Preassigning works on typed markings, so typing comes first here as well.
        TypeEntriesAndExits(markings, kDay);
        EXPECT_EQ(PreassignBreak(markings, kDay, Parsed(c.schedule)), c.times);
        EXPECT_EQ(MarkingLines(markings), c.expected);
        // Preassigned markings take the zone of the day's originals.
        for (const CardMarking& m : markings)
            EXPECT_EQ(m.zone, -180);
    }
}

TEST(PairNumbers, NumberEachShiftsPairsAcrossMidnight)
{
    std::vector<CardMarking> markings = {Original("22:00", 1),
                                         Original("01:30", 2, kNextDay, kDay),
                                         Original("01:31", 3, kNextDay, kDay),
                                         Original("02:30", 4, kNextDay, kDay),
                                         Original("06:00", 5, kNextDay, kDay),
                                         Original("22:01", 6, kNextDay)};
    // Typing, then disregarding 01:31 and typing again, turns 02:30 into an entry. The 4th is
    // typed last, so 22:01 starts that shift as its entry.
    TypeEntriesAndExits(markings, kDay);
    markings[2].type = MarkingType::Disregarded;
    TypeEntriesAndExits(markings, kDay);
    TypeEntriesAndExits(markings, kNextDay);
    // Numbers count pairs within each shift and start again for the next one: 22:00/01:30 is pair
    // 1, 02:30/06:00 pair 2, and 22:01 pair 1 of the 4th. The disregarded 01:31 gets 0.
    EXPECT_EQ(PairNumbers(markings), (std::vector<int>{1, 1, 0, 2, 2, 1}));
    EXPECT_EQ(MarkingLines(markings),
              "3/6 22:00 E O 1\n4/6 01:30 S O 2 [turno de 3/6]\n4/6 01:31 D O 3 [turno de 3/6]\n"
              "4/6 02:30 E O 4 [turno de 3/6]\n4/6 06:00 S O 5 [turno de 3/6]\n4/6 22:01 E O 6\n");
    // The 4th holds a single entry, so it is odd, while the 3rd's shift is even.
    EXPECT_EQ(DaysWithOddMarkings(markings), std::vector<year_month_day>{kNextDay});
}

TEST(DaysWithOddMarkings, CountsOnlyWhatTheTreatmentCounts)
{
    std::vector<CardMarking> markings = OrdinaryDay();
    EXPECT_TRUE(DaysWithOddMarkings(markings).empty());
    // A disregarded punch is not counted, so three counted punches leave kDay odd.
    markings[1].type = MarkingType::Disregarded;
    EXPECT_EQ(DaysWithOddMarkings(markings), std::vector<year_month_day>{kDay});
    // Typing only 07:58 and 13:01 leaves a single pair counted, so the day is even again.
    ASSERT_EQ(TreatMarkings(markings, kDay, {"07:58:00", "13:01:00", "00:00:00", "00:00:00"}, "saiu sem voltar"),
              MarkingTreatment::Treated);
    EXPECT_TRUE(DaysWithOddMarkings(markings).empty());
}
