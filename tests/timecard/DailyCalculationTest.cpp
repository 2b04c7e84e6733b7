/*
 * Tests CalculateDay, which derives a day's summary from a jornada and two entry/exit periods held
 * as masked time fields. The summary covers direct, night, day and total hours, overtime at 50 %
 * and 100 %, and absence. Day builds the fields and seeds both overtime fields with kEarlier, so a
 * test can tell whether a run overwrote, cleared or left them. The cases are a table of results,
 * the missing-jornada check that writes nothing, errors that stop partway with earlier writes
 * kept, and a rerun after a marker jornada.
 */
#include "timecalc/Error.h"
#include "timecard/DailyCalculation.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

using namespace quorrin;

namespace {

// The zero time, used to leave a period unused.
constexpr const char* kNone = "00:00:00";
constexpr const char* kUnchanged = "unchanged";
constexpr const char* kEarlier = "11:11:11"; // what an overtime field held before the run

// e1/s1 are the first period's entry and exit, and e1a/s1a the second's. Both overtime fields
// start as kEarlier, so any value the run leaves there is visible.
DayFields Day(const char* jornada, const char* e1, const char* s1, const char* e1a, const char* s1a)
{
    DayFields d;
    d.jornada.set(jornada);
    d.entry1.set(e1);
    d.exit1.set(s1);
    d.entry2.set(e1a);
    d.exit2.set(s1a);
    d.overtime50.set(kEarlier);
    d.overtime100.set(kEarlier);
    return d;
}

// Runs CalculateDay and returns the error text ErrorOf captures; the DayResult is discarded.
std::string CalculationError(DayFields& d)
{
    return ErrorOf([&] { CalculateDay(d); });
}

} // namespace

