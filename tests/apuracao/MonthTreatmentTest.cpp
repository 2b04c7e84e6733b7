#include "TreatmentFixture.h"

#include "apuracao/MonthTreatment.h"

#include "timecard/MonthTotals.h"
#include "timecard/PayParameters.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::test;
using namespace std::chrono;

namespace {

MonthTreatment Treated(const CardDays& card, const std::optional<MonthCalendar>& calendar,
                       const TreatmentSettings& settings)
{
    const TreatmentResult result = TreatMonth(card, calendar, settings, WeeklyContract(settings.schedule, calendar));
    EXPECT_TRUE(result.treatment) << result.reason;
    return result.treatment.value_or(MonthTreatment{});
}

std::vector<std::string> Texts(const std::vector<Occurrence>& occurrences)
{
    std::vector<std::string> texts;
    for (const Occurrence& o : occurrences)
        texts.push_back(o.text);
    return texts;
}

} // namespace

// The rest between shifts (CLT art. 66): between two days with markings the rest is from
// the first's last exit to the second's first entry; under 11 h, the missing time is
// paid.
TEST(MonthTreatment, PaysTheRestMissingBetweenShifts)
{
    struct Case {
        const char* name;
        int firstDay; // of the payroll period
        std::vector<CardRow> rows;
        std::vector<ShortRest> shortRests;
        std::vector<std::string> occurrences;
    };
    const Case cases[] = {
        // Out at 22:00, in at 08:59: 2 h + 8 h 59 = 10 h 59.
        {"10 h 59",
         1,
         {Worked(2, {"08:00:00", "12:00:00", "13:00:00", "22:00:00"}),
          Worked(3, {"08:59:00", "12:00:00", "13:00:00", "17:48:00"})},
         {{2, 3, 10 * 3600 + 59 * 60}},
         {"03/06: interjornada de 10 h 59 min (falta 1 min)"}},
        {"11 h",
         1,
         {Worked(2, {"08:00:00", "12:00:00", "13:00:00", "22:00:00"}),
          Worked(3, {"09:00:00", "12:00:00", "13:00:00", "17:48:00"})},
         {},
         {}},
        // Out at 02:00 of the next morning, in at 12:59: 10 h 59.
        {"jornada que atravessa a meia-noite",
         1,
         {Worked(9, {"18:00:00", "02:00:00", kNone, kNone}, "08:00:00"),
          Worked(10, {"12:59:00", "17:00:00", kNone, kNone}, "04:00:00")},
         {{9, 10, 10 * 3600 + 59 * 60}},
         {"10/06: interjornada de 10 h 59 min (falta 1 min)"}},
        // A DSR between them: 22:00 to 06:00 two days later is 32 h.
        {"dia sem marcações no meio",
         1,
         {Worked(6, {"14:00:00", "22:00:00", kNone, kNone}, "08:00:00"), Rest(7),
          Worked(8, {"06:00:00", "14:00:00", kNone, kNone}, "08:00:00")},
         {},
         {}},
        // A period from 21 May to 20 June: 31/05 and 01/06 are consecutive (out at 23:00,
        // in at 07:00: 8 h, 3 h missing); 20/06 and 21/05 are a month apart.
        {"período de 21 a 20",
         21,
         {Worked(31, {"15:00:00", "23:00:00", kNone, kNone}, "08:00:00"),
          Worked(1, {"07:00:00", "15:00:00", kNone, kNone}, "08:00:00"),
          Worked(20, {"15:00:00", "23:00:00", kNone, kNone}, "08:00:00"),
          Worked(21, {"06:00:00", "14:00:00", kNone, kNone}, "08:00:00")},
         {{31, 1, 8 * 3600}},
         {"01/06: interjornada de 8 h (faltam 3 h)"}},
        // Markings that overlap: no rest to measure, and the office is told.
        {"marcações sobrepostas",
         1,
         {Worked(11, {"22:00:00", "07:00:00", kNone, kNone}, "08:00:00"),
          Worked(12, {"06:00:00", "14:00:00", kNone, kNone}, "08:00:00")},
         {{11, 12, -3600}},
         {"12/06: entrada antes da saída de 11/06; interjornada não apurada"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthTreatment month =
            Treated(CardOf(c.rows), MonthCalendar(2026y / June, {}, c.firstDay), Settings(5, 10, false));
        ASSERT_EQ(month.shortRests.size(), c.shortRests.size());
        ExactDuration missing;
        for (std::size_t i = 0; i < c.shortRests.size(); ++i) {
            EXPECT_EQ(month.shortRests[i].previousRow, c.shortRests[i].previousRow);
            EXPECT_EQ(month.shortRests[i].row, c.shortRests[i].row);
            EXPECT_EQ(month.shortRests[i].rest, c.shortRests[i].rest);
            missing += ExactDuration::FromSeconds(c.shortRests[i].missing());
        }
        EXPECT_EQ(month.totals.missingRest, missing);
        std::vector<std::string> rests;
        for (const std::string& text : Texts(month.occurrences))
            if (text.find("interjornada") != std::string::npos)
                rests.push_back(text);
        EXPECT_EQ(rests, c.occurrences);
    }
}

// The DSR lost (Lei 605/49 art. 6): a whole day missed from Monday to Saturday costs the
// Sunday after it.
TEST(MonthTreatment, TakesTheSundayOfAWeekWithADayMissed)
{
    struct Case {
        const char* name;
        year_month competencia;
        int firstDay;
        std::vector<CardRow> rows;
        std::vector<std::pair<int, std::vector<int>>> lost; // Sunday row, the days missed
    };
    const Case cases[] = {
        {"segunda-feira", 2026y / June, 1, {Absence(1)}, {{7, {1}}}},
        {"sábado", 2026y / June, 1, {Absence(13)}, {{14, {13}}}},
        {"duas faltas na semana", 2026y / June, 1, {Absence(2), Absence(4)}, {{7, {2, 4}}}},
        // Monday 29 June: its Sunday is 5 July, outside the competência.
        {"domingo no mês seguinte", 2026y / June, 1, {Absence(29)}, {}},
        // A Sunday belongs to the week before it, not after.
        {"falta no domingo", 2026y / June, 1, {Absence(7)}, {}},
        // Late, not missed: 08:00–12:00 only.
        {"meio dia", 2026y / June, 1, {Worked(8, {"08:00:00", "12:00:00", kNone, kNone})}, {}},
        // A Saturday off calculated without work keeps the marker's 5 s as absence.
        {"folga sem trabalho", 2026y / June, 1, {Worked(6, {kNone, kNone, kNone, kNone}, "00:00:05")}, {}},
        // A period from 21 May: Friday 22 May costs Sunday 24 May, in the same period.
        {"período de 21, semana no mês anterior", 2026y / June, 21, {Absence(22)}, {{24, {22}}}},
        // Monday 15 June: its Sunday, the 21st, begins the next period.
        {"período de 21, domingo no período seguinte", 2026y / June, 21, {Absence(15)}, {}},
        // 15 November 2026 is a Sunday and a holiday: one Sunday lost, not two.
        {"domingo que é feriado", 2026y / November, 1, {Absence(13)}, {{15, {13}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthTreatment month =
            Treated(CardOf(c.rows), MonthCalendar(c.competencia, {}, c.firstDay), Settings(5, 10, true));
        std::vector<std::pair<int, std::vector<int>>> lost;
        for (const LostRestDay& sunday : month.lostRestDays)
            lost.emplace_back(sunday.row, sunday.absenceRows);
        EXPECT_EQ(lost, c.lost);
    }
}

TEST(MonthTreatment, TreatsAMonthEndToEnd)
{
    const MonthTreatment month = Treated(WorkedJune(), MonthCalendar(2026y / June), Settings(5, 10, true, kWeek));
    const TreatedTotals& t = month.totals;
    // Overtime at 50 %: 1:00 (2nd) + 4:12 (3rd) + 4:00 (13th) + 2:17:08 4/7 (19th).
    EXPECT_EQ(t.overtime50, Exact("11:29:08", 4));
    EXPECT_EQ(t.overtime100, Exact("05:08:34"));
    // Absence: 59 min (4th) + 8:48 (5th) + 8:48 (29th); the 1st's 6 min and the 21st's
    // marker second forgiven.
    EXPECT_EQ(t.absence, Exact("18:35:00"));
    // Night: 1:08:34 (14th) + 10:17:08 4/7 (19th).
    EXPECT_EQ(t.night, Exact("11:25:42", 4));
    EXPECT_EQ(t.nightOvertime50, Exact("02:17:08", 4));
    EXPECT_EQ(t.nightOvertime100, Exact("01:08:34"));
    // Totals: 8:42 + 9:48 + 13:00 + 7:49 + 8:48 (DSR) + 4:00 + 5:08:34 + 8:48 + 8:48 +
    // 10:17:08 4/7.
    EXPECT_EQ(t.total, Exact("85:08:42", 4));
    // Breaks: 30 min (2nd), 15 min (14th), 1 h (19th). Rest: 1 min (4th), 2 h (15th).
    EXPECT_EQ(t.suppressedBreaks, Exact("01:45:00"));
    EXPECT_EQ(t.missingRest, Exact("02:01:00"));
    ASSERT_EQ(month.lostRestDays.size(), 1u);
    EXPECT_EQ(month.lostRestDays[0].row, 7);

    const std::vector<std::string> expected = {
        "01/06: tolerância, 6 min desconsiderados",
        "02/06: intervalo de 30 min (faltam 30 min)",
        "04/06: interjornada de 10 h 59 min (falta 1 min)",
        "07/06: DSR perdido pela falta de 05/06",
        "14/06: sem intervalo (faltam 15 min)",
        "15/06: interjornada de 9 h (faltam 2 h)",
        "19/06: horário noturno prorrogado, 2 h após as 05:00",
        "19/06: sem intervalo (falta 1 h)",
    };
    EXPECT_EQ(Texts(month.occurrences), expected);
}

// With no tolerance and no prolongation the treated figures are the card's own: the
// month totals, to the second.
TEST(MonthTreatment, WithoutToleranceOrProlongationSumsWhatTheCardSums)
{
    const CardDays card = WorkedJune();
    CellGrid values = NewValuesSheet();
    const MonthTotals totals = SumMonth(card, "0,00", values);
    const auto seconds = [](const std::string& text) { return Exact(text); };
    for (const bool withCalendar : {true, false}) {
        SCOPED_TRACE(withCalendar ? "com competência" : "sem competência");
        const std::optional<MonthCalendar> calendar =
            withCalendar ? std::optional(MonthCalendar(2026y / June)) : std::nullopt;
        const MonthTreatment month = Treated(card, calendar, Settings(0, 0, false, kWeek));
        EXPECT_EQ(month.totals.night, seconds(totals.nightHours));
        EXPECT_EQ(month.totals.total, seconds(totals.totalHours));
        EXPECT_EQ(month.totals.overtime50, seconds(totals.overtime50));
        EXPECT_EQ(month.totals.overtime100, seconds(totals.overtime100));
        EXPECT_EQ(month.totals.absence, seconds(totals.absence));
    }
}

// Without a competência the rows have no weekday: no contractual times, no week, no
// consecutive dates. Only the rules of a day on its own apply.
TEST(MonthTreatment, WithoutACalendarTreatsEachDayOnItsOwn)
{
    const MonthTreatment month = Treated(WorkedJune(), std::nullopt, Settings(5, 10, true, kWeek));
    EXPECT_FALSE(month.datesKnown);
    EXPECT_TRUE(month.shortRests.empty());
    EXPECT_TRUE(month.lostRestDays.empty());
    EXPECT_EQ(month.totals.missingRest, ExactDuration{});
    // The 1st's 6 min are still forgiven by the daily tolerance; the 4th's 59 min still count.
    EXPECT_EQ(month.totals.absence, Exact("18:35:00"));
    const std::vector<std::string> expected = {
        "Dia 01: tolerância, 6 min desconsiderados", "Dia 02: intervalo de 30 min (faltam 30 min)",
        "Dia 14: sem intervalo (faltam 15 min)",     "Dia 19: horário noturno prorrogado, 2 h após as 05:00",
        "Dia 19: sem intervalo (falta 1 h)",
    };
    EXPECT_EQ(Texts(month.occurrences), expected);
}

TEST(MonthTreatment, RefusesACardItCannotReadNamingTheCell)
{
    CardDays card = WorkedJune();
    card.setCell(18, CardColumn::Extra50, "abc");
    const TreatmentResult result =
        TreatMonth(card, MonthCalendar(2026y / June), TreatmentSettings{}, WeeklyContract({}, MonthCalendar(2026y / June)));
    EXPECT_FALSE(result.treatment);
    EXPECT_EQ(result.reason, "Cartão, dia 18, Extra50: \"abc\" não é uma quantidade de horas.");
}

TEST(MonthTreatment, WritesDurationsRoundedToTheSecond)
{
    const std::pair<ExactDuration, const char*> cases[] = {
        {ExactDuration{}, "0 min"},
        {Exact("00:06:00"), "6 min"},
        {Exact("10:59:00"), "10 h 59 min"},
        {Exact("02:00:00"), "2 h"},
        // 3 s and 3/7: down; 3 s and 4/7: up.
        {Exact("00:04:03", 3), "4 min 3 s"},
        {Exact("00:04:03", 4), "4 min 4 s"},
        {Exact("00:00:59", 4), "1 min"},
    };
    for (const auto& [duration, text] : cases)
        EXPECT_EQ(DurationText(duration), text);
}
