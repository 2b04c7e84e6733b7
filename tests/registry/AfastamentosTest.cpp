/*
 * Tests how ReadRegistry reads the Afastamentos sheet of a test workbook and how LeaveOf turns its
 * rows into per-day justifications for June. Each row names a worker by matrícula, identifier or
 * CPF, and gives a date range, a reason, optional hours and a document. Each test builds its book
 * through WithAfastamentos, then either reads it expecting no refusal or compares the exact
 * problem messages. Those messages name a cell as sheet!column plus row, counting the header as
 * row 1.
 */
#include "RegistryBook.h"

#include "registry/Leave.h"
#include "registry/Period.h"
#include "registry/RegistryReader.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorrin;
using namespace quorrin::registry;
using namespace quorrin::testing;
using namespace std::chrono;

namespace {

// Maria (matrícula 1, since 2024) and João (matrícula 2, admitted 10/06/2026), their
// June as an office types it.
RegistryBook WithAfastamentos(Rows rows)
{
    RegistryBook book;
    // Sets the company's period start day to 1, so the June period used below starts on the first
    // of the month.
    book.company[3] = {"Dia inicial do período", "1"};
    // The header takes sheet row 1, so the first data row is row 2 and the second is row 3, which
    // is the row the refusal messages cite.
    book.afastamentos = {{"Matrícula", "Identificador", "CPF", "Início", "Fim", "Motivo", "Horas", "Documento"}};
    for (std::vector<std::string>& row : rows)
        book.afastamentos.push_back(std::move(row));
    return book;
}

Registry Read(const RegistryBook& book)
{
    // A refusal is reported as a non-fatal failure carrying the reader's message; the empty
    // Registry returned then makes the caller's size assertions fail instead of dereferencing an
    // absent value.
    const RegistryResult result = ReadRegistry(book.book());
    EXPECT_FALSE(result.refused()) << result.message();
    return result.registry.value_or(Registry{});
}

} // namespace

TEST(Afastamentos, ReadsEachRowWithItsWorkerReasonAndHours)
{
    const Registry registry = Read(WithAfastamentos({
        {"1", "", "", "08/06/2026", "10/06/2026", "ATESTADO MEDICO", "", "CID J11"},
        {"", "", "529.982.247-25", "17/06/2026", "17/06/2026", "abono do empregador", "08:00-10:00", ""},
        {"", "12052613384", "", "15/06/2026", "24/06/2026", "Férias", "", ""},
    }));
    ASSERT_EQ(registry.afastamentos.size(), 3u);
    const Afastamento& atestado = registry.afastamentos[0];
    // Worker is an index into registry.workers: matrícula 1 resolves to index 0, and so does the
    // CPF in the next row.
    EXPECT_EQ(atestado.worker, 0u);
    EXPECT_EQ(atestado.start, 2026y / June / 8);
    EXPECT_EQ(atestado.end, 2026y / June / 10);
    EXPECT_EQ(atestado.reason.name, "Atestado médico"); // the table's own name, accents and case as written there
    EXPECT_EQ(atestado.document, "CID J11");
    // With no Horas cell the row covers whole days, so hours stays empty.
    EXPECT_FALSE(atestado.hours);
    const Afastamento& abono = registry.afastamentos[1];
    EXPECT_EQ(abono.worker, 0u);
    // Hours are kept as minutes since midnight: '08:00-10:00' becomes 480 to 600.
    EXPECT_EQ(abono.hours, (std::pair{8 * 60, 10 * 60}));
    EXPECT_EQ(registry.afastamentos[2].worker, 1u); // by the identifier the clock knows
    // Férias comes from the built-in reasons, whose rules do not pay it as salary.
    EXPECT_FALSE(registry.afastamentos[2].reason.rules.paidAsSalary);
    // Every built-in reason, and no other, when there is no sheet "Motivos".
    EXPECT_EQ(registry.reasons.size(), BuiltInReasons().size());
}

