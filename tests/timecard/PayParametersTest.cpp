/*
 * Checks the two readers of the Folha fields. ReadPayParameters turns the salary, divisor and
 * night-premium texts into exact numbers or a Portuguese reason. ReadFolhaPeriod turns the
 * competência and the holiday list into a calendar or a reason. Each case starts from a fresh
 * FolhaFields and sets only the fields it tests.
 */
#include "timecard/FolhaPeriod.h"
#include "timecard/PayParameters.h"
#include "timecard/WorkContract.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace quorrin;

TEST(PayParameters, GiveTheReasonWhenAParameterCannotBeUsed)
{
    struct Case {
        const char* salary;
        const char* divisor;
        const char* premium;
        const char* reason;
    };
    // Each case breaks one field while the others stay usable, so the reason names that field. The
    // salary needs a comma for centavos and must not be negative; the divisor must lie in 1 to 744
    // with at most four decimals; the premium must lie in 0 to 1000 %.
    const Case cases[] = {
        {"abc", "220", "20", "Salário (página Valores): \"abc\" não é um número; use vírgula nos centavos (2500,00)."},
        {"2500.00", "220", "20",
         "Salário (página Valores): \"2500.00\" não é um número; use vírgula nos centavos (2500,00)."},
        {"-1,00", "220", "20", "Salário (página Valores): não pode ser negativo."},
        {"1e12", "220", "20", "Salário (página Valores): passa de 1.000.000.000,00."},
        {"2200,00", "", "20", "Divisor: informe as horas mensais que o salário paga (por exemplo, 220)."},
        {"2200,00", "0", "20", "Divisor: deve ser de 1 a 744 horas."},
        {"2200,00", "744,0001", "20", "Divisor: deve ser de 1 a 744 horas."},
        {"2200,00", "duzentos", "20", "Divisor: \"duzentos\" não é um número."},
        {"2200,00", "220,12345", "20", "Divisor: use no máximo quatro casas decimais."},
        {"2200,00", "220", "-5", "Adicional noturno: deve ser de 0 a 1000 %."},
        {"2200,00", "220", " ", "Adicional noturno: informe o percentual (por exemplo, 20)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        FolhaFields folha;
        folha.divisor = c.divisor;
        folha.nightPremium = c.premium;
        const PayParametersResult result = ReadPayParameters(c.salary, folha);
        // On failure only the reason is given, with no parameters.
        EXPECT_FALSE(result.parameters) << c.reason;
        EXPECT_EQ(result.reason, c.reason);
    }

    FolhaFields folha;
    folha.divisor = "220,5";
    folha.nightPremium = "37,5";
    const PayParametersResult read = ReadPayParameters("1501,06", folha);
    ASSERT_TRUE(read.parameters) << read.reason;
    // The salary is held in centavos: 1501,06 is 150106.
    EXPECT_EQ(read.parameters->salary, 150106);
    // Decimals are kept as digits and a count of decimal places, with no floating point: 220,5 is
    // {2205, 1} and 37,5 is {375, 1}.
    EXPECT_EQ(read.parameters->divisor, (Decimal{2205, 1}));
    EXPECT_EQ(read.parameters->nightPremium, (Decimal{375, 1}));
}

TEST(PayParameters, TheCalendarComesFromTheCompetenciaAndTheMonthsHolidays)
{
    struct Case {
        const char* competencia;
        const char* holidays;
        int workingDays; // 0: no calendar
        const char* reason;
    };
    // December 2024 has 31 days less 5 Sundays and Christmas, which gives 25, so Saturdays count
    // as working days. February 2026 has 28 days less 4 Sundays and the holidays 16 and 17, which
    // gives 22.
    const Case cases[] = {
        {"12/2024", "", 25, ""},
        {"02/2026", "16,17", 22, ""},
        {"", "", 0, "Informe a competência (MM/AAAA) para contar os dias úteis e calcular o DSR."},
        {"13/2024", "", 0, "Competência \"13/2024\" inválida: use MM/AAAA (por exemplo, 03/2026)."},
        {"12/2024", "1,x", 0,
         "Feriados do mês \"1,x\" inválidos: use dias de 1 a 31 separados por vírgula (por exemplo, 2,15)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competencia);
        FolhaFields folha;
        folha.competencia = c.competencia;
        folha.holidays = c.holidays;
        const FolhaPeriod month = ReadFolhaPeriod(folha);
        // Without a calendar the count is taken as 0, which matches the cases that give a reason.
        const int workingDays =
            month.calendar ? CountDays(*month.calendar, WeeklyContract({}, month.calendar)).working : 0;
        EXPECT_EQ(workingDays, c.workingDays) << c.competencia;
        EXPECT_EQ(month.reason, c.reason);
    }
}
