#include "report/Espelho.h"
#include "report/EspelhoPdf.h"

#include "timecard/DailyCalculation.h"

#include "ErrorOf.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

using namespace quorrin;
using namespace std::chrono;
using report::Espelho;
using report::MakeEspelho;

namespace {

constexpr year_month_day kIssued = 2027y / January / 5;

MonthCard CardWithTwoDays()
{
    MonthCard card;
    const char* const second[] = {"22:20:00", "02:00:00", "03:00:00", "05:03:04", "05:43:04", "06:28:35",
                                  "00:03:04", "06:31:39", "00:00:00", "00:00:00", "00:48:21"};
    for (std::size_t i = 0; i < kDayColumns.size(); ++i)
        card.days.setCell(2, kDayColumns[i], second[i]);
    card.days.setCell(31, CardColumn::Direta, "08:00:00");
    card.totals.totalHours = "185:56:11";
    card.folha.company = "  Padaria Pão Quente Ltda ";
    card.folha.worker = "Maria da Silva\t";
    return card;
}

std::set<int> RestDays(const Espelho& espelho)
{
    std::set<int> days;
    for (std::size_t i = 0; i < espelho.days.size(); ++i)
        if (espelho.days[i].restDay)
            days.insert(static_cast<int>(i) + 1);
    return days;
}

} // namespace

TEST(Espelho, WithoutCompetenciaPrintsDays1To31AsTheCardHoldsThem)
{
    const MonthCard card = CardWithTwoDays();
    const Espelho espelho = MakeEspelho(card, kIssued);

    ASSERT_EQ(espelho.days.size(), 31u);
    for (std::size_t i = 0; i < 31; ++i) {
        EXPECT_EQ(espelho.days[i].date, std::to_string(i + 1));
        EXPECT_EQ(espelho.days[i].weekday, "");
        EXPECT_FALSE(espelho.days[i].restDay);
    }
    EXPECT_EQ(espelho.days[1].times[0], "22:20:00");
    EXPECT_EQ(espelho.days[1].times[10], "00:48:21");
    EXPECT_EQ(espelho.days[30].times[4], "08:00:00");
    EXPECT_EQ(espelho.days[0].times[4], "");
    EXPECT_EQ(espelho.totals, card.totals);
    EXPECT_EQ(espelho.empresa, "Padaria Pão Quente Ltda");
    EXPECT_EQ(espelho.trabalhador, "Maria da Silva");
    EXPECT_EQ(espelho.competencia, "");
    EXPECT_EQ(espelho.issued, "05/01/2027");
    EXPECT_FALSE(espelho.payroll.has_value());
}

TEST(Espelho, CompetenciaGivesTheMonthsDaysWeekdaysAndRestDays)
{
    struct Case {
        const char* competencia;
        const char* feriados;
        const char* shown;
        std::size_t days;
        const char* firstWeekday;
        std::set<int> rest;
    };
    const Case cases[] = {
        // Sundays 1, 8, 15, 22, 29; Finados, the Republic, Consciência Negra; the 10th added.
        {"11/2026", "10", "11/2026", 30, "dom", {1, 2, 8, 10, 15, 20, 22, 29}},
        // A leap February: no national holiday; an added day past its end is dropped.
        {"02/2028", "30", "02/2028", 29, "ter", {6, 13, 20, 27}},
        // Typed with blanks around it; Christmas on a Friday.
        {" 12/2026 ", " ", "12/2026", 31, "ter", {6, 13, 20, 25, 27}},
    };
    for (const Case& c : cases) {
        MonthCard card = CardWithTwoDays();
        card.folha.competencia = c.competencia;
        card.folha.holidays = c.feriados;
        const Espelho espelho = MakeEspelho(card, kIssued);
        EXPECT_EQ(espelho.competencia, c.shown) << c.competencia;
        ASSERT_EQ(espelho.days.size(), c.days) << c.competencia;
        EXPECT_EQ(espelho.days[0].date, "01/" + std::string(c.shown)) << c.competencia;
        EXPECT_EQ(espelho.days[0].weekday, c.firstWeekday) << c.competencia;
        EXPECT_EQ(RestDays(espelho), c.rest) << c.competencia;
        // The card's day 2 is the month's day 2, whatever the month.
        EXPECT_EQ(espelho.days[1].times[0], "22:20:00") << c.competencia;
    }
}

