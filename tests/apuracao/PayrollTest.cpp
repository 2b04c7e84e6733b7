#include "TreatmentFixture.h"

#include "apuracao/TreatedPayroll.h"

#include "timecard/MonthTotals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace quorrin;
using namespace quorrin::test;

namespace {

// A month's figures, written into the card as days without markings and treated with
// no tolerance and no prolongation, so the card's own hours are what is priced.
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

// A day of figures only: its total, and the hours of one column.
void WriteFigures(CardDays& days, int row, const char* total, CardColumn column, const char* hours)
{
    for (const CardColumn c : kDayColumns)
        days.setCell(row, c, std::string(kNone));
    days.setCell(row, CardColumn::Direta, total);
    days.setCell(row, CardColumn::Total, total);
    days.setCell(row, column, hours);
}

MonthCard CardOf(const Month& m)
{
    MonthCard card;
    card.salary = m.salario;
    card.folha.competencia = m.competencia;
    card.folha.holidays = m.feriados;
    card.folha.divisor = m.divisor;
    card.folha.nightPremium = m.adicional;
    card.folha.treatment = {"0", "0", "Não", {}};
    const std::string zero(kNone);
    // A day off worked whole (all at 50 %), a Sunday worked whole (all at 100 %), a day of
    // night work at its jornada, and a day an hour long that owed more.
    if (m.he50 != zero)
        WriteFigures(card.days, 2, m.he50, CardColumn::Extra50, m.he50);
    if (m.he100 != zero)
        WriteFigures(card.days, 3, m.he100, CardColumn::Extra100, m.he100);
    if (m.noturnas != zero)
        WriteFigures(card.days, 4, m.noturnas, CardColumn::Noturna, m.noturnas);
    if (m.falta != zero)
        WriteFigures(card.days, 5, "01:00:00", CardColumn::Ausente, m.falta);
    return card;
}

constexpr std::size_t Line(PayrollItem item) { return static_cast<std::size_t>(item); }

struct Priced {
    const char* name;
    Month month;
    // Salário base, HE 50 %, HE 100 %, adicional noturno, DSR (proventos); faltas (desconto).
    std::array<const char*, 6> amounts;
    const char* dsrReference;
    const char* totalProventos;
    const char* totalDescontos;
    const char* liquido;
    bool complete; // no amount is missing
};

// Every figure below was worked by hand: hourly wage = salary ÷ divisor; HE 50 % = hours ×
// wage × 1,5; HE 100 % = hours × wage × 2; adicional = hours × wage × percentage; DSR =
// (HE 50 + HE 100 + adicional) ÷ dias úteis × domingos e feriados; faltas = hours × wage.
// A card of figures has no markings: no night overtime, rest or break to pay, and no
// whole day missed.
const Priced kPriced[] = {
    // December 2024: 31 days, Sundays 1, 8, 15, 22, 29 and Christmas on a Wednesday:
    // 25 working days, 6 rest days. Wage 10,00. DSR = 244,00 ÷ 25 × 6 = 58,56.
    {"ThirtyOneDaysFiveSundaysAndAHoliday",
     {"2200,00", "12/2024", "", "220", "20", "10:00:00", "04:00:00", "07:00:00", "08:00:00"},
     {"2.200,00", "150,00", "80,00", "14,00", "58,56", "80,00"},
     "6 dom./fer. ÷ 25 dias úteis",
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
     "6 dom./fer. ÷ 22 dias úteis",
     "1.885,91",
     "0,00",
     "1.885,91",
     true},
    // Zero salary: every amount is zero, and what needs the calendar needs none.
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
     "7 dom./fer. ÷ 23 dias úteis",
     "2.136,96",
     "0,00",
     "2.136,96",
     true},
    // 10 × 1501,06 ÷ 220 × 1,5 = 102,345 exactly, which rounds up to 102,35; in binary
    // floating point it comes out as 102,34499… and prints a centavo short. Without a
    // competência the DSR, and so both totals, cannot be known.
    {"CentavosThatFloatingPointRoundsWrong",
     {"1501,06", "", "", "220", "20", "10:00:00", "00:00:00", "00:00:00", "00:00:00"},
     {"1.501,06", "102,35", "0,00", "0,00", "—", "0,00"},
     "",
     "—",
     "—",
     "—",
     false},
    // Hours to the second: 1 h 0 min 30 s × 10,00 × 1,5 = 15,125, half a centavo, up to
    // 15,13. DSR = 15,13 × 6 ÷ 25 = 3,6312 = 3,63.
    {"HoursToTheSecond",
     {"2200,00", "12/2024", "", "220", "20", "01:00:30", "00:00:00", "00:00:00", "00:00:00"},
     {"2.200,00", "15,13", "0,00", "0,00", "3,63", "0,00"},
     "6 dom./fer. ÷ 25 dias úteis",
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
     "6 dom./fer. ÷ 25 dias úteis",
     "3.097,01",
     "0,00",
     "3.097,01",
     true},
};

