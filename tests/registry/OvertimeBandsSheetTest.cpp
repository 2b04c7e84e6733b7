/*
 * Checks the reading of the optional sheet "Faixas de horas extras" and the overtime event codes
 * keyed by rate. Each test types rows under the fixed five-column header into a RegistryBook,
 * reads the built workbook with ReadRegistry, and checks either the bands and codes of the
 * registry or the refusal message that names the cell. Band bounds are compared in seconds and
 * rates in hundredths of a percent.
 */
#include "RegistryBook.h"

#include "registry/RegistryReader.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::registry;
using namespace quorrin::testing;

namespace {

// Seconds in an hour, the unit of the band bounds.
constexpr std::int64_t kHour = 3600;

// WithHeader puts this row first, so case rows start at spreadsheet row 2, as in the messages
// "!E2" and "!B3".
const Rows kBandsHeader = {{"Dia", "Período", "De", "Até", "Percentual"}};

Rows WithHeader(const Rows& rows)
{
    Rows all = kBandsHeader;
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

} // namespace

// The bands as an office types them: times typed become the spreadsheet's times, an
// empty Até is open, a rate may have decimals; "Código HE 70 %" is any rate's code.
TEST(OvertimeBandsSheet, ReadsTheBandsAndTheirCodes)
{
    // Day and period names match regardless of case and accent: "DOMINGO E FERIADO" and "Domingo e
    // feriado", "Mês" and "mes". "40:00" passes a day's length.
    RegistryBook registry;
    registry.bands = WithHeader({{"Útil", "Dia", "00:00", "02:00", "50"},
                                 {"Útil", "Dia", "02:00", "", "70"},
                                 {"DOMINGO E FERIADO", "Mês", "0:00", "40:00", "100"},
                                 {"Domingo e feriado", "mes", "40:00", "", "112,5"}});
    registry.company.push_back({"Código HE 70 %", "170"});
    registry.company.push_back({"Código HE 112,5 %", "212"});
    const RegistryResult result = ReadRegistry(registry.book());
    ASSERT_FALSE(result.refused()) << result.message();
    // "50" becomes 5000 and "112,5" becomes 11250; an empty Até becomes nullopt, an open band.
    const OvertimeBands expected = {{BandDay::Util, BandPeriod::Dia, 0, 2 * kHour, 5000},
                                    {BandDay::Util, BandPeriod::Dia, 2 * kHour, std::nullopt, 7000},
                                    {BandDay::DomingoFeriado, BandPeriod::Mes, 0, 40 * kHour, 10000},
                                    {BandDay::DomingoFeriado, BandPeriod::Mes, 40 * kHour, std::nullopt, 11250}};
    EXPECT_EQ(result.registry->overtimeBands, expected);
    const EventCodes& codes = result.registry->company.codes;
    // overtimeCode looks up by rate in hundredths, so the field "Código HE 70 %" answers 7000.
    EXPECT_EQ(codes.overtimeCode(7000), "170");
    EXPECT_EQ(codes.overtimeCode(11250), "212");
    EXPECT_EQ(codes.overtimeCode(5000), "150"); // "Código HE 50 %", the field it always was
    // A rate with no code field gives an empty code, not a refusal.
    EXPECT_EQ(codes.overtimeCode(7500), "");
}

TEST(OvertimeBandsSheet, WithoutTheSheetTheCardsRatesStand)
{
    // The default book writes no bands sheet, and reading it leaves the bands empty.
    const RegistryResult result = ReadRegistry(RegistryBook().book());
    ASSERT_FALSE(result.refused()) << result.message();
    EXPECT_TRUE(result.registry->overtimeBands.empty());
}

TEST(OvertimeBandsSheet, RefusesEachBadBandNamingItsCell)
{
    struct Case {
        const char* name;
        Rows rows;
        const char* problem;
    };
    // Only the start of each message is given, so the check is a substring search in the full
    // message.
    const Case cases[] = {
        // CF art. 7 XVI: no overtime below 50 %.
        {"percentual abaixo de 50",
         {{"Útil", "Dia", "00:00", "", "40"}},
         "'Faixas de horas extras'!E2: '40' não é um percentual de ao menos 50"},
        {"dia desconhecido", {{"Feriado", "Dia", "00:00", "", "50"}}, "'Faixas de horas extras'!A2: 'Feriado' não é"},
        {"período desconhecido", {{"Útil", "Quinzena", "00:00", "", "50"}}, "'Faixas de horas extras'!B2: 'Quinzena'"},
        {"duração que não é hh:mm", {{"Útil", "Dia", "duas", "", "50"}}, "'Faixas de horas extras'!C2: 'duas'"},
        {"fim antes do início",
         {{"Útil", "Dia", "02:00", "01:00", "70"}},
         "'Faixas de horas extras'!D2: '01:00:00' não passa do início da faixa (De)"},
        {"percentual vazio", {{"Útil", "Dia", "00:00", "", ""}}, "'Faixas de horas extras'!E2: vazia"},
        {"dois períodos num dia",
         {{"Útil", "Dia", "00:00", "02:00", "50"}, {"Útil", "Mês", "02:00", "", "70"}},
         "'Faixas de horas extras'!B3: 'Mês' difere do período das faixas de Útil na linha 2"},
        {"faixas sobrepostas",
         {{"Útil", "Dia", "00:00", "02:00", "50"}, {"Útil", "Dia", "01:00", "", "70"}},
         "'Faixas de horas extras'!C3: '01:00:00' cai dentro da faixa da linha 2 (Útil/Dia até 02:00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryBook registry;
        registry.bands = WithHeader(c.rows);
        const RegistryResult result = ReadRegistry(registry.book());
        ASSERT_TRUE(result.refused());
        // On failure the whole message is printed to show what was found instead.
        EXPECT_NE(result.message().find(c.problem), std::string::npos) << result.message();
    }
}
