#include "timecard/CpfCnpj.h"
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
        EXPECT_FALSE(result.parameters) << c.reason;
        EXPECT_EQ(result.reason, c.reason);
    }

    FolhaFields folha;
    folha.divisor = "220,5";
    folha.nightPremium = "37,5";
    const PayParametersResult read = ReadPayParameters("1501,06", folha);
    ASSERT_TRUE(read.parameters) << read.reason;
    EXPECT_EQ(read.parameters->salary, 150106);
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
        const int workingDays =
            month.calendar ? CountDays(*month.calendar, WeeklyContract({}, month.calendar)).working : 0;
        EXPECT_EQ(workingDays, c.workingDays) << c.competencia;
        EXPECT_EQ(month.reason, c.reason);
    }
}

TEST(CpfCnpj, ChecksTheCheckDigits)
{
    const std::pair<const char*, CheckDigits> cpfs[] = {
        {"529.982.247-25", CheckDigits::Valid},
        {"52998224725", CheckDigits::Valid},
        {" 529 982 247 25 ", CheckDigits::Valid},
        {"529.982.247-52", CheckDigits::Invalid}, // digits swapped
        {"529.982.247-35", CheckDigits::Invalid}, // first check digit wrong
        {"529.982.247-2", CheckDigits::Invalid},
        {"111.111.111-11", CheckDigits::Invalid},
        {"529.982.247-2a", CheckDigits::Invalid},
        {"ABC.982.247-25", CheckDigits::Invalid},
        {"", CheckDigits::Empty},
        {"   ", CheckDigits::Empty},
    };
    for (const auto& [text, expected] : cpfs)
        EXPECT_EQ(CheckCpf(text), expected) << text;

    // A clock of the older layout gives the worker's PIS instead.
    const std::pair<const char*, CheckDigits> identifiers[] = {
        {"529.982.247-25", CheckDigits::Valid},
        {"120.52613.38-4", CheckDigits::Valid},
        {"12052613384", CheckDigits::Valid},
        {"000.10000.00-3", CheckDigits::Valid},
        {"120.52613.38-5", CheckDigits::Invalid},
        {"000.10000.00-0", CheckDigits::Invalid},
        // Written as a CPF, it is checked as one even where its digits make a PIS.
        {"529.982.247-26", CheckDigits::Invalid},
        {"52998224726", CheckDigits::Valid},
        {"111.11111.11-1", CheckDigits::Invalid},
        {"", CheckDigits::Empty},
    };
    for (const auto& [text, expected] : identifiers)
        EXPECT_EQ(CheckCpfOrPis(text), expected) << text;
    // A column of PIS numbers takes no CPF, however written.
    EXPECT_EQ(CheckPis("120.52613.38-4"), CheckDigits::Valid);
    EXPECT_EQ(CheckPis("52998224725"), CheckDigits::Invalid);
    EXPECT_EQ(CheckPis(" "), CheckDigits::Empty);

    const std::pair<const char*, CheckDigits> cnpjs[] = {
        {"11.222.333/0001-81", CheckDigits::Valid},
        {"11222333000181", CheckDigits::Valid},
        {"11.222.333/0001-18", CheckDigits::Invalid},
        {"11.222.333/0001-8", CheckDigits::Invalid},
        {"00.000.000/0000-00", CheckDigits::Invalid},
        // The alphanumeric CNPJ: letters weigh their code less 48.
        {"12.ABC.345/01DE-35", CheckDigits::Valid},
        {"12.abc.345/01de-35", CheckDigits::Valid},
        {"12.ABC.345/01DE-53", CheckDigits::Invalid},
        {"12.ABC.345/01DE-3A", CheckDigits::Invalid},
        {"", CheckDigits::Empty},
    };
    for (const auto& [text, expected] : cnpjs)
        EXPECT_EQ(CheckCnpj(text), expected) << text;
}

TEST(CpfCnpj, FormatsAsPrinted)
{
    const std::pair<const char*, const char*> cnpjs[] = {
        {"11222333000181", "11.222.333/0001-81"},       {"12abc34501de35", "12.ABC.345/01DE-35"},
        {" 11.222.333/0001-81 ", "11.222.333/0001-81"}, {"1122233300018", "1122233300018"},
        {"11222333000181X", "11222333000181X"},
    };
    for (const auto& [text, printed] : cnpjs)
        EXPECT_EQ(FormatCnpj(text), printed) << text;
    EXPECT_EQ(FormatCpf("52998224725"), "529.982.247-25");
    EXPECT_EQ(FormatCpf("5299822472A"), "5299822472A");
}