// A month is named by what it shows, in ctest's list and in a failure.
void PrintTo(const Priced& priced, std::ostream* out) { *out << priced.name; }

class PricedMonth : public ::testing::TestWithParam<Priced> {};

// The lines a worked month prices, as the page shows them.
PayrollTexts TextsOf(const MonthCard& card)
{
    const PayrollTexts texts = PayrollTextsOf(PriceCard(card).payroll);
    EXPECT_TRUE(texts.available()) << texts.reason;
    EXPECT_EQ(texts.lines.size(), kPayrollLineCount);
    return texts;
}

std::string Amount(const PayrollTexts& texts, PayrollItem item)
{
    if (texts.lines.size() <= Line(item))
        return "(sem linha)";
    const PayrollTextLine& line = texts.lines[Line(item)];
    return line.proventos.empty() ? line.descontos : line.proventos;
}

MonthCard June(const char* tolerances, const char* prolongation)
{
    MonthCard card;
    card.days = WorkedJune();
    card.salary = "2200,00";
    card.folha.competencia = "06/2026";
    const std::string text(tolerances);
    card.folha.treatment.tolerancePerMarking = text.substr(0, text.find(','));
    card.folha.treatment.toleranceDaily = text.substr(text.find(',') + 1);
    card.folha.treatment.nightExtension = prolongation;
    std::string problem;
    card.folha.treatment.schedule = *ScheduleCells(kWeek, problem);
    return card;
}

} // namespace

TEST_P(PricedMonth, GivesTheFiguresWorkedByHand)
{
    const Priced& w = GetParam();
    const PayrollTexts texts = TextsOf(CardOf(w.month));
    ASSERT_EQ(texts.lines.size(), kPayrollLineCount);
    const std::array<PayrollItem, 6> items = {
        PayrollItem::SalarioBase,      PayrollItem::HorasExtras50, PayrollItem::HorasExtras100,
        PayrollItem::AdicionalNoturno, PayrollItem::Dsr,           PayrollItem::Faltas};
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(Amount(texts, items[i]), w.amounts[i]) << kPayrollDescriptions[Line(items[i])];
    // What only markings give is nothing here; what needs dates is unknown without them
    // unless the salary is zero.
    const bool dated = w.month.competencia[0] != '\0';
    const char* byDate = dated || std::string(w.month.salario) == "0,00" ? "0,00" : "—";
    EXPECT_EQ(Amount(texts, PayrollItem::AdicionalNoturnoHorasExtras), "0,00");
    EXPECT_EQ(Amount(texts, PayrollItem::Interjornada), byDate);
    EXPECT_EQ(Amount(texts, PayrollItem::IntervaloIntrajornada), "0,00");
    EXPECT_EQ(Amount(texts, PayrollItem::DsrFaltas), byDate);
    for (std::size_t i = 0; i < kPayrollLineCount; ++i) {
        const PayrollTextLine& line = texts.lines[i];
        EXPECT_EQ(line.descricao, kPayrollDescriptions[i]);
        const bool desconto = i == Line(PayrollItem::Faltas) || i == Line(PayrollItem::DsrFaltas);
        EXPECT_EQ(desconto ? line.proventos : line.descontos, "") << line.descricao;
    }
    EXPECT_EQ(texts.lines[Line(PayrollItem::Dsr)].referencia, w.dsrReference);
    EXPECT_EQ(texts.totalProventos, w.totalProventos);
    EXPECT_EQ(texts.totalDescontos, w.totalDescontos);
    EXPECT_EQ(texts.liquido, w.liquido);
    EXPECT_EQ(texts.reason.empty(), w.complete) << texts.reason;
}

