/*
 * Checks the memória attached to each priced payroll line against the line it explains. A
 * three-day card with a monthly wage of 2.200,00 is priced through PriceCard, with and without
 * daily overtime bands. The first test works each line's formula again from its hours and factor
 * and checks it against the stored amount. The second checks the exact text MemoriaLines prints
 * for the band split and for the two short breaks.
 */
#include "TreatmentFixture.h"

#include "apuracao/TreatedPayroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace quorrin;
using namespace quorrin::test;

namespace {

constexpr std::int64_t kHour = 3600;

// June 2026, wage 10,00: 09/06 three hours over a jornada of eight, the last of them at
// night; 10/06 a break of 57 minutes; 11/06 one of 30.
MonthCard June()
{
    MonthCard card;
    card.salary = "2200,00";
    card.folha.competencia = "06/2026";
    card.folha.treatment = {"0", "0", "Não", {}};
    // Day 9 is 8 clock hours against a jornada of 5 h; 22:00–23:00 is night, 1:08:34 2/7 reduced,
    // so the overtime is 3:08:34, which the bands split into 2:00:00 and 1:08:34.
    WriteWorkedDay(card.days, 9, "05:00:00", {"14:00:00", "18:00:00", "19:00:00", "23:00:00"});
    WriteWorkedDay(card.days, 10, "08:00:00", {"08:00:00", "12:00:00", "12:57:00", "16:57:00"});
    WriteWorkedDay(card.days, 11, "08:00:00", {"08:00:00", "12:00:00", "12:30:00", "16:30:00"});
    return card;
}

CardResult Priced(const OvertimeBands& bands)
{
    const MonthCard card = June();
    CardContext context = ContextOfPage(card);
    context.bands = bands;
    return PriceCard(card, std::move(context));
}

// Reads "H…:MM:SS" from the right, so hours wider than two digits still parse: "01:08:34" gives
// 3600 + 480 + 34 = 4114.
std::int64_t Seconds(std::string_view clock)
{
    return std::stoll(std::string(clock.substr(0, clock.size() - 6))) * 3600 +
        std::stoll(std::string(clock.substr(clock.size() - 5, 2))) * 60 + std::stoll(std::string(clock.substr(clock.size() - 2)));
}

} // namespace

// Each line's memória is the line's own computation: its day rows add up to the line's
// hours, and the formula, worked again from the hours, the wage and the factor it
// shows, gives the line's value.
TEST(Memoria, EachLineIsExplainedByItsOwnDaysAndFormula)
{
    // Two bands for weekday daytime overtime: the first 2 h at 5000 and the rest at 7000, which
    // the memória shows as 50 % and 70 %.
    const OvertimeBands daily = {{BandDay::Util, BandPeriod::Dia, 0, 2 * kHour, 5000},
                                 {BandDay::Util, BandPeriod::Dia, 2 * kHour, std::nullopt, 7000}};
    for (const OvertimeBands& bands : {OvertimeBands{}, daily}) {
        SCOPED_TRACE(bands.empty() ? "sem faixas" : "com faixas");
        const CardResult priced = Priced(bands);
        ASSERT_TRUE(priced.payroll.payroll);
        for (const PayrollLine* line : OrderedLines(*priced.payroll.payroll)) {
            SCOPED_TRACE(PayrollDescription(*line));
            const LineDerivation& memoria = line->derivation;
            EXPECT_FALSE(memoria.rule.empty());
            ASSERT_TRUE(line->amount);
            if (line->item == PayrollItem::SalarioBase) {
                EXPECT_EQ(memoria.formula, "salário mensal = 2.200,00");
                continue;
            }
            EXPECT_NE(memoria.formula.find("= " + FormatMoney(*line->amount) + " (arredondado"), std::string::npos)
                << memoria.formula;
            // Lines without hours have no day rows to sum, and the night-overtime premium line is
            // also left out of the hours-and-formula check.
            if (!line->seconds || line->item == PayrollItem::AdicionalNoturnoHorasExtras)
                continue;
            ExactDuration sum;
            for (const DerivedDay& day : memoria.days)
                sum += day.hours;
            EXPECT_EQ(sum.roundedSeconds(), *line->seconds);
            // "01:00:00 × 2.200,00 ÷ 220 × 1,7 = 17,00 (…)": hours × 10,00 × factor.
            const std::string& f = memoria.formula;
            // A formula joining several terms with " e " has no single hours × factor product to
            // rework.
            if (f.find(" e ") != std::string::npos)
                continue;
            const std::string hours = f.substr(0, f.find(' '));
            // The factor is the text between the last " × " and " = ", e.g. "1,7".
            const std::size_t factorAt = f.rfind(" × ") + 3;
            const std::string factor = f.substr(factorAt, f.find(" = ") - factorAt);
            const std::optional<Decimal> parsed = ParseDecimal(factor);
            ASSERT_TRUE(parsed) << factor;
            // centavos = seconds × 1000 centavos/h ÷ 3600 × factor, half away from zero.
            const __int128 numerator = static_cast<__int128>(Seconds(hours)) * 1000 * parsed->units;
            const __int128 denominator = static_cast<__int128>(3600) * PowerOfTen(parsed->scale);
            // (2n + d) ÷ (2d) adds a half before the integer division, which rounds halves up for
            // the non-negative amounts here.
            EXPECT_EQ(static_cast<std::int64_t>((2 * numerator + denominator) / (2 * denominator)), *line->amount) << f;
        }
    }
}

// The memória as `quorrin-cli folha --memoria` prints it: the band each day's hours fell
// in, and why a short break was not paid.
TEST(Memoria, SaysTheBandOfEachDayAndWhyAShortBreakWasNotPaid)
{
    const OvertimeBands daily = {{BandDay::Util, BandPeriod::Dia, 0, 2 * kHour, 5000},
                                 {BandDay::Util, BandPeriod::Dia, 2 * kHour, std::nullopt, 7000}};
    const std::vector<std::string> lines = MemoriaLines(Priced(daily));
    // Matches whole lines exactly, so indentation and punctuation are part of each expectation.
    const auto has = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    // Joins every printed line so a failed expectation shows the whole memória.
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    EXPECT_TRUE(has("Horas extras 50 %: 30,00")) << all;
    EXPECT_TRUE(has("  Horas extras 50 % — 09/06/2026: 02:00:00 (faixa Útil/Dia até 02:00)")) << all;
    // 1:08:34 is above the band's 2 h, so it falls in the 70 % band; 2 h × 10,00 × 1,5 gives the
    // 30,00 of the 50 % line above.
    EXPECT_TRUE(has("  Horas extras 70 % — 09/06/2026: 01:08:34 (faixa Útil/Dia acima de 02:00)")) << all;
    EXPECT_TRUE(has("  Cálculo: 01:08:34 × 2.200,00 ÷ 220 × 1,7 = 19,43 (arredondado ao centavo)")) << all;
    EXPECT_TRUE(has("  Intervalo intrajornada (art. 71) — 10/06/2026: 00:00:00 (intervalo de 57 min: faltam 3 min, "
                    "redução eventual dentro da tolerância de 5 min (TST IRR Tema 14): não pago)"))
        << all;
    EXPECT_TRUE(has("  Intervalo intrajornada (art. 71) — 11/06/2026: 00:30:00 (intervalo de 30 min de 1 h devidos)"))
        << all;
}
