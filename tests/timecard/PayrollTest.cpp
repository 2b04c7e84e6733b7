/*
 * Checks the payroll built from a month card. PayrollTextsOf and ComputePayroll turn the salary,
 * the Folha fields and the month totals into lines for salary, overtime at 50 % and 100 %, night
 * premium, DSR and absences, with references, totals and net pay as texts. CardOf builds a
 * MonthCard from a compact Month, and each kWorked entry runs through one parameterized test
 * against figures worked by hand. Further tests cover the reasons for unusable fields, a missing
 * calendar, how ParseHours reads hour texts, and the CPF, PIS and CNPJ check digits.
 */
#include "timecard/CpfCnpj.h"
#include "timecard/Payroll.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace quorrin;

namespace {

// The inputs of one month as the operator types them: the Folha page fields and the four month
// totals the payroll reads.
struct Month {
    const char* salario;
    const char* competencia;
    const char* feriados;
    const char* divisor;
    const char* adicional;
    const char* he50;
    const char* he100;
    const char* noturnas;
    const char* falta;
};

// Only the fields the payroll reads are set; the rest of the card keeps its defaults.
MonthCard CardOf(const Month& m)
{
    MonthCard card;
    card.salary = m.salario;
    card.folha.competencia = m.competencia;
    card.folha.holidays = m.feriados;
    card.folha.divisor = m.divisor;
    card.folha.nightPremium = m.adicional;
    card.totals.overtime50 = m.he50;
    card.totals.overtime100 = m.he100;
    card.totals.nightHours = m.noturnas;
    card.totals.absence = m.falta;
    return card;
}

// One worked month holds the expected text of each line's amount, in the order of the payroll
// lines. It also holds the DSR reference, the three totals, and whether the reason should come out
// empty.
struct Worked {
    const char* name;
    Month month;
    // Salário base, HE 50 %, HE 100 %, adicional noturno, DSR (proventos); faltas (desconto).
    std::array<const char*, 6> amounts;
    // Working days over rest days, such as 25/6; empty where the month gives no competência.
    const char* dsrReference;
    const char* totalProventos;
    const char* totalDescontos;
    const char* liquido;
    bool complete; // no amount is missing
};

// A month is named by what it shows, in ctest's list and in a failure.
void PrintTo(const Worked& worked, std::ostream* out) { *out << worked.name; }

// Every figure below was worked by hand: hourly wage = salary ÷ divisor; HE 50 % = hours ×
// wage × 1,5; HE 100 % = hours × wage × 2; adicional = hours × wage × percentage; DSR =
// (HE 50 + HE 100 + adicional) ÷ dias úteis × domingos e feriados; faltas = hours × wage.
const Worked kWorked[] = {
    // December 2024: 31 days, Sundays 1, 8, 15, 22, 29 and Christmas on a Wednesday:
    // 25 working days, 6 rest days. Wage 10,00. DSR = 244,00 ÷ 25 × 6 = 58,56.
    {"ThirtyOneDaysFiveSundaysAndAHoliday",
     {"2200,00", "12/2024", "", "220", "20", "10:00:00", "04:00:00", "07:00:00", "08:00:00"},
     {"2.200,00", "150,00", "80,00", "14,00", "58,56", "80,00"},
     "25/6",
     "2.502,56",
     "80,00",
     "2.422,56",
     true},
    // February 2026 (28 days, Sundays 1, 8, 15, 22) with Carnival Monday and Tuesday added:
    // 22 working days, 6 rest days. HE 50 % = 5,5 × 1800 ÷ 220 × 1,5 = 67,50;
    // DSR = 67,50 × 6 ÷ 22 = 18,409… = 18,41.
    {"FebruaryWithCarnivalAdded",
     {"1800,00", "02/2026", "16,17", "220", "20", "05:30:00", "00:00:00", "00:00:00", "00:00:00"},
     {"1.800,00", "67,50", "0,00", "0,00", "18,41", "0,00"},
     "22/6",
     "1.885,91",
     "0,00",
     "1.885,91",
     true},
    // Zero salary: every amount is zero, and the DSR of nothing needs no calendar.
    {"ZeroSalary",
     {"0,00", "", "", "220", "20", "10:00:00", "02:00:00", "05:00:00", "08:00:00"},
     {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
     "",
     "0,00",
     "0,00",
     "0,00",
     true},
    // Night-only work in November 2025: Sundays 2, 9, 16, 23, 30 (2 November among them),
    // 15 November on a Saturday, 20 November on a Thursday: 23 working days, 7 rest days.
    // The night hours are already reduced: adicional = 52,5 × 10,00 × 20 % = 105,00;
    // DSR = 105,00 × 7 ÷ 23 = 31,956… = 31,96.
    {"NightOnlyWork",
     {"2000,00", "11/2025", "", "200", "20", "00:00:00", "00:00:00", "52:30:00", "00:00:00"},
     {"2.000,00", "0,00", "0,00", "105,00", "31,96", "0,00"},
     "23/7",
     "2.136,96",
     "0,00",
     "2.136,96",
     true},
    // 10 × 1501,06 ÷ 220 × 1,5 = 102,345 exactly, which rounds up to 102,35; in binary
    // floating point it comes out as 102,34499… and prints a centavo short. Without a
    // competência the DSR, and so the proventos, cannot be known.
    {"CentavosThatFloatingPointRoundsWrong",
     {"1501,06", "", "", "220", "20", "10:00:00", "00:00:00", "00:00:00", "00:00:00"},
     {"1.501,06", "102,35", "0,00", "0,00", "—", "0,00"},
     "",
     "—",
     "0,00",
     "—",
     false},
    // Hours to the second: 1 h 0 min 30 s × 10,00 × 1,5 = 15,125, half a centavo, up to
    // 15,13. DSR = 15,13 × 6 ÷ 25 = 3,6312 = 3,63.
    {"HoursToTheSecond",
     {"2200,00", "12/2024", "", "220", "20", "01:00:30", "00:00:00", "00:00:00", "00:00:00"},
     {"2.200,00", "15,13", "0,00", "0,00", "3,63", "0,00"},
     "25/6",
     "2.218,76",
     "0,00",
     "2.218,76",
     true},
    // Divisor 220,5 and a 37,5 % premium, read exactly: wage 3000 ÷ 220,5 = 13,6054…;
    // HE 100 % = 27,2108… = 27,21; adicional = 10 × wage × 0,375 = 51,0204… = 51,02;
    // DSR = 78,23 × 6 ÷ 25 = 18,7752 = 18,78.
    {"DivisorAndPercentageWithDecimals",
     {"3000,00", "12/2024", "", "220,5", "37,5", "00:00:00", "01:00:00", "10:00:00", "00:00:00"},
     {"3.000,00", "0,00", "27,21", "51,02", "18,78", "0,00"},
     "25/6",
     "3.097,01",
     "0,00",
     "3.097,01",
     true},
};

class WorkedMonth : public ::testing::TestWithParam<Worked> {};

} // namespace

TEST_P(WorkedMonth, GivesTheFiguresWorkedByHand)
{
    const Worked& w = GetParam();
    // available() tells whether lines were made at all. A reason may still come with them, as when
    // the competência is missing and only the DSR is unknown.
    const PayrollTexts texts = PayrollTextsOf(CardOf(w.month));
    ASSERT_TRUE(texts.available()) << texts.reason;
    ASSERT_EQ(texts.lines.size(), kPayrollLineCount);
    for (std::size_t i = 0; i < kPayrollLineCount; ++i) {
        const PayrollTextLine& line = texts.lines[i];
        EXPECT_EQ(line.descricao, kPayrollDescriptions[i]);
        // Faltas is the deduction line, so its amount goes under descontos with proventos empty;
        // every other line is the other way round.
        const bool desconto = i == static_cast<std::size_t>(PayrollItem::Faltas);
        EXPECT_EQ(desconto ? line.descontos : line.proventos, w.amounts[i]) << line.descricao;
        EXPECT_EQ(desconto ? line.proventos : line.descontos, "") << line.descricao;
    }
    // Only the DSR line's reference is checked here; the other references are checked in
    // ReferencesShowTheHoursEachLineIsPaidOn.
    EXPECT_EQ(texts.lines[static_cast<std::size_t>(PayrollItem::Dsr)].referencia, w.dsrReference);
    EXPECT_EQ(texts.totalProventos, w.totalProventos);
    EXPECT_EQ(texts.totalDescontos, w.totalDescontos);
    EXPECT_EQ(texts.liquido, w.liquido);
    // A month is complete exactly when no reason is given.
    EXPECT_EQ(texts.reason.empty(), w.complete) << texts.reason;
}

// Each case is named by its name field, so those names must be unique and made only of letters,
// digits and underscores, as googletest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Payroll, WorkedMonth, ::testing::ValuesIn(kWorked),
                         [](const ::testing::TestParamInfo<Worked>& row) { return std::string(row.param.name); });