INSTANTIATE_TEST_SUITE_P(Payroll, PricedMonth, ::testing::ValuesIn(kPriced),
                         [](const ::testing::TestParamInfo<Priced>& row) { return std::string(row.param.name); });

// The month of every rule, priced line by line. Wage 2200,00 ÷ 220 = 10,00; June 2026 has
// 26 working days and 4 Sundays. The treated hours are those of the apuração's own test.
TEST(Payroll, PricesEveryLineOfATreatedMonth)
{
    const PayrollTexts texts = TextsOf(June("5,10", "Sim"));
    const std::pair<PayrollItem, const char*> lines[] = {
        {PayrollItem::SalarioBase, "2.200,00"},
        // 11:29:08 4/7 = 41348 4/7 s × 10,00 × 1,5 ÷ 3600 = 172,2857… = 172,29.
        {PayrollItem::HorasExtras50, "172,29"},
        // 5:08:34 = 18514 s × 20,00 ÷ 3600 = 102,8555… = 102,86.
        {PayrollItem::HorasExtras100, "102,86"},
        // 11:25:42 4/7 = 41142 4/7 s × 10,00 × 20 % ÷ 3600 = 22,8570… = 22,86.
        {PayrollItem::AdicionalNoturno, "22,86"},
        // At 50 %: 2:17:08 4/7 = 2,2857… h × 10,00 × 20 % × 0,5 = 2,2857…; at 100 %:
        // 1:08:34 = 1,1427… h × 10,00 × 20 % = 2,2855…; 4,5712… = 4,57.
        {PayrollItem::AdicionalNoturnoHorasExtras, "4,57"},
        // 1 min + 2 h = 2,0166… h × 15,00 = 30,25.
        {PayrollItem::Interjornada, "30,25"},
        // (172,29 + 102,86 + 22,86 + 4,57 + 30,25) = 332,83 ÷ 26 × 4 = 51,2046… = 51,20.
        {PayrollItem::Dsr, "51,20"},
        // 30 + 15 + 60 min = 1,75 h × 15,00 = 26,25.
        {PayrollItem::IntervaloIntrajornada, "26,25"},
        // 18:35:00 = 18,5833… h × 10,00 = 185,8333… = 185,83.
        {PayrollItem::Faltas, "185,83"},
        // One Sunday: 2200,00 ÷ 30 = 73,333… = 73,33.
        {PayrollItem::DsrFaltas, "73,33"},
    };
    for (const auto& [item, amount] : lines)
        EXPECT_EQ(Amount(texts, item), amount) << kPayrollDescriptions[Line(item)];
    const std::array<const char*, kPayrollLineCount> references = {
        "220:00:00", "11:29:09", "05:08:34", "11:25:43", "03:25:43", "02:01:00", "4 dom./fer. ÷ 26 dias úteis",
        "01:45:00",  "18:35:00", "1"};
    for (std::size_t i = 0; i < kPayrollLineCount; ++i)
        EXPECT_EQ(texts.lines[i].referencia, references[i]) << kPayrollDescriptions[i];
    EXPECT_EQ(texts.totalProventos, "2.610,28");
    EXPECT_EQ(texts.totalDescontos, "259,16");
    EXPECT_EQ(texts.liquido, "2.351,12");
    EXPECT_EQ(texts.reason, "");
}

