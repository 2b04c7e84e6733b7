#include "TreatmentFixture.h"

#include "apuracao/OvertimeBands.h"
#include "apuracao/TreatedPayroll.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace quorrin;
using namespace quorrin::test;

namespace {

constexpr std::int64_t kHour = 3600;

// "first 2 h a day at 50 %, beyond at 70 %" on working days.
const OvertimeBands kDaily = {{BandDay::Util, BandPeriod::Dia, 0, 2 * kHour, 5000},
                              {BandDay::Util, BandPeriod::Dia, 2 * kHour, std::nullopt, 7000}};
// "first 40 h a month at 50 %, beyond at 75 %" on working days.
const OvertimeBands kMonthly = {{BandDay::Util, BandPeriod::Mes, 0, 40 * kHour, 5000},
                                {BandDay::Util, BandPeriod::Mes, 40 * kHour, std::nullopt, 7500}};

struct Day {
    int row;
    std::string_view jornada;
    std::array<std::string_view, 4> times;
};

// June 2026, wage 10,00 (2 200,00 ÷ 220), night premium 20 %, no tolerance: the card's
// own overtime is what is priced. No holiday typed: 26 working days, 4 Sundays.
MonthCard JuneCard(const std::vector<Day>& days)
{
    MonthCard card;
    card.salary = "2200,00";
    card.folha.competencia = "06/2026";
    card.folha.treatment = {"0", "0", "Não", {}};
    for (const Day& day : days)
        WriteWorkedDay(card.days, day.row, day.jornada, day.times);
    return card;
}

// Ten hours a day (two of overtime on a jornada of eight) on the first 23 days of June
// 2026 that are no Sunday: 46 h of overtime, the last six on 24, 25 and 26/06.
std::vector<Day> TwoHoursADay()
{
    std::vector<Day> days;
    for (int row = 1; days.size() < 23; ++row)
        if (row % 7 != 0) // 7, 14, 21 and 28/06/2026 are Sundays
            days.push_back({row, "08:00:00", {"08:00:00", "12:00:00", "13:00:00", "19:00:00"}});
    return days;
}

struct Line {
    std::string descricao;
    std::string referencia;
    std::string proventos;
};

std::vector<Line> OvertimeLines(const PayrollTexts& texts)
{
    std::vector<Line> lines;
    for (const PayrollTextLine& line : texts.lines)
        if (line.descricao.starts_with("Horas extras") || line.descricao.starts_with("Adicional noturno sobre") ||
            line.descricao.starts_with("DSR sobre"))
            lines.push_back({line.descricao, line.referencia, line.proventos});
    return lines;
}

} // namespace