TEST(Payroll, ReferencesShowTheHoursEachLineIsPaidOn)
{
    // The divisor is 220,5 and the 50 % overtime is typed '7:05', which reads as 7 h 5 min.
    const MonthCard card =
        CardOf({"2200,00", "12/2024", "", "220,5", "20", "7:05", "04:00:00", "176:00:00", "00:00:01"});
    const PayrollResult result = ComputePayroll(card);
    ASSERT_TRUE(result.payroll) << result.reason;
    // Each reference is the hours its line is paid on. For the salary it is the divisor 220,5
    // written as hours. For overtime, night and absence it is the typed hours in hh:mm:ss form.
    // For the DSR it is working days over rest days.
    const std::array<const char*, 6> references = {"220:30:00", "07:05:00", "04:00:00",
                                                   "176:00:00", "25/6",     "00:00:01"};
    // The same references in seconds: 220,5 h = 793800, 7:05 = 25500, 176 h = 633600. The DSR line
    // has none.
    const std::array<std::optional<std::int64_t>, 6> seconds = {793800, 25500, 14400, 633600, std::nullopt, 1};
    for (std::size_t i = 0; i < kPayrollLineCount; ++i) {
        EXPECT_EQ(result.payroll->lines[i].referencia, references[i]) << i;
        EXPECT_EQ(result.payroll->lines[i].seconds, seconds[i]) << i;
    }
}