// With no tolerance and no prolongation the treatment changes none of the card's hours,
// so the salary, the overtime, the night premium and the absences are what the card's
// own month totals price to.
TEST(Payroll, WithoutToleranceOrProlongationPricesTheCardsOwnTotals)
{
    const MonthCard card = June("0,0", "Não");
    CellGrid values = NewValuesSheet();
    const MonthTotals totals = SumMonth(card.days, card.salary, values);
    // 1:00 + 4:12 + 4:00 + 2:00; the Sunday; its night and the night shift's 8:00:00;
    // 6 min + 59 min + 8:48 + 8:48 + the Sunday off's marker second.
    EXPECT_EQ(totals.overtime50, "11:12:00");
    EXPECT_EQ(totals.overtime100, "05:08:34");
    EXPECT_EQ(totals.nightHours, "09:08:34");
    EXPECT_EQ(totals.absence, "18:41:01");

    const PayrollTexts texts = TextsOf(card);
    EXPECT_EQ(Amount(texts, PayrollItem::SalarioBase), "2.200,00");
    // 11,2 h × 15,00 = 168,00.
    EXPECT_EQ(Amount(texts, PayrollItem::HorasExtras50), "168,00");
    // 18514 s × 20,00 ÷ 3600 = 102,8555… = 102,86.
    EXPECT_EQ(Amount(texts, PayrollItem::HorasExtras100), "102,86");
    // 32914 s × 2,00 ÷ 3600 = 18,2855… = 18,29.
    EXPECT_EQ(Amount(texts, PayrollItem::AdicionalNoturno), "18,29");
    // 67261 s × 10,00 ÷ 3600 = 186,8361… = 186,84.
    EXPECT_EQ(Amount(texts, PayrollItem::Faltas), "186,84");
    for (const auto& [item, hours] : {std::pair{PayrollItem::HorasExtras50, &totals.overtime50},
                                      std::pair{PayrollItem::HorasExtras100, &totals.overtime100},
                                      std::pair{PayrollItem::AdicionalNoturno, &totals.nightHours},
                                      std::pair{PayrollItem::Faltas, &totals.absence}})
        EXPECT_EQ(texts.lines[Line(item)].referencia, *hours) << kPayrollDescriptions[Line(item)];
}