TEST(CalculateDay, WorksOutTheDaySummary)
{
    // The expected fields follow the pairs built below: ht1 is directHours, hnt1 nightHours, hr1
    // and rd1 the night of each period, hn1 dayHours, hs1 totalHours, then overtime50, overtime100
    // and absence.
    struct Case {
        const char *jornada, *e1, *s1, *e1a, *s1a;
        const char *ht1, *hnt1, *hr1, *rd1, *hn1, *hs1, *he50, *he100, *aus1;
    };
    // An overtime field the branch does not compute is cleared, never left as it was.
    const Case cases[] = {
        {"08:00:00", "22:00:00", "05:00:00", kNone, kNone, "07:00:00", "08:00:00", "07:00:00", "00:00:00", "00:00:00",
         "08:00:00", "00:00:00", "00:00:00", "00:00:00"},
        {"08:48:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00", "09:00:00", "00:00:00", "00:00:00", "00:00:00",
         "09:00:00", "09:00:00", "00:12:00", "00:00:00", "00:00:00"},
        {"07:20:00", "19:00:00", "23:00:00", "23:30:00", "02:00:00", "06:30:00", "04:00:00", "01:00:00", "02:30:00",
         "03:00:00", "07:00:00", "00:00:00", "00:00:00", "00:20:00"},
        {"00:00:01", "08:00:00", "12:00:00", kNone, kNone, "04:00:00", "00:00:00", "00:00:00", "00:00:00", "04:00:00",
         "04:00:00", "00:00:00", "04:00:00", "00:00:00"},
        {"00:00:05", "08:00:00", "12:00:00", "13:00:00", "17:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00",
         "08:00:00", "08:00:00", "08:00:00", "00:00:00", "00:00:00"},
        {"08:48:00", "08:00:00", "12:00:00", kNone, kNone, "04:00:00", "00:00:00", "00:00:00", "00:00:00", "04:00:00",
         "04:00:00", "00:00:00", "00:00:00", "04:48:00"},
        {"08:00:00", kNone, kNone, kNone, kNone, "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
         "00:00:00", "00:00:00", "08:00:00"},
        {"00:00:05", kNone, kNone, kNone, kNone, "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
         "00:00:00", "00:00:00", "00:00:05"},
        {"00:00:01", kNone, kNone, kNone, kNone, "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
         "00:00:00", "00:00:00", "00:00:01"},
        {"00:00:00", "08:00:00", "12:00:00", kNone, kNone, "04:00:00", "00:00:00", "00:00:00", "00:00:00", "04:00:00",
         "04:00:00", "04:00:00", "00:00:00", "00:00:00"},
        {"08:00:00", "20:00:00", "10:00:00", kNone, kNone, "14:00:00", "08:00:00", "07:00:00", "00:00:00", "07:00:00",
         "15:00:00", "07:00:00", "00:00:00", "00:00:00"},
        {"08:00:00", "02:00:00", "06:00:00", "07:00:00", "11:00:00", "08:00:00", "03:25:43", "03:00:00", "00:00:00",
         "05:00:00", "08:25:43", "00:25:43", "00:00:00", "00:00:00"},
        // An entry before 01:00 counts night up to 05:00.
        {"08:00:00", "00:00:00", "06:00:00", kNone, kNone, "06:00:00", "05:42:51", "05:00:00", "00:00:00", "01:00:00",
         "06:42:51", "00:00:00", "00:00:00", "01:17:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("jornada ") + c.jornada + ", " + c.e1 + "–" + c.s1 + ", " + c.e1a + "–" + c.s1a);
        DayFields d = Day(c.jornada, c.e1, c.s1, c.e1a, c.s1a);
        // Every case here must calculate; the failure paths are covered separately below.
        ASSERT_EQ(CalculateDay(d), DayResult::Calculated) << c.jornada << " " << c.e1;
        const std::pair<std::string, const char*> fields[] = {
            {d.directHours.text(), c.ht1}, {d.nightHours.text(), c.hnt1},   {d.nightOfPeriod1, c.hr1},
            {d.nightOfPeriod2, c.rd1},     {d.dayHours.text(), c.hn1},      {d.totalHours.text(), c.hs1},
            {d.overtime50.text(), c.he50}, {d.overtime100.text(), c.he100}, {d.absence.text(), c.aus1},
        };
        for (const auto& [actual, expected] : fields)
            EXPECT_EQ(actual, expected) << "jornada " << c.jornada << ", " << c.e1 << " to " << c.s1;
    }
}

TEST(CalculateDay, AsksForTheJornadaAndWritesNothing)
{
    DayFields d = Day("", "08:00:00", "12:00:00", kNone, kNone);
    ASSERT_EQ(d.jornada.text(), "  :  :  ");
    const DayFields before = d;
    EXPECT_EQ(CalculateDay(d), DayResult::JornadaMissing);
    EXPECT_EQ(d, before);

    // The check matches exact texts: "0:00:00" is missing while "00:00:00" is a given zero
    // jornada. "08:  :  " counts as given and fails only when read.
    for (const char* missing : {"0:00", "00:00", "0:00:00", "  :  :  "})
        EXPECT_TRUE(IsMissingJornada(missing)) << missing;
    for (const char* given : {"00:00:00", "08:  :  ", " 0:00:00", "00:00:01"})
        EXPECT_FALSE(IsMissingJornada(given)) << given;
}

TEST(CalculateDay, StopsAtTheFailingStepLeavingEarlierWrites)
{
    { // A blank exit fails before anything is written.
        // The blank exit fails as an integer parse before any field is touched.
        DayFields d = Day("08:00:00", "08:00:00", "", kNone, kNone);
        const DayFields before = d;
        EXPECT_EQ(CalculationError(d), "'  ' is not a valid integer value");
        EXPECT_EQ(d, before);
    }
    { // A jornada typed in part passes the test and fails when read, after the summary.
        DayFields d = Day("08:  :  ", "08:00:00", "12:00:00", kNone, kNone);
        d.absence.set("22:22:22");
        // totalHours (4:00) is written before the jornada is read. Absence and overtime come
        // later, so they keep their earlier texts.
        EXPECT_EQ(CalculationError(d), "'08:  :  ' is not a valid time");
        EXPECT_EQ(d.totalHours.text(), "04:00:00");
        EXPECT_EQ(d.absence.text(), "22:22:22");
        EXPECT_EQ(d.overtime50.text(), kEarlier);
    }
    { // Day hours of 24 hours or more cannot be read back as a time of day.
        // Two periods of 23 hours give 46:00 direct time. Night is 2:00, scaled to 02:17:08, which
        // leaves 44:00 of day hours. Writing those succeeds, but reading them back as a time
        // fails, so totalHours keeps its default.
        DayFields d = Day("08:00:00", "00:00:00", "23:00:00", "00:00:00", "23:00:00");
        EXPECT_EQ(CalculationError(d), "'44:00:00' is not a valid time");
        EXPECT_EQ(d.directHours.text(), "46:00:00");
        EXPECT_EQ(d.nightHours.text(), "02:17:08");
        EXPECT_EQ(d.nightOfPeriod1, "01:00:00");
        EXPECT_EQ(d.nightOfPeriod2, "01:00:00");
        EXPECT_EQ(d.dayHours.text(), "44:00:00");
        EXPECT_EQ(d.totalHours.text(), "00:00:00");
        EXPECT_EQ(d.overtime50.text(), kEarlier);
    }
}

TEST(CalculateDay, ARunAfterAMarkerDayLeavesNoStaleOvertime)
{
    // The marker 00:00:01 puts all 9:00 into the 100 % field. Rerunning with a jornada of 08:00
    // must move the hour over into 50 % and clear the 100 % field.
    DayFields d = Day("00:00:01", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
    CalculateDay(d);
    EXPECT_EQ(d.overtime100.text(), "09:00:00");
    d.jornada.set("08:00:00");
    CalculateDay(d);
    EXPECT_EQ(d.overtime50.text(), "01:00:00");
    EXPECT_EQ(d.overtime100.text(), "00:00:00");
}