TEST(Payroll, GivesTheReasonInsteadOfValuesWhenAParameterCannotBeUsed)
{
    const Month good = {"2200,00", "12/2024", "", "220", "20", "10:00:00", "00:00:00", "00:00:00", "00:00:00"};
    struct Case {
        Month month;
        const char* reason;
    };
    // Copies the good month and applies one change, so each case differs from a valid month in a
    // single field.
    const auto with = [&](auto change) {
        Month m = good;
        change(m);
        return m;
    };
    // The hour totals are validated as well as the Folha fields. A total that is not hours from
    // 00:00:00 to 9999:59:59 gives a reason naming the field it came from.
    const Case cases[] = {
        {with([](Month& m) { m.salario = "abc"; }),
         "Salário (página Valores): \"abc\" não é um número; use vírgula nos centavos (2500,00)."},
        {with([](Month& m) { m.salario = "2500.00"; }),
         "Salário (página Valores): \"2500.00\" não é um número; use vírgula nos centavos (2500,00)."},
        {with([](Month& m) { m.salario = "-1,00"; }), "Salário (página Valores): não pode ser negativo."},
        {with([](Month& m) { m.salario = "1e12"; }), "Salário (página Valores): passa de 1.000.000.000,00."},
        {with([](Month& m) { m.divisor = ""; }),
         "Divisor: informe as horas mensais que o salário paga (por exemplo, 220)."},
        {with([](Month& m) { m.divisor = "0"; }), "Divisor: deve ser de 1 a 744 horas."},
        {with([](Month& m) { m.divisor = "744,0001"; }), "Divisor: deve ser de 1 a 744 horas."},
        {with([](Month& m) { m.divisor = "duzentos"; }), "Divisor: \"duzentos\" não é um número."},
        {with([](Month& m) { m.divisor = "220,12345"; }), "Divisor: use no máximo quatro casas decimais."},
        {with([](Month& m) { m.adicional = "-5"; }), "Adicional noturno: deve ser de 0 a 1000 %."},
        {with([](Month& m) { m.adicional = " "; }), "Adicional noturno: informe o percentual (por exemplo, 20)."},
        {with([](Month& m) { m.he50 = "abc"; }),
         "H.E.50% do mês: \"abc\" não é uma quantidade de horas (de 00:00:00 a 9999:59:59)."},
        {with([](Month& m) { m.falta = "  :  :  "; }),
         "Ausências do mês: \"  :  :  \" não é uma quantidade de horas (de 00:00:00 a 9999:59:59)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const PayrollTexts texts = PayrollTextsOf(CardOf(c.month));
        // Unlike a missing calendar, any of these leaves no figures at all.
        EXPECT_FALSE(texts.available()) << c.reason;
        EXPECT_EQ(texts.reason, c.reason);
    }
}

TEST(Payroll, WithoutAUsableCalendarOnlyTheDsrAndTheProventosAreMissing)
{
    // 50 % overtime of 10 h × 10,00 × 1,5 = 150,00 and absences of 8 h × 10,00 = 80,00 need no
    // calendar, so they are still given.
    const Month base = {"2200,00", "", "", "220", "20", "10:00:00", "00:00:00", "00:00:00", "08:00:00"};
    struct Case {
        const char* competencia;
        const char* feriados;
        const char* reason;
    };
    // The last case makes every day of February 2026 except its Sundays a holiday. The calendar
    // then has no working day, and the DSR cannot be divided out.
    const Case cases[] = {
        {"", "", "Informe a competência (MM/AAAA) para contar os dias úteis e calcular o DSR."},
        {"13/2024", "", "Competência \"13/2024\" inválida: use MM/AAAA (por exemplo, 03/2026)."},
        {"12/2024", "1,x",
         "Feriados do mês \"1,x\" inválidos: use dias de 1 a 31 separados por vírgula (por exemplo, 2,15)."},
        {"02/2026", "2,3,4,5,6,7,9,10,11,12,13,14,16,17,18,19,20,21,23,24,25,26,27,28",
         "O mês não tem dias úteis: o DSR não pode ser calculado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competencia);
        Month m = base;
        m.competencia = c.competencia;
        m.feriados = c.feriados;
        const PayrollTexts texts = PayrollTextsOf(CardOf(m));
        // Figures that need no calendar are still shown. The DSR, total proventos and net pay show
        // a dash, while total descontos, which needs no DSR, keeps its 80,00.
        ASSERT_TRUE(texts.available()) << c.competencia;
        EXPECT_EQ(texts.reason, c.reason);
        EXPECT_EQ(texts.lines[1].proventos, "150,00");
        EXPECT_EQ(texts.lines[4].proventos, "—");
        EXPECT_EQ(texts.totalProventos, "—");
        EXPECT_EQ(texts.totalDescontos, "80,00");
        EXPECT_EQ(texts.liquido, "—");
    }
}

TEST(Payroll, ReadsHoursAsTheMonthTotalsWriteThem)
{
    // ParseHours takes hh:mm or hh:mm:ss with spaces around it, hours of any width up to 9999, and
    // minutes and seconds of exactly two digits below 60; anything else gives no value. ' 8:30:15
    // ' shows that a one-digit hour reads: 8 × 3600 + 30 × 60 + 15 = 30615.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"176:00:00", 633600},
        {"08:30", 30600},
        {" 8:30:15 ", 30615},
        {"9999:59:59", 35999999},
        {"00:00:00", 0},
        {"10000:00:00", std::nullopt},
        {"08:60:00", std::nullopt},
        {"08:5:00", std::nullopt},
        {"08:00:", std::nullopt},
        {"", std::nullopt},
        {"  :  :  ", std::nullopt},
        {"-1:00", std::nullopt},
        {"8", std::nullopt},
        {"08:00:00:00", std::nullopt},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(ParseHours(text), seconds) << text;
}

TEST(CpfCnpj, ChecksTheCheckDigits)
{
    // CheckCpf ignores dots, dashes and spaces, and gives Empty only for blank text. It refuses a
    // wrong length, letters, and a number of one repeated digit, even though 111.111.111-11 has
    // check digits that work out.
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
    // CheckCpfOrPis goes by how the number is written: the CPF layout is checked as a CPF and the
    // PIS layout as a PIS. Eleven bare digits are valid if either check passes, as 52998224726
    // passes as a PIS.
    for (const auto& [text, expected] : identifiers)
        EXPECT_EQ(CheckCpfOrPis(text), expected) << text;
    // A column of PIS numbers takes no CPF, however written.
    EXPECT_EQ(CheckPis("120.52613.38-4"), CheckDigits::Valid);
    // The bare digits of a valid CPF fail the PIS check, so CheckPis refuses them.
    EXPECT_EQ(CheckPis("52998224725"), CheckDigits::Invalid);
    EXPECT_EQ(CheckPis(" "), CheckDigits::Empty);

    // CheckCnpj accepts letters in either case before the check digits, but the two check digits
    // themselves must be digits.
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