// A setting that cannot be read leaves unknown only the lines worked out from it; the
// page says why.
TEST(Payroll, ASettingThatDoesNotReadLeavesItsLinesUnknown)
{
    using P = PayrollItem;
    struct Case {
        const char* name;
        void (*change)(TreatmentSettingTexts&);
        std::vector<PayrollItem> unknown;
        const char* reason;
    };
    const Case cases[] = {
        {"tolerância",
         [](TreatmentSettingTexts& t) { t.toleranceDaily = "dez"; },
         {P::HorasExtras50, P::AdicionalNoturnoHorasExtras, P::Dsr, P::Faltas},
         "Tolerância diária (min): \"dez\" não é um número inteiro de minutos."},
        {"prorrogação",
         [](TreatmentSettingTexts& t) { t.nightExtension = "talvez"; },
         {P::HorasExtras50, P::HorasExtras100, P::AdicionalNoturno, P::AdicionalNoturnoHorasExtras, P::Dsr, P::Faltas},
         "Prorrogação do horário noturno: \"talvez\": responda Sim ou Não."},
        {"horário",
         [](TreatmentSettingTexts& t) { t.schedule[3] = "8 às 17"; },
         {P::HorasExtras50, P::AdicionalNoturnoHorasExtras, P::Dsr, P::IntervaloIntrajornada, P::Faltas},
         "Horário contratual (Qui): \"8 às 17\" não é um horário: escreva os períodos (08:00-12:00 13:00-17:48), "
         "Folga ou DSR."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonthCard card = June("5,10", "Sim");
        c.change(card.folha.treatment);
        const PayrollTexts texts = TextsOf(card);
        for (std::size_t i = 0; i < kPayrollLineCount; ++i) {
            const bool unknown =
                std::find(c.unknown.begin(), c.unknown.end(), static_cast<PayrollItem>(i)) != c.unknown.end();
            EXPECT_EQ(Amount(texts, static_cast<PayrollItem>(i)) == "—", unknown) << kPayrollDescriptions[i];
            if (unknown && i != Line(P::Dsr)) {
                EXPECT_EQ(texts.lines[i].referencia, "") << kPayrollDescriptions[i];
            }
        }
        const bool descontoUnknown = std::find(c.unknown.begin(), c.unknown.end(), P::Faltas) != c.unknown.end();
        EXPECT_EQ(texts.totalProventos, "—");
        EXPECT_EQ(texts.totalDescontos == "—", descontoUnknown);
        EXPECT_EQ(texts.reason, c.reason);
    }

    // With a pre-assigned break the break given is known only on the days of its weekday.
    MonthCard card = June("5,10", "Sim");
    card.folha.treatment.schedule[0] = "08:00-17:48 P12:00-13:00";
    card.folha.competencia = "";
    EXPECT_EQ(Amount(TextsOf(card), P::IntervaloIntrajornada), "—");
}

TEST(Payroll, WithoutAUsableCalendarTheLinesOfDatesAndTheTotalsAreMissing)
{
    const Month base = {"2200,00", "", "", "220", "20", "10:00:00", "00:00:00", "00:00:00", "08:00:00"};
    const std::string withoutDates =
        "Sem a competência os dias não têm data: a interjornada e os domingos perdidos por faltas não são apurados, e "
        "as marcações não são conferidas com o horário contratual.";
    struct Case {
        const char* competencia;
        const char* feriados;
        std::string reason;
        bool dated;
    };
    const Case cases[] = {
        {"", "", "Informe a competência (MM/AAAA) para contar os dias úteis e calcular o DSR.\n" + withoutDates, false},
        {"13/2024", "", "Competência \"13/2024\" inválida: use MM/AAAA (por exemplo, 03/2026).\n" + withoutDates,
         false},
        {"12/2024", "1,x",
         "Feriados do mês \"1,x\" inválidos: use dias de 1 a 31 separados por vírgula (por exemplo, 2,15).\n" +
             withoutDates,
         false},
        {"02/2026", "2,3,4,5,6,7,9,10,11,12,13,14,16,17,18,19,20,21,23,24,25,26,27,28",
         "O mês não tem dias úteis: o DSR não pode ser calculado.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competencia);
        Month m = base;
        m.competencia = c.competencia;
        m.feriados = c.feriados;
        const PayrollTexts texts = TextsOf(CardOf(m));
        EXPECT_EQ(texts.reason, c.reason);
        EXPECT_EQ(Amount(texts, PayrollItem::HorasExtras50), "150,00");
        EXPECT_EQ(Amount(texts, PayrollItem::Faltas), "80,00");
        EXPECT_EQ(Amount(texts, PayrollItem::Dsr), "—");
        EXPECT_EQ(Amount(texts, PayrollItem::Interjornada), c.dated ? "0,00" : "—");
        EXPECT_EQ(Amount(texts, PayrollItem::DsrFaltas), c.dated ? "0,00" : "—");
        EXPECT_EQ(texts.totalProventos, "—");
        EXPECT_EQ(texts.totalDescontos, c.dated ? "80,00" : "—");
        EXPECT_EQ(texts.liquido, "—");
    }
}

TEST(Payroll, GivesTheReasonInsteadOfValuesWhenTheCardOrAParameterCannotBeUsed)
{
    MonthCard card = CardOf({"2200,00", "12/2024", "", "220", "20", "10:00:00", "00:00:00", "00:00:00", "00:00:00"});
    card.days.setCell(2, CardColumn::Extra50, "abc");
    PayrollTexts texts = PayrollTextsOf(PriceCard(card).payroll);
    EXPECT_FALSE(texts.available());
    EXPECT_EQ(texts.reason, "Cartão, dia 02, Extra50: \"abc\" não é uma quantidade de horas.");

    card.salary = "abc";
    texts = PayrollTextsOf(PriceCard(card).payroll);
    EXPECT_FALSE(texts.available());
    EXPECT_EQ(texts.reason, "Salário (página Valores): \"abc\" não é um número; use vírgula nos centavos (2500,00).");
}