// The hours go to the bands in time order and each rate is one line, priced once; the
// night premium on overtime and the DSR follow each band's value.
TEST(OvertimeBands, PricesEachRateOnItsOwnLine)
{
    struct Case {
        const char* name;
        OvertimeBands bands;
        std::vector<Day> days;
        std::vector<Line> lines; // the overtime lines, their night premium and the DSR
    };
    const Case cases[] = {
        // 09/06/2026, 08:00–12:00 and 13:00–20:00 on a jornada of 8 h: 3 h of overtime,
        // 2 × 15,00 + 1 × 17,00. DSR = 47,00 × 4 ÷ 26 = 7,230… = 7,23.
        {"três horas num dia, 50 % e 70 %",
         kDaily,
         {{9, "08:00:00", {"08:00:00", "12:00:00", "13:00:00", "20:00:00"}}},
         {{"Horas extras 50 %", "02:00:00", "30,00"},
          {"Horas extras 70 %", "01:00:00", "17,00"},
          {"Horas extras 100 %", "00:00:00", "0,00"},
          {"Adicional noturno sobre horas extras", "00:00:00", "0,00"},
          {"DSR sobre horas extras e adicional noturno", "4 dom./fer. ÷ 26 dias úteis", "7,23"}}},
        // Without the bands the same day is 3 × 15,00 = 45,00, DSR 45,00 × 4 ÷ 26 = 6,92.
        {"o mesmo dia sem faixas",
         {},
         {{9, "08:00:00", {"08:00:00", "12:00:00", "13:00:00", "20:00:00"}}},
         {{"Horas extras 50 %", "03:00:00", "45,00"},
          {"Horas extras 100 %", "00:00:00", "0,00"},
          {"Adicional noturno sobre horas extras", "00:00:00", "0,00"},
          {"DSR sobre horas extras e adicional noturno", "4 dom./fer. ÷ 26 dias úteis", "6,92"}}},
        // The count starts again each day: two days of 3 h are 4 h at 50 % and 2 h at 70 %.
        {"a faixa diária recomeça a cada dia",
         kDaily,
         {{9, "08:00:00", {"08:00:00", "12:00:00", "13:00:00", "20:00:00"}},
          {10, "08:00:00", {"08:00:00", "12:00:00", "13:00:00", "20:00:00"}}},
         {{"Horas extras 50 %", "04:00:00", "60,00"},
          {"Horas extras 70 %", "02:00:00", "34,00"},
          {"Horas extras 100 %", "00:00:00", "0,00"},
          {"Adicional noturno sobre horas extras", "00:00:00", "0,00"},
          {"DSR sobre horas extras e adicional noturno", "4 dom./fer. ÷ 26 dias úteis", "14,46"}}},
        // 46 h in the month: 40 × 15,00 + 6 × 17,50. DSR = 705,00 × 4 ÷ 26 = 108,46.
        {"46 horas no mês, 50 % e 75 %",
         kMonthly,
         TwoHoursADay(),
         {{"Horas extras 50 %", "40:00:00", "600,00"},
          {"Horas extras 75 %", "06:00:00", "105,00"},
          {"Horas extras 100 %", "00:00:00", "0,00"},
          {"Adicional noturno sobre horas extras", "00:00:00", "0,00"},
          {"DSR sobre horas extras e adicional noturno", "4 dom./fer. ÷ 26 dias úteis", "108,46"}}},
        // 14:00–18:00 and 19:00–23:00 on a jornada of 5 h: 7 h of day, 1 h of night
        // reduced to 1:08:34, overtime 3:08:34, the night its last part. The night hour
        // falls in the 70 % band: premium on it 4 114 s × 10,00 × 20 % × 70 % = 1,60
        // (1,14 at 50 %); 1:08:34 at 70 % = 19,43; adicional noturno 2,29.
        // DSR = (30,00 + 19,43 + 2,29 + 1,60) × 4 ÷ 26 = 8,203… = 8,20.
        {"hora noturna na faixa de 70 %",
         kDaily,
         {{9, "05:00:00", {"14:00:00", "18:00:00", "19:00:00", "23:00:00"}}},
         {{"Horas extras 50 %", "02:00:00", "30,00"},
          {"Horas extras 70 %", "01:08:34", "19,43"},
          {"Horas extras 100 %", "00:00:00", "0,00"},
          {"Adicional noturno sobre horas extras", "01:08:34", "1,60"},
          {"DSR sobre horas extras e adicional noturno", "4 dom./fer. ÷ 26 dias úteis", "8,20"}}},
        // Bands for working days only: a Sunday worked (all at 100 %) keeps its rate.
        {"domingo sem faixa própria",
         kDaily,
         {{7, "00:00:01", {"08:00:00", "12:00:00", kNone, kNone}}},
         {{"Horas extras 50 %", "00:00:00", "0,00"},
          {"Horas extras 100 %", "04:00:00", "80,00"},
          {"Adicional noturno sobre horas extras", "00:00:00", "0,00"},
          {"DSR sobre horas extras e adicional noturno", "4 dom./fer. ÷ 26 dias úteis", "12,31"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthCard card = JuneCard(c.days);
        CardContext context = ContextOfPage(card);
        context.bands = c.bands;
        const CardResult priced = PriceCard(card, std::move(context));
        const std::vector<Line> lines = OvertimeLines(PayrollTextsOf(priced.payroll));
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].descricao, c.lines[i].descricao);
            EXPECT_EQ(lines[i].referencia, c.lines[i].referencia) << c.lines[i].descricao;
            EXPECT_EQ(lines[i].proventos, c.lines[i].proventos) << c.lines[i].descricao;
        }
    }
}

// The month's band takes the hours in date order: the 75 % hours are the last six, on
// the last three days.
TEST(OvertimeBands, GivesThePeriodsLastHoursToTheHigherBand)
{
    const MonthCard card = JuneCard(TwoHoursADay());
    CardContext context = ContextOfPage(card);
    context.bands = kMonthly;
    const CardResult priced = PriceCard(card, std::move(context));
    ASSERT_TRUE(priced.payroll.payroll);
    std::vector<int> at75;
    ExactDuration all;
    for (const BandShare& share : priced.payroll.payroll->bandShares) {
        all += share.hours;
        if (share.rate == 7500)
            at75.push_back(share.row);
    }
    EXPECT_EQ(all, Exact("46:00:00"));
    EXPECT_EQ(at75, (std::vector<int>{24, 25, 26}));
}

TEST(OvertimeBands, SaysEachBandInTheOperatorsWords)
{
    struct Case {
        OvertimeBand band;
        const char* text;
    };
    const Case cases[] = {
        {{BandDay::Util, BandPeriod::Dia, 0, 2 * kHour, 5000}, "Útil/Dia até 02:00"},
        {{BandDay::Util, BandPeriod::Dia, 2 * kHour, std::nullopt, 7000}, "Útil/Dia acima de 02:00"},
        {{BandDay::Sabado, BandPeriod::Semana, 0, std::nullopt, 6000}, "Sábado/Semana todas as horas"},
        {{BandDay::DomingoFeriado, BandPeriod::Mes, 40 * kHour, 50 * kHour + 1800, 7250},
         "Domingo e feriado/Mês de 40:00 a 50:30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandText(c.band), c.text);
    EXPECT_EQ(RateText(7250), "72,5");
    EXPECT_EQ(RateText(7205), "72,05");
    EXPECT_EQ(RateText(10000), "100");
}