// A period from the 21st: the card's rows 21 to 31 are the month before, and the page
// lists the period in date order with each full date, the weekdays and rest days of
// the real dates.
TEST(Espelho, APeriodFromThe21stIsListedInDateOrder)
{
    MonthCard card = CardWithTwoDays();
    card.folha.competencia = "06/2026";
    card.folha.firstDay = 21;
    card.folha.holidays = "25";
    card.days.setCell(21, CardColumn::Entrada1, "08:00:00");
    const Espelho espelho = MakeEspelho(card, kIssued);
    ASSERT_EQ(espelho.days.size(), 31u);
    EXPECT_EQ(espelho.days[0].date, "21/05/2026");
    EXPECT_EQ(espelho.days[0].weekday, "qui");
    EXPECT_EQ(espelho.days[0].times[0], "08:00:00");
    EXPECT_EQ(espelho.days[10].date, "31/05/2026");
    EXPECT_EQ(espelho.days[11].date, "01/06/2026");
    EXPECT_EQ(espelho.days[12].times[0], "22:20:00") << "the card's row 2 is 02/06";
    EXPECT_EQ(espelho.days[30].date, "20/06/2026");
    // Sundays 24/05, 31/05, 07/06, 14/06; the card's holiday 25 is 25/05.
    EXPECT_EQ(RestDays(espelho), (std::set<int>{4, 5, 11, 18, 25}));

    // February ends the rows of a period of 03/2027 at 28/02: 29 to 31 have no date.
    card.folha.competencia = "03/2027";
    card.folha.holidays = "";
    const Espelho march = MakeEspelho(card, kIssued);
    ASSERT_EQ(march.days.size(), 28u);
    EXPECT_EQ(march.days[7].date, "28/02/2027");
    EXPECT_EQ(march.days[8].date, "01/03/2027");
}

