#include "TreatmentFixture.h"

#include "apuracao/DayTreatment.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::test;

namespace {

struct WorkedDay {
    std::string_view jornada;
    std::array<std::string_view, 4> times;
};

// The day recorded by the card's own calculation, then treated; `contract` is the
// schedule of its weekday ("" for none).
DayTreatment Treated(const WorkedDay& worked, const TreatmentSettings& settings, std::string_view contract = "")
{
    CardDays card;
    WriteWorkedDay(card, 5, worked.jornada, worked.times);
    std::string problem;
    const std::optional<DayReading> day = ReadDay(card, 5, problem);
    EXPECT_TRUE(day) << problem;
    std::optional<DaySchedule> schedule;
    if (!contract.empty()) {
        schedule = ParseDaySchedule(contract, problem);
        EXPECT_TRUE(schedule) << problem;
    }
    return TreatDay(day.value_or(DayReading{}), schedule, settings);
}

} // namespace

// The prolonged night (TST Súmula 60 II): a shift that took the whole night, from 22:00
// or before and still at work at 05:00, counts its hours after 05:00 as night (reduced,
// with the premium).
TEST(DayTreatment, ProlongsTheNightOnlyOfAShiftThatTookItWhole)
{
    struct Case {
        const char* name;
        WorkedDay day;
        bool extend;
        std::int64_t extension; // clock seconds after 05:00 counted as night
        ExactDuration night;
        ExactDuration total;
        ExactDuration overtime50;
    };
    const Case cases[] = {
        // Card: 9 h direct, 22:00–05:00 is 7 clock hours = 8:00:00 reduced, 2 h of day:
        // total 10:00:00, jornada 8 h, overtime 2:00:00. Prolonged, 05:00–07:00 is 2 h of
        // night: 7200 × 8/7 = 8228 4/7 s = 2:17:08 4/7, so night 10:17:08 4/7; the total
        // gains 7200/7 = 1028 4/7 s: 10:17:08 4/7; overtime 10:17:08 4/7 − 8 h.
        {"22:00-07:00",
         {"08:00:00", {"22:00:00", "07:00:00", kNone, kNone}},
         true,
         7200,
         Exact("10:17:08", 4),
         Exact("10:17:08", 4),
         Exact("02:17:08", 4)},
        // The same shift without the prolongation: the card's own figures.
        {"22:00-07:00 sem prorrogação",
         {"08:00:00", {"22:00:00", "07:00:00", kNone, kNone}},
         false,
         0,
         Exact("08:00:00"),
         Exact("10:00:00"),
         Exact("02:00:00")},
        // Card: 6 clock hours of night = 6:51:25 5/7, written 06:51:26; 2 h of day; total
        // 08:51:26, overtime 0:51:26, so the jornada is 8 h. 05:00 falls in the second
        // period: + 2:17:08 4/7 of night = 9:08:34 4/7; total + 0:17:08 4/7 = 9:08:34 4/7;
        // overtime 1:08:34 4/7.
        {"22:00-02:00 03:00-07:00",
         {"08:00:00", {"22:00:00", "02:00:00", "03:00:00", "07:00:00"}},
         true,
         7200,
         Exact("09:08:34", 4),
         Exact("09:08:34", 4),
         Exact("01:08:34", 4)},
        // Begun after 22:00: the night was not worked whole. Card as above: 06:51:26 of
        // night, total 08:51:26, overtime 0:51:26, untouched.
        {"23:00-07:00",
         {"08:00:00", {"23:00:00", "07:00:00", kNone, kNone}},
         true,
         0,
         Exact("06:51:26"),
         Exact("08:51:26"),
         Exact("00:51:26")},
        // Begun before 22:00: card night 8:00:00 (22:00–05:00), day 21:00–22:00 and
        // 05:00–06:00, total 10:00:00. Prolonged by 1 h: + 1:08:34 2/7 of night
        // (28800/7 s = 4114 2/7), total + 514 2/7 s = 10:08:34 2/7, overtime 2:08:34 2/7.
        {"21:00-06:00",
         {"08:00:00", {"21:00:00", "06:00:00", kNone, kNone}},
         true,
         3600,
         Exact("09:08:34", 2),
         Exact("10:08:34", 2),
         Exact("02:08:34", 2)},
        // Out at 05:00 sharp: nothing after it to prolong. Card: 7 h of night = 8:00:00,
        // total 8:00:00, no overtime.
        {"22:00-05:00",
         {"08:00:00", {"22:00:00", "05:00:00", kNone, kNone}},
         true,
         0,
         Exact("08:00:00"),
         Exact("08:00:00"),
         Exact("00:00:00")},
        // On a break at 05:00, so not at work then: 6 h 30 of night = 7:25:42 6/7, written
        // 07:25:43; 05:30–07:00 day: total 08:55:43, overtime 0:55:43, untouched.
        {"22:00-04:30 05:30-07:00",
         {"08:00:00", {"22:00:00", "04:30:00", "05:30:00", "07:00:00"}},
         true,
         0,
         Exact("07:25:43"),
         Exact("08:55:43"),
         Exact("00:55:43")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DayTreatment day = Treated(c.day, Settings(5, 10, c.extend));
        EXPECT_EQ(day.kind, DayKind::Normal);
        EXPECT_EQ(day.nightExtension, c.extension);
        EXPECT_EQ(day.night, c.night);
        EXPECT_EQ(day.total, c.total);
        EXPECT_EQ(day.overtime50, c.overtime50);
        EXPECT_EQ(day.absence, ExactDuration{});
    }
}

// The marker jornadas: the whole day is overtime, whatever its length.
TEST(DayTreatment, MakesAllOfAMarkerDayOvertimeAtItsRate)
{
    struct Case {
        const char* name;
        WorkedDay day;
        DayKind kind;
        ExactDuration overtime50;
        ExactDuration overtime100;
    };
    const Case cases[] = {
        // Five minutes on a day off: overtime, not a variation the tolerance forgives.
        {"folga, 5 min",
         {"00:00:05", {"08:00:00", "08:05:00", kNone, kNone}},
         DayKind::Overtime50,
         Exact("00:05:00"),
         {}},
        // Card: 22:00–05:00 = 8:00:00 reduced, 05:00–06:00 day, total 9:00:00. Prolonged
        // 1 h: 9:00:00 + 514 2/7 s = 9:08:34 2/7, all of it at 100 %.
        {"domingo 22:00-06:00",
         {"00:00:01", {"22:00:00", "06:00:00", kNone, kNone}},
         DayKind::Overtime100,
         {},
         Exact("09:08:34", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DayTreatment day = Treated(c.day, Settings(5, 10, true, ""));
        EXPECT_EQ(day.kind, c.kind);
        EXPECT_EQ(day.overtime50, c.overtime50);
        EXPECT_EQ(day.overtime100, c.overtime100);
        EXPECT_EQ(day.toleranceTest, ToleranceTest::None);
        EXPECT_EQ(day.toleranceRemoved, ExactDuration{});
    }
}

// The tolerance (CLT art. 58 §1, TST Súmula 366): variations within the tolerance are
// neither discounted nor paid; beyond it, the whole difference counts.
TEST(DayTreatment, ForgivesVariationsWithinTheToleranceAndCountsAllBeyondIt)
{
    constexpr std::string_view kContract = "08:00-12:00 13:00-17:48";
    struct Case {
        const char* name;
        WorkedDay day;
        std::string_view contract;
        std::pair<int, int> tolerance;
        ToleranceTest test;
        ExactDuration overtime50;
        ExactDuration absence;
        ExactDuration removed;
    };
    const Case cases[] = {
        // Variations 3, 0, 0, 3: each ≤ 5, sum 6 ≤ 10. Worked 3:57 + 4:45 = 8:42 of 8:48.
        {"atraso e saída antecipada dentro",
         {"08:48:00", {"08:03:00", "12:00:00", "13:00:00", "17:45:00"}},
         kContract,
         {5, 10},
         ToleranceTest::PerMarking,
         {},
         {},
         Exact("00:06:00")},
        // One marking 6 min off: the tolerance does not apply; the 6 min count.
        {"uma marcação fora",
         {"08:48:00", {"08:06:00", "12:00:00", "13:00:00", "17:48:00"}},
         kContract,
         {5, 10},
         ToleranceTest::PerMarking,
         {},
         Exact("00:06:00"),
         {}},
        // Variations 4, 4, 0, 3: each inside, sum 11 > 10. Worked 3:52 + 4:45 = 8:37:
        // 11 min of absence, all of them.
        {"soma acima da diária",
         {"08:48:00", {"08:04:00", "11:56:00", "13:00:00", "17:45:00"}},
         kContract,
         {5, 10},
         ToleranceTest::PerMarking,
         {},
         Exact("00:11:00"),
         {}},
        // Variations 4, 3, 0, 3: sum 10, at the limit. Worked 3:53 + 4:45 = 8:38.
        {"soma no limite",
         {"08:48:00", {"08:04:00", "11:57:00", "13:00:00", "17:45:00"}},
         kContract,
         {5, 10},
         ToleranceTest::PerMarking,
         {},
         {},
         Exact("00:10:00")},
        // In 5 min early, out 5 min late: 4:05 + 4:53 = 8:58, 10 min forgiven.
        {"extra dentro",
         {"08:48:00", {"07:55:00", "12:00:00", "13:00:00", "17:53:00"}},
         kContract,
         {5, 10},
         ToleranceTest::PerMarking,
         {},
         {},
         Exact("00:10:00")},
        // In 7 late, out 10 late: the net 3 min of overtime (3:53 + 4:58 = 8:51) count
        // whole, since the markings passed the tolerance.
        {"compensado além da tolerância",
         {"08:48:00", {"08:07:00", "12:00:00", "13:00:00", "17:58:00"}},
         kContract,
         {5, 10},
         ToleranceTest::PerMarking,
         Exact("00:03:00"),
         {},
         {}},
        // Across midnight, the variation goes the short way round the clock: 23:58 is
        // 2 min from 00:00, not 23 h 58. Card 16:00–23:58 is 7:58 with 1:58 of night
        // (2:14:51 3/7, written 02:14:51): total 8:14:51 against 8:17:09, absence 2:18.
        {"perto da meia-noite",
         {"08:17:09", {"16:00:00", "23:58:00", kNone, kNone}},
         "16:00-24:00",
         {5, 10},
         ToleranceTest::PerMarking,
         {},
         {},
         Exact("00:02:18")},
        // No contract for the weekday: the day's difference against the daily tolerance.
        // 4:00 + 4:58 = 8:58, 10 min of overtime.
        {"diária sem horário, dentro",
         {"08:48:00", {"08:00:00", "12:00:00", "13:00:00", "17:58:00"}},
         "",
         {5, 10},
         ToleranceTest::Daily,
         {},
         {},
         Exact("00:10:00")},
        {"diária sem horário, fora",
         {"08:48:00", {"08:00:00", "12:00:00", "13:00:00", "17:59:00"}},
         "",
         {5, 10},
         ToleranceTest::Daily,
         Exact("00:11:00"),
         {},
         {}},
        // Two markings against a contract of four: no marking to match, so the daily test.
        // 08:00–16:58 is 8:58: 10 min.
        {"marcações a menos que o horário",
         {"08:48:00", {"08:00:00", "16:58:00", kNone, kNone}},
         kContract,
         {5, 10},
         ToleranceTest::Daily,
         {},
         {},
         Exact("00:10:00")},
        // A pre-assigned break is not punched: entry and exit against 08:00 and 17:48.
        // The card counts the unpunched break as worked, so its jornada is the shift's
        // length, 9:48; 08:03–17:48 is 9:45.
        {"intervalo pré-assinalado",
         {"09:48:00", {"08:03:00", "17:48:00", kNone, kNone}},
         "08:00-17:48 P12:00-13:00",
         {5, 10},
         ToleranceTest::PerMarking,
         {},
         {},
         Exact("00:03:00")},
        // The same contract punched in full is held against its four times: 0, 3, 3, 2.
        // Worked 4:03 + 4:47 = 8:50.
        {"pré-assinalado marcado",
         {"08:48:00", {"08:00:00", "12:03:00", "13:03:00", "17:50:00"}},
         "08:00-17:48 P12:00-13:00",
         {5, 10},
         ToleranceTest::PerMarking,
         {},
         {},
         Exact("00:02:00")},
        // Tolerance 0,0: a minute late is a minute of absence.
        {"tolerância desligada",
         {"08:48:00", {"08:01:00", "12:00:00", "13:00:00", "17:48:00"}},
         kContract,
         {0, 0},
         ToleranceTest::PerMarking,
         {},
         Exact("00:01:00"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DayTreatment day = Treated(c.day, Settings(c.tolerance.first, c.tolerance.second, true), c.contract);
        EXPECT_EQ(day.toleranceTest, c.test);
        EXPECT_EQ(day.overtime50, c.overtime50);
        EXPECT_EQ(day.absence, c.absence);
        EXPECT_EQ(day.toleranceRemoved, c.removed);
    }
}

// Night overtime (TST OJ 97 SDI-1): the overtime is the end of the day's work; the part
// of it at night carries the night premium on top.
TEST(DayTreatment, FindsTheNightInTheLastHoursOfTheDay)
{
    struct Case {
        const char* name;
        WorkedDay day;
        bool extend;
        ExactDuration overtime;
        ExactDuration nightOvertime50;
        ExactDuration nightOvertime100;
    };
    const Case cases[] = {
        // Overtime that ends at night. Card: 9 h direct, 22:00–24:00 = 2:17:08 4/7 of
        // night, written 02:17:09; total 9:17:09, overtime 1:17:09. Walking back from
        // midnight, 22:00–24:00 holds 2:17:08 4/7, more than the overtime: all night.
        {"termina à noite",
         {"08:00:00", {"14:00:00", "18:00:00", "19:00:00", "00:00:00"}},
         true,
         Exact("01:17:09"),
         Exact("01:17:09"),
         {}},
        // Overtime that starts at night. Jornada 7 h, card total 10:00:00, overtime 3 h.
        // Walking back from 07:00: 05:00–07:00 is 2 h of day, the third hour is night
        // (52 min 30 s of clock, 1:00:00 reduced).
        {"começa à noite",
         {"07:00:00", {"22:00:00", "07:00:00", kNone, kNone}},
         false,
         Exact("03:00:00"),
         Exact("01:00:00"),
         {}},
        // The same, prolonged: total 10:17:08 4/7, overtime 3:17:08 4/7; 05:00–07:00 is
        // now 2:17:08 4/7 of night and the hour before it night too: all of it.
        {"começa à noite, prorrogada",
         {"07:00:00", {"22:00:00", "07:00:00", kNone, kNone}},
         true,
         Exact("03:17:08", 4),
         Exact("03:17:08", 4),
         {}},
        // A Sunday worked 18:00–23:00: card night 1 h = 1:08:34 2/7, written 01:08:34, all
        // overtime at 100 %.
        {"domingo",
         {"00:00:01", {"18:00:00", "23:00:00", kNone, kNone}},
         true,
         Exact("05:08:34"),
         {},
         Exact("01:08:34")},
        // Overtime in daylight: 17:00–18:00.
        {"de dia", {"08:00:00", {"08:00:00", "12:00:00", "13:00:00", "18:00:00"}}, true, Exact("01:00:00"), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DayTreatment day = Treated(c.day, Settings(5, 10, c.extend));
        EXPECT_EQ(day.overtime50 + day.overtime100, c.overtime);
        EXPECT_EQ(day.nightOvertime50, c.nightOvertime50);
        EXPECT_EQ(day.nightOvertime100, c.nightOvertime100);
    }
}

// The break within the day (CLT art. 71): an hour's break beyond 6 h of work, 15 min
// beyond 4 h; what was not given is the suppressed break.
TEST(DayTreatment, MeasuresTheBreakTheDayWasOwed)
{
    struct Case {
        const char* name;
        std::array<std::string_view, 4> times;
        std::string_view contract;
        int required; // minutes
        int given;
        int suppressed;
    };
    const Case cases[] = {
        {"4 h sem intervalo", {"08:00:00", "12:00:00", kNone, kNone}, "", 0, 0, 0},
        {"4 h 01 sem intervalo", {"08:00:00", "12:01:00", kNone, kNone}, "", 15, 0, 15},
        // 2 h + 2 h 30 = 4 h 30 with 14 min between.
        {"14 min em 4 h 30", {"08:00:00", "10:00:00", "10:14:00", "12:44:00"}, "", 15, 14, 1},
        // 3 h + 3 h = 6 h: still the 15 min.
        {"15 min em 6 h", {"08:00:00", "11:00:00", "11:15:00", "14:15:00"}, "", 15, 15, 0},
        {"sem intervalo em 6 h", {"08:00:00", "14:00:00", kNone, kNone}, "", 15, 0, 15},
        // 4 h + 2 h 01 = 6 h 01: an hour is owed, 30 min given.
        {"30 min em 6 h 01", {"08:00:00", "12:00:00", "12:30:00", "14:31:00"}, "", 60, 30, 30},
        {"59 min em 8 h", {"08:00:00", "12:00:00", "12:59:00", "16:59:00"}, "", 60, 59, 1},
        {"60 min em 8 h", {"08:00:00", "12:00:00", "13:00:00", "17:00:00"}, "", 60, 60, 0},
        // Two periods that touch: a break of 0.
        {"0 min entre dois períodos", {"08:00:00", "12:00:00", "12:00:00", "16:00:00"}, "", 60, 0, 60},
        // Across midnight: 4 h + 3 h 30 with 30 min between 02:00 and 02:30.
        {"noite", {"22:00:00", "02:00:00", "02:30:00", "06:00:00"}, "", 60, 30, 30},
        // The break is pre-assigned and only entry and exit punched: taken as given.
        {"pré-assinalado", {"08:00:00", "17:48:00", kNone, kNone}, "08:00-17:48 P12:00-13:00", 60, 60, 0},
        // Pre-assigned, but the break punched was 30 min.
        {"pré-assinalado marcado curto",
         {"08:00:00", "12:00:00", "12:30:00", "17:48:00"},
         "08:00-17:48 P12:00-13:00",
         60,
         30,
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the break's tolerance every minute short is suppressed.
        TreatmentSettings settings = Settings(5, 10, true);
        settings.breakTolerance = 0;
        const DayTreatment day = Treated({"08:00:00", c.times}, settings, c.contract);
        EXPECT_EQ(day.breakRequired, c.required * 60);
        EXPECT_EQ(day.breakGiven, c.given * 60);
        EXPECT_EQ(day.breakSuppressed, c.suppressed * 60);
    }
}

// An occasional break short by up to the tolerance in all (start and end added up) is no
// suppressed break; beyond it the whole shortfall is, not only what passes the tolerance.
TEST(DayTreatment, LeavesABreakShortWithinItsToleranceUnpaid)
{
    struct Case {
        const char* name;
        std::array<std::string_view, 4> times;
        int tolerance; // minutes
        int suppressed; // minutes paid
        int tolerated; // minutes short, not paid
    };
    const Case cases[] = {
        {"59 min, tolerância 5", {"08:00:00", "12:00:00", "12:59:00", "16:59:00"}, 5, 0, 1},
        // 12:02 to 12:57: 2 min at the start and 3 at the end, 5 in all.
        {"55 min, tolerância 5", {"08:00:00", "12:02:00", "12:57:00", "16:55:00"}, 5, 0, 5},
        {"54 min, tolerância 5", {"08:00:00", "12:00:00", "12:54:00", "16:54:00"}, 5, 6, 0},
        {"59 min, tolerância 0", {"08:00:00", "12:00:00", "12:59:00", "16:59:00"}, 0, 1, 0},
        {"50 min, tolerância 10", {"08:00:00", "12:00:00", "12:50:00", "16:50:00"}, 10, 0, 10},
        // 4 h 30 with 14 min between: of the 15 owed, 1 short.
        {"14 min em 4 h 30", {"08:00:00", "10:00:00", "10:14:00", "12:44:00"}, 5, 0, 1},
        // No break at all is no variation of its markings, whatever is owed.
        {"sem intervalo em 4 h 01", {"08:00:00", "12:01:00", kNone, kNone}, 15, 15, 0},
        {"sem intervalo em 8 h", {"08:00:00", "16:00:00", kNone, kNone}, 5, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreatmentSettings settings = Settings(5, 10, true);
        settings.breakTolerance = c.tolerance;
        const DayTreatment day = Treated({"08:00:00", c.times}, settings);
        EXPECT_EQ(day.breakSuppressed, c.suppressed * 60);
        EXPECT_EQ(day.breakShortTolerated, c.tolerated * 60);
    }
}