TEST(Afastamentos, RefusesEachBadRowNamingTheCell)
{
    struct Case {
        const char* name;
        std::vector<std::string> row;
        std::string problem;
    };
    // Sits on row 2 of every case and runs 08/06 to 10/06 inclusive; the row under test lands on
    // row 3, so an Início of 10/06 already overlaps it.
    const std::vector<std::string> valid = {"1", "", "", "08/06/2026", "10/06/2026", "Atestado médico", "", ""};
    const Case cases[] = {
        {"motivo desconhecido", {"1", "", "", "08/06/2026", "10/06/2026", "Gripe", "", ""},
         "Afastamentos!F3: 'Gripe' não é um motivo conhecido nem da planilha Motivos"},
        {"sobreposto", {"1", "", "", "10/06/2026", "12/06/2026", "Férias", "", ""},
         "Afastamentos!D3: '10/06/2026' sobrepõe o afastamento da linha 2 (08/06/2026 a 10/06/2026)"},
        {"antes da admissao", {"2", "", "", "08/06/2026", "12/06/2026", "Férias", "", ""},
         "Afastamentos!D3: '08/06/2026' está fora do vínculo de João Souza (admissão em 10/06/2026)"},
        {"horas em mais de um dia", {"1", "", "", "15/06/2026", "16/06/2026", "Exame médico", "08:00-10:00", ""},
         "Afastamentos!G3: '08:00-10:00' só vale para um dia: Início e Fim devem ser o mesmo dia"},
        {"horas que nao se leem", {"1", "", "", "15/06/2026", "15/06/2026", "Exame médico", "duas horas", ""},
         "Afastamentos!G3: 'duas horas' não são horas de um dia (08:00-10:00)"},
        {"fim antes do inicio", {"1", "", "", "15/06/2026", "12/06/2026", "Férias", "", ""},
         "Afastamentos!E3: '12/06/2026' é anterior ao Início (15/06/2026)"},
        {"matricula que nao existe", {"9", "", "", "15/06/2026", "15/06/2026", "Férias", "", ""},
         "Afastamentos!A3: '9' não é uma matrícula da planilha Funcionários"},
        {"sem trabalhador", {"", "", "", "15/06/2026", "15/06/2026", "Férias", "", ""},
         "Afastamentos!A3: vazia; informe a matrícula, o identificador ou o CPF do trabalhador"},
        {"cpf de ninguem", {"", "", "111.444.777-35", "15/06/2026", "15/06/2026", "Férias", "", ""},
         "Afastamentos!C3: '111.444.777-35' não é de um trabalhador da planilha Funcionários"},
        {"sem inicio", {"1", "", "", "", "15/06/2026", "Férias", "", ""},
         "Afastamentos!D3: vazia; informe a data (dd/mm/aaaa)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegistryResult result = ReadRegistry(WithAfastamentos({valid, c.row}).book());
        EXPECT_TRUE(result.refused());
        // Comparing the whole vector checks that each bad row gives exactly this one message, and
        // that the valid row 2 adds none.
        EXPECT_EQ(result.problems, std::vector<std::string>{c.problem});
    }
}

TEST(Afastamentos, TakesTheCompanysOwnReasonsAndSuspensionSetting)
{
    RegistryBook book = WithAfastamentos({
        {"1", "", "", "08/06/2026", "08/06/2026", "Luto estendido", "", ""},
        {"1", "", "", "09/06/2026", "09/06/2026", "Suspensão disciplinar", "", ""},
    });
    // The four Sim/Não columns map in order to the four rules of AbsenceReason, so this row reads
    // back as {false, true, true, false}.
    book.reasons = {{"Motivo", "Pago como salário", "Mantém o DSR", "Completa a jornada", "Conta para o INSS"},
                    {"Luto estendido", "Não", "Sim", "Sim", "Não"}};
    // Because a suspension does not discount the DSR here, the built-in Suspensão disciplinar
    // reason is read with keepsDsr true.
    book.company.push_back({"Suspensão desconta DSR", "Não"});
    // 'c' selects proportional salary by calendar days.
    book.company.push_back({"Salário proporcional", "c"});
    const Registry registry = Read(book);
    ASSERT_EQ(registry.afastamentos.size(), 2u);
    EXPECT_EQ(registry.afastamentos[0].reason, (AbsenceReason{"Luto estendido", {false, true, true, false}}));
    EXPECT_TRUE(registry.afastamentos[1].reason.rules.keepsDsr);
    EXPECT_EQ(registry.company.proportionalSalary, ProportionalSalary::CalendarDays);

    const struct {
        Rows reasons;
        std::string problem;
    } refused[] = {
        {{{"Motivo", "Pago como salário", "Mantém o DSR", "Completa a jornada", "Conta para o INSS"},
          {"Férias", "Sim", "Sim", "Sim", "Não"}},
         "Motivos!A2: 'Férias' já é um motivo que o programa conhece"},
        {{{"Motivo", "Pago como salário", "Mantém o DSR", "Completa a jornada", "Conta para o INSS"},
          {"Luto estendido", "Talvez", "Sim", "Sim", "Não"}},
         "Motivos!B2: 'Talvez' não é Sim nem Não"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.problem);
        // The fresh book has no Afastamentos rows, so the only possible problem comes from the
        // Motivos sheet.
        RegistryBook bad;
        bad.reasons = c.reasons;
        EXPECT_EQ(ReadRegistry(bad.book()).problems, std::vector<std::string>{c.problem});
    }
}

// The employer pays the first fifteen days of an illness, the INSS the rest.
TEST(Afastamentos, HandsALongIllnessToTheInssOnItsSixteenthDay)
{
    struct Case {
        const char* name;
        Rows rows;
        std::vector<std::string> inssStarts;
        int inssDays; // of June
    };
    const std::vector<Case> cases = {
        {"29 days from the 2nd", {{"1", "", "", "02/06/2026", "30/06/2026", "Atestado médico", "", "CID M54"}},
         {"17/06/2026"}, 14},
        {"15 days stay the employer's",
         {{"1", "", "", "02/06/2026", "16/06/2026", "Atestado médico", "", "CID M54"}}, {}, 0},
        // Back on the 11th of May, away again within 60 days for the same illness: the
        // ten days of May and six of June make sixteen.
        {"the same illness within 60 days adds up",
         {{"1", "", "", "01/05/2026", "10/05/2026", "Atestado médico", "", "CID M54"},
          {"1", "", "", "01/06/2026", "10/06/2026", "Atestado médico", "", "CID M54"}},
         {"06/06/2026"}, 5},
        {"another illness does not",
         {{"1", "", "", "01/05/2026", "10/05/2026", "Atestado médico", "", "CID M54"},
          {"1", "", "", "01/06/2026", "10/06/2026", "Atestado médico", "", "CID J11"}},
         {}, 0},
        {"more than 60 days back at work starts again",
         {{"1", "", "", "01/03/2026", "10/03/2026", "Atestado médico", "", "CID M54"},
          {"1", "", "", "01/06/2026", "10/06/2026", "Atestado médico", "", "CID M54"}},
         {}, 0},
        {"an accident counts the same", {{"1", "", "", "01/06/2026", "20/06/2026", "Acidente de trabalho", "", ""}},
         {"16/06/2026"}, 5},
        {"férias never do", {{"1", "", "", "01/06/2026", "30/06/2026", "Férias", "", ""}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Registry registry = Read(WithAfastamentos(c.rows));
        // The period calendar is built from the company's start day, here the whole of June.
        const MonthCalendar june = PeriodCalendar(registry.company, 2026y / June);
        // Leave is computed for the first worker only, matrícula 1, since every case row names
        // that worker.
        const WorkerLeave leave = LeaveOf(registry, registry.workers[0], june);
        std::vector<std::string> starts;
        for (const InssStart& start : leave.inssStarts)
            starts.push_back(DateText(start.date));
        EXPECT_EQ(starts, c.inssStarts);
        int inss = 0;
        // Counts only the June days whose justification carries the INSS reason; none of them may
        // be paid as salary.
        for (const auto& [date, justification] : leave.days)
            if (justification.reason == kInssReason) {
                ++inss;
                EXPECT_FALSE(justification.rules.paidAsSalary);
            }
        EXPECT_EQ(inss, c.inssDays);
    }
}

// Hours of one day are the day's justification, with its length.
TEST(Afastamentos, JustifiesTheHoursOfADay)
{
    const Registry registry =
        Read(WithAfastamentos({{"1", "", "", "17/06/2026", "17/06/2026", "Exame médico", "08:00-10:00", ""}}));
    const WorkerLeave leave =
        LeaveOf(registry, registry.workers[0], PeriodCalendar(registry.company, 2026y / June));
    ASSERT_EQ(leave.days.size(), 1u);
    // The single entry is keyed by its date; its seconds are the two hours of the range, 2 × 3600
    // = 7200.
    const Justification& exam = leave.days.at(2026y / June / 17);
    EXPECT_EQ(exam.reason, "Exame médico");
    EXPECT_EQ(exam.seconds, 7200);
    EXPECT_TRUE(exam.rules.paidAsSalary);
}