TEST(Espelho, TheRegistrysWorkerAndHisScheduleOfTheMonth)
{
    MonthCard card = CardWithTwoDays();
    card.folha.matricula = " 0042 ";
    card.folha.role = "Caixa";
    card.folha.admission = "02/01/2024";
    card.folha.treatment.schedule = {"08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48",
                                     "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "Folga", "DSR"};
    const Espelho espelho = MakeEspelho(card, kIssued);
    EXPECT_EQ(espelho.matricula, "0042");
    EXPECT_EQ(espelho.cargo, "Caixa");
    EXPECT_EQ(espelho.admissao, "02/01/2024");
    EXPECT_EQ(espelho.horario, "Seg a Sex 08:00-12:00 13:00-17:48 (jornada 08:48); Sáb folga; Dom DSR");

    card.folha.treatment.schedule[2] = "08:00-25:00";
    EXPECT_NE(ErrorOf<Error>([&] { MakeEspelho(card, kIssued); }).find("O horário contratual de Qua não se lê"),
              std::string::npos);
}

// The days before the admission are not the worker's: marked as such, apart from his
// days off; an admission that does not read as a date marks none.
TEST(Espelho, DaysBeforeTheAdmissionAreToldApartFromDaysOff)
{
    MonthCard card = CardWithTwoDays();
    card.folha.competencia = "11/2026";
    const std::pair<const char*, int> cases[] = {{"10/11/2026", 9}, {"01/11/2026", 0}, {"31/10/2026", 0},
                                                 {"", 0}, {"10-11-2026", 0}, {"31/02/2026", 0}};
    for (const auto& [admission, before] : cases) {
        SCOPED_TRACE(admission);
        card.folha.admission = admission;
        const Espelho espelho = MakeEspelho(card, kIssued);
        int marked = 0;
        for (const report::EspelhoDay& day : espelho.days)
            marked += day.beforeAdmission ? 1 : 0;
        EXPECT_EQ(marked, before);
        if (before > 0) {
            EXPECT_TRUE(espelho.days[8].beforeAdmission);
            EXPECT_FALSE(espelho.days[9].beforeAdmission) << "the admission's own day is his";
        }
    }
}

TEST(Espelho, DaysToReviewCarryTheirMarkingsAndReason)
{
    MonthCard card = CardWithTwoDays();
    card.reviewDays = {{2, "22:20 02:00 (03) 03:00 (03)", "3 marcações, número ímpar"}, {31, "08:00", "só 1 marcação"}};
    for (const char* competencia : {"", "11/2026"}) {
        SCOPED_TRACE(competencia);
        card.folha.competencia = competencia;
        const Espelho espelho = MakeEspelho(card, kIssued);
        std::vector<std::size_t> review;
        for (std::size_t i = 0; i < espelho.days.size(); ++i)
            if (espelho.days[i].review)
                review.push_back(i + 1);
        // November has no day 31: the row is no day of the month the page shows.
        const std::vector<std::size_t> expected =
            *competencia != '\0' ? std::vector<std::size_t>{2} : std::vector<std::size_t>{2, 31};
        EXPECT_EQ(review, expected);
        EXPECT_EQ(espelho.reviewDayCount(), review.size());
        EXPECT_EQ(espelho.days[1].markings, "22:20 02:00 (03) 03:00 (03)");
        EXPECT_EQ(espelho.days[1].reviewReason, "3 marcações, número ímpar");
        EXPECT_FALSE(espelho.days[2].review);
    }
    EXPECT_EQ(report::ReviewNote(0), "");
    EXPECT_EQ(report::ReviewNote(1).substr(0, 16), "1 dia a revisar:");
    EXPECT_EQ(report::ReviewNote(2).substr(0, 17), "2 dias a revisar:");
}

// Two days of June 2026: Monday the 1st 6 min short within the tolerance, Tuesday the
// 2nd a night 22:00-07:00 against 8 h, prolonged past 05:00 and without a break.
TEST(Espelho, TheApuracaoPrintsItsTotalsAndOccurrences)
{
    MonthCard card;
    card.folha.competencia = "06/2026";
    const std::array<std::array<const char*, 6>, 2> days = {{
        {"08:48:00", "08:03:00", "12:00:00", "13:00:00", "17:45:00", ""},
        {"08:00:00", "22:00:00", "07:00:00", "00:00:00", "00:00:00", ""},
    }};
    for (std::size_t d = 0; d < days.size(); ++d) {
        DayFields fields;
        fields.jornada.set(days[d][0]);
        fields.entry1.set(days[d][1]);
        fields.exit1.set(days[d][2]);
        fields.entry2.set(days[d][3]);
        fields.exit2.set(days[d][4]);
        ASSERT_EQ(CalculateDay(fields), DayResult::Calculated);
        const std::array<const TimeField*, 11> cells = {&fields.entry1,      &fields.exit1,       &fields.entry2,
                                                        &fields.exit2,       &fields.directHours, &fields.nightHours,
                                                        &fields.dayHours,    &fields.totalHours,  &fields.overtime50,
                                                        &fields.overtime100, &fields.absence};
        for (std::size_t i = 0; i < kDayColumns.size(); ++i)
            card.days.setCell(static_cast<int>(d) + 1, kDayColumns[i], cells[i]->text());
    }

    const Espelho espelho = MakeEspelho(card, kIssued);
    ASSERT_TRUE(espelho.treatedTotals);
    // The night's 2 h after 05:00 count 8/7: 2:17:08 4/7 more of night, all of it
    // overtime; the total 8:42 + 10:17:08 4/7; the 6 min of the 1st forgiven.
    EXPECT_EQ(espelho.treatedTotals->overtime, "02:17:09");
    EXPECT_EQ(espelho.treatedTotals->nightHours, "10:17:09");
    EXPECT_EQ(espelho.treatedTotals->totalHours, "18:59:09");
    EXPECT_EQ(espelho.treatedTotals->overtime50, "02:17:09");
    EXPECT_EQ(espelho.treatedTotals->overtime100, "00:00:00");
    EXPECT_EQ(espelho.treatedTotals->absence, "00:00:00");
    EXPECT_EQ(espelho.occurrences,
              (std::vector<std::string>{"01/06: tolerância, 6 min desconsiderados",
                                        "02/06: horário noturno prorrogado, 2 h após as 05:00",
                                        "02/06: sem intervalo (falta 1 h)"}));

    // A setting that does not read: no treated figure is printed as if it were known.
    card.folha.treatment.toleranceDaily = "dez";
    const Espelho unread = MakeEspelho(card, kIssued);
    ASSERT_TRUE(unread.treatedTotals);
    EXPECT_EQ(unread.treatedTotals->overtime50, "—");
    EXPECT_EQ(unread.treatedTotals->absence, "—");
    EXPECT_EQ(unread.occurrences,
              (std::vector<std::string>{"Apuração não feita: Tolerância diária (min): \"dez\" "
                                        "não é um número inteiro de minutos."}));
}

TEST(Espelho, ACompetenciaOrHolidayListThatDoesNotReadIsRefused)
{
    const std::pair<const char*, const char*> cases[] = {
        {"13/2026", ""}, {"2026-11", ""}, {"novembro", ""}, {"11/2026", "2,x"}, {"11/2026", "0"}, {"11/2026", "2;15"},
    };
    for (const auto& [competencia, feriados] : cases) {
        MonthCard card;
        card.folha.competencia = competencia;
        card.folha.holidays = feriados;
        const std::string message = ErrorOf<Error>([&] { MakeEspelho(card, kIssued); });
        const std::string typed = *feriados != '\0' ? feriados : competencia;
        EXPECT_NE(message.find("\"" + typed + "\""), std::string::npos) << message;
    }
}

TEST(Espelho, MissingIdentificationNamesWhatThePageLacks)
{
    struct Case {
        const char* name;
        const char* empresa;
        const char* trabalhador;
        const char* competencia;
        const char* missing;
    };
    const Case cases[] = {
        {"complete", "Padaria", "Ana Lima", "11/2026", ""},
        {"no company", "", "Ana Lima", "11/2026", "Empresa"},
        {"no worker nor month", "Padaria", "", "", "Trabalhador e Competência"},
        {"nothing", "", "", "", "Empresa, Trabalhador e Competência"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Espelho espelho;
        espelho.empresa = c.empresa;
        espelho.trabalhador = c.trabalhador;
        espelho.competencia = c.competencia;
        EXPECT_EQ(report::MissingIdentification(espelho), c.missing);
    }
}

TEST(Espelho, FileNameTellsTheMonthAndTheWorker)
{
    struct Case {
        const char* competencia;
        const char* trabalhador;
        const char* name;
    };
    const Case cases[] = {
        {"", "", "Espelho de ponto.pdf"},
        {"11/2026", "", "Espelho de ponto 11-2026.pdf"},
        {"", "João Araújo", "Espelho de ponto João Araújo.pdf"},
        {"03/2027", "MARIA DA SILVA", "Espelho de ponto 03-2027 MARIA DA SILVA.pdf"},
        // What a file name cannot hold goes; the blanks it leaves close up.
        {"11/2026", "Ana / Bia: \"C*\"?", "Espelho de ponto 11-2026 Ana Bia C.pdf"},
        {"11/2026", " \t/ ", "Espelho de ponto 11-2026.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Espelho espelho;
        espelho.competencia = c.competencia;
        espelho.trabalhador = c.trabalhador;
        EXPECT_EQ(report::EspelhoFileName(espelho), c.name);
    }
}

// The espelho prints the card as it was treated and priced once (a close prices each
// worker once and draws every page from that): a book of espelhos prices nothing again,
// and what it prints is the result it was given.
TEST(Espelho, DrawsTheResultItIsGiven)
{
    MonthCard card;
    card.folha.competencia = "06/2026";
    card.salary = "2200,00";
    const CardResult priced = PriceCard(card);
    card.salary = "9900,00"; // what the page holds now is not what was priced

    const std::uint64_t before = PricedCardCount();
    const Espelho espelho = MakeEspelho(card, priced, kIssued);
    ASSERT_TRUE(espelho.payroll);
    EXPECT_EQ(espelho.payroll->lines.front().proventos, "2.200,00");
    quorrin::testing::TempFolder folder;
    const MonthCard* cards[] = {&card};
    const CardResult* results[] = {&priced};
    EXPECT_TRUE(report::WriteEspelhoBook(folder.path("espelhos.pdf"), cards, results, kIssued, "", [] { return true; }));
    EXPECT_EQ(PricedCardCount(), before);
}
