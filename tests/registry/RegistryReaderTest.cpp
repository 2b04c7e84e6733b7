/*
 * Checks the whole registry reader: a workbook with the sheets Empresa, Funcionários and Horários,
 * plus optional ones, becomes a Registry or a list of problems. Most tests start from
 * RegistryBook's typed rows, change a cell, build the workbook and pass it to ReadRegistry;
 * OpenRegistry is used where the workbook goes through a saved .xlsx or .ods file. A refused
 * result holds problems that each name a sheet, a cell and its content, in sheet and row order,
 * and no registry. An accepted one is checked field by field. Helpers write a date cell directly
 * and copy a sheet under another name, to build workbooks that typed text cannot.
 */
#include "RegistryBook.h"
#include "TestFiles.h"

#include "registry/RegistryReader.h"
#include "timecard/DayText.h"

#include "spreadsheet/DateSerial.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorrin;
using namespace quorrin::registry;
using namespace quorrin::testing;
using namespace std::chrono;

namespace {

// Records a failure if the workbook is refused and returns an empty registry, so the caller's
// checks still run.
Registry ReadBack(const spreadsheet::Workbook& book)
{
    const RegistryResult result = ReadRegistry(book);
    EXPECT_FALSE(result.refused()) << result.message();
    return result.registry.value_or(Registry{});
}

// Writes the cell directly rather than through typeText; row and column are 1-based, as Fill's row
// + 1 shows. The optional day serial is dereferenced, so the date must exist.
void SetDate(spreadsheet::Sheet& sheet, int row, int column, int y, int m, int d)
{
    spreadsheet::Cell& cell = sheet.cellToWrite(row, column);
    cell.kind = spreadsheet::CellKind::Number;
    cell.number = *spreadsheet::DaysSince1899(y, m, d);
    cell.numberFormat = "dd/mm/yyyy";
    cell.dateTime = true;
}

// A sheet's cells under another name.
void CopySheet(spreadsheet::Workbook& book, const spreadsheet::Sheet& sheet, const std::string& name)
{
    // Assigning the whole sheet also copies its old name, so setName has to come after the
    // assignment.
    spreadsheet::Sheet& copy = book.addSheet(name);
    copy = sheet;
    copy.setName(name);
}

} // namespace

// The registry as written to a file and read back: CPFs typed as numbers get their
// zeros back, money typed either way is centavos, absent fields take their defaults.
TEST(RegistryReader, ReadsAWorkbookAsAnOfficeTypedIt)
{
    TempFolder folder;
    const std::string path = folder.path("cadastro.xlsx");
    // Saving and reopening tests the file round trip, not just the in-memory workbook.
    RegistryBook().book().saveAs(path);
    const RegistryResult result = OpenRegistry(path);
    ASSERT_FALSE(result.refused()) << result.message();
    const Registry& registry = *result.registry;

    const Company& company = registry.company;
    EXPECT_EQ(company.name, "Padaria Estrela Ltda");
    // The CNPJ is kept as digits only; formatted() puts the punctuation back.
    EXPECT_EQ(company.taxId, (TaxId{TaxId::Kind::Cnpj, "11222333000181"}));
    EXPECT_EQ(company.taxId.formatted(), "11.222.333/0001-81");
    EXPECT_EQ(company.firstDay, 21);
    // Fields absent from the sheet take defaults: divisor 220, night premium 20, tolerances 5 and
    // 10, extended night on, no REP type, the default layout and an empty base-salary code.
    EXPECT_EQ(company.divisor, (Decimal{220, 0}));
    EXPECT_EQ(company.nightPremium, (Decimal{20, 0}));
    EXPECT_EQ(company.localHolidays, (std::vector<month_day>{January / 25, July / 9}));
    EXPECT_EQ(company.otherHolidays, (std::vector<year_month_day>{2026y / February / 17}));
    EXPECT_EQ(company.codes.overtime50, "150"); // typed as a number
    EXPECT_EQ(company.codes.baseSalary, "");
    EXPECT_EQ(company.eventLayout, DefaultEventLayout());
    EXPECT_EQ(company.tolerancePerMarking, 5);
    EXPECT_EQ(company.toleranceDaily, 10);
    EXPECT_TRUE(company.extendedNight);
    EXPECT_FALSE(company.repType);

    ASSERT_EQ(registry.schedules.size(), 2u);
    const RegisteredSchedule& day = registry.schedules[0];
    EXPECT_EQ(day.code, "ADM");
    EXPECT_EQ(day.description, "Administrativo");
    // 08:00-12:00 plus 13:00-17:48 is 4:00 plus 4:48, giving 08:48:00. Folga and DSR are the
    // markers 00:00:05 and 00:00:01.
    EXPECT_EQ(JornadaText(day.day(Monday)), "08:48:00");
    EXPECT_EQ(JornadaText(day.day(Saturday)), "00:00:05");
    EXPECT_EQ(JornadaText(day.day(Sunday)), "00:00:01");
    // Monday to Friday share one schedule, so the summary puts them in one range.
    EXPECT_EQ(day.week.summary(), "Seg a Sex 08:00-12:00 13:00-17:48; Sáb folga; Dom DSR");
    // Seven night hours are eight reduced ones.
    EXPECT_EQ(JornadaText(registry.schedules[1].day(Friday)), "08:00:00");

    ASSERT_EQ(registry.workers.size(), 2u);
    const Worker& maria = registry.workers[0];
    // row is the spreadsheet row, with the header on row 1.
    EXPECT_EQ(maria.row, 2);
    // The identifier is kept as digits without punctuation.
    EXPECT_EQ(maria.identifier, "52998224725");
    EXPECT_EQ(maria.cpf, "52998224725");
    EXPECT_EQ(maria.pis, "");
    EXPECT_EQ(maria.matricula, "1");
    EXPECT_EQ(maria.name, "Maria da Silva");
    EXPECT_EQ(maria.role, "Caixa");
    EXPECT_EQ(maria.admission, 2024y / January / 2);
    EXPECT_FALSE(maria.dismissal);
    EXPECT_EQ(maria.salary, 250000);
    // An empty Divisor leaves the worker's divisor unset, and divisorOf falls back to the
    // company's 220.
    EXPECT_FALSE(maria.divisor);
    EXPECT_EQ(registry.divisorOf(maria), (Decimal{220, 0}));
    // scheduleOf hands back the registry's own schedule, compared by address.
    EXPECT_EQ(&registry.scheduleOf(maria), &registry.schedules[0]);

    const Worker& joao = registry.workers[1];
    EXPECT_EQ(joao.identifier, "12052613384"); // his PIS, as his clock knows him
    EXPECT_EQ(joao.cpf, "01234567890"); // the spreadsheet had dropped its zero
    EXPECT_EQ(joao.pis, "12052613384");
    // "3100" typed as a whole number becomes 310000 centavos.
    EXPECT_EQ(joao.salary, 310000);
    EXPECT_EQ(registry.divisorOf(joao), (Decimal{180, 0}));
    // schedule indexes registry.schedules; NOT is the second row, index 1.
    EXPECT_EQ(joao.schedule, 1u);
}

// Offices add a title, reorder columns, write headers their own way, keep notes in
// columns of their own and leave blank lines; none of it changes what is read.
TEST(RegistryReader, FindsColumnsAndFieldsHoweverTheyAreWritten)
{
    RegistryBook typed;
    // A title and a blank row come before the header, the Valor and Campo columns are swapped, and
    // field names are matched in any case and without accents.
    typed.company = {
        {"Cadastro da padaria"},
        {},
        {"VALOR", "campo"},
        {"Padaria Estrela Ltda", "RAZAO SOCIAL"},
        {"12.abc.345/01de-35", "cnpj ou cpf"}, // the alphanumeric CNPJ, in small letters
        {"Itaú, agência 0001", "Banco"}, // a field of a later version, or the office's own
        {"", ""},
        {"25 %", "Adicional noturno%"},
        {"Não", "Prorrogação do horário noturno"},
        {"rep-p", "Tipo de REP"},
        {"{matricula:8};{codigo:4};{valor:12}", "Leiaute dos eventos"},
    };
    // Headers in any case and without accents; "Observação" is an extra column and is ignored. The
    // blank row is skipped but still counted, which puts Ana on row 4.
    typed.workers = {
        {"horario", "Observação", "NOME", "Matricula", "identificador", "salario"},
        {"adm", "férias em julho", "Maria da Silva", "1", "529.982.247-25", "R$ 2.500,00"},
        {},
        {"ADM", "", "Ana Lima", "A-7", "987.654.321-00", ""},
    };
    typed.schedules = {
        {"Código", "Segunda-feira", "terça", "Quarta", "QUINTA", "sexta-feira", "Sábado", "domingo"},
        {"ADM", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48",
         "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "08:00-12:00", "DSR"},
    };
    spreadsheet::Workbook book = typed.book();
    // Sheet names typed without accents, as some keyboards leave them.
    spreadsheet::Workbook renamed;
    // The copy is put together out of order (Horários before Funcionários) under unaccented names.
    renamed.firstSheet() = book.firstSheet();
    CopySheet(renamed, book.sheets()[2], "HORARIOS");
    CopySheet(renamed, book.sheets()[1], "Funcionarios");
    // A sheet the reader does not know is ignored even though it holds a date.
    SetDate(renamed.addSheet("x"), 1, 1, 2024, 1, 2); // a sheet of the office's own

    const Registry registry = ReadBack(renamed);
    EXPECT_EQ(registry.company.name, "Padaria Estrela Ltda");
    // Lowercase letters of the alphanumeric CNPJ come back in capitals.
    EXPECT_EQ(registry.company.taxId.formatted(), "12.ABC.345/01DE-35");
    EXPECT_EQ(registry.company.nightPremium, (Decimal{25, 0}));
    EXPECT_FALSE(registry.company.extendedNight);
    // "rep-p" matches whatever its case.
    EXPECT_EQ(registry.company.repType, RepType::RepP);
    EXPECT_EQ(registry.company.eventLayout.text, "{matricula:8};{codigo:4};{valor:12}");
    ASSERT_EQ(registry.workers.size(), 2u);
    EXPECT_EQ(registry.workers[0].salary, 250000);
    EXPECT_EQ(registry.workers[1].matricula, "A-7");
    EXPECT_EQ(registry.workers[1].row, 4);
    // An empty Salário cell leaves the salary unset instead of refusing it.
    EXPECT_FALSE(registry.workers[1].salary);
    // The Saturday 08:00-12:00 owes 04:00:00.
    EXPECT_EQ(JornadaText(registry.schedules[0].day(Saturday)), "04:00:00");
}

// Each refusal names the sheet, the cell and what it holds, and nothing is kept.
TEST(RegistryReader, RefusesEachBadCellNamingIt)
{
    struct Case {
        const char* name;
        std::function<void(RegistryBook&)> change;
        std::string problem;
    };
    // Each change breaks one cell of the valid book. workers[1] is row 2 (Maria), workers[2] is
    // row 3, and column index n is letter n + 1, so [1][8] is I2. Exactly one problem is expected.
    const Case cases[] = {
        {"salario com letra", [](RegistryBook& b) { b.workers[1][8] = "2.500,5x"; },
         "Funcionários!I2: '2.500,5x' não é um valor em reais"},
        {"salario com tres decimais", [](RegistryBook& b) { b.workers[1][8] = "2.500,555"; },
         "Funcionários!I2: '2.500,555' não é um valor em reais"},
        {"salario com ponto decimal", [](RegistryBook& b) { b.workers[1][8] = "2500.50"; },
         "Funcionários!I2: '2500.50' não é um valor em reais"},
        {"salario negativo", [](RegistryBook& b) { b.workers[1][8] = "-100"; }, "Funcionários!I2: '-100' é negativo"},
        {"cpf com digito errado", [](RegistryBook& b) { b.workers[1][1] = "529.982.247-26"; },
         "Funcionários!B2: '529.982.247-26' não é um CPF válido"},
        // Valid as a CPF, not as a PIS.
        {"cpf na coluna do pis", [](RegistryBook& b) { b.workers[1][2] = "12345678909"; },
         "Funcionários!C2: '12345678909' não é um PIS válido"},
        {"identificador curto", [](RegistryBook& b) { b.workers[1][0] = "123.456"; },
         "Funcionários!A2: '123.456' não é um CPF nem um PIS válido"},
        {"sem identificador nem cpf",
         [](RegistryBook& b) {
             b.workers[1][0] = "";
             b.workers[1][1] = "";
         },
         "Funcionários!A2: vazia; informe o CPF ou o PIS com que o relógio identifica o trabalhador"},
        {"sem nome", [](RegistryBook& b) { b.workers[2][4] = " "; },
         "Funcionários!E3: vazia; informe o nome do trabalhador"},
        {"data que nao existe", [](RegistryBook& b) { b.workers[1][6] = "31/02/2024"; },
         "Funcionários!G2: '31/02/2024' não é uma data (dd/mm/aaaa)"},
        {"desligamento antes da admissao", [](RegistryBook& b) { b.workers[1][7] = "01/01/2024"; },
         "Funcionários!H2: '01/01/2024' é anterior à admissão (02/01/2024)"},
        {"divisor zero", [](RegistryBook& b) { b.workers[1][9] = "0"; },
         "Funcionários!J2: '0' não é um número de 1 a 744 horas (até quatro casas decimais)"},
        {"horario que nao existe", [](RegistryBook& b) { b.workers[1][10] = "XYZ"; },
         "Funcionários!K2: 'XYZ' não é um código da planilha Horários"},
        {"matricula longa", [](RegistryBook& b) { b.workers[1][3] = std::string(31, '9') + "x"; },
         "Funcionários!D2: '" + std::string(31, '9') + "x' tem mais de 30 caracteres"},
        {"codigo fora do windows-1252", [](RegistryBook& b) { b.company[6][1] = "HE→50"; },
         "Empresa!B7: 'HE→50' tem um caractere que o arquivo de eventos (Windows-1252) não grava"},
        {"matricula repetida", [](RegistryBook& b) { b.workers[2][3] = "1"; },
         "Funcionários!D3: '1' repete a matrícula da linha 2"},
        {"mesma pessoa sem matricula",
         [](RegistryBook& b) {
             b.workers.push_back(b.workers[1]);
             // A copy of Maria's row as row 4 with no matrícula: same identifier and nothing to
             // tell the two vínculos apart.
             b.workers[3][3] = "";
         },
         "Funcionários!A4: '529.982.247-25' repete o identificador da linha 2; dois vínculos da mesma pessoa "
         "precisam de matrículas diferentes"},
        // Another identifier (his PIS), but the same CPF as the first row, which has no matrícula.
        {"mesmo cpf sem matricula",
         [](RegistryBook& b) {
             // Maria loses her matrícula and João's CPF becomes hers, so row 3 repeats it through
             // the CPF column.
             b.workers[1][3] = "";
             b.workers[2][1] = "529.982.247-25";
         },
         "Funcionários!B3: '529.982.247-25' repete o CPF da linha 2; dois vínculos da mesma pessoa precisam de "
         "matrículas diferentes"},
        {"periodos sobrepostos", [](RegistryBook& b) { b.schedules[1][2] = "08:00-12:00 11:00-17:00"; },
         "Horários!C2: '08:00-12:00 11:00-17:00': o segundo período começa antes do fim do primeiro."},
        {"dia que nao e horario", [](RegistryBook& b) { b.schedules[1][3] = "8h-12h"; },
         "Horários!D2: '8h-12h' não é um horário: escreva os períodos (08:00-12:00 13:00-17:48), Folga ou DSR."},
        // A time typed alone becomes a time cell.
        {"hora solta", [](RegistryBook& b) { b.schedules[2][4] = "22:00"; },
         "Horários!E3: '22:00:00' não é um horário: escreva os períodos (08:00-12:00 13:00-17:48), Folga ou DSR"},
        // The workers of a refused schedule are not refused again for it.
        {"dia vazio", [](RegistryBook& b) { b.schedules[1][8] = ""; },
         "Horários!I2: vazia; escreva os períodos (08:00-12:00 13:00-17:48), Folga ou DSR"},
        {"codigo repetido",
         [](RegistryBook& b) {
             // The NOT row copied as row 4 with code "adm" repeats "ADM", since codes compare
             // without case.
             b.schedules.push_back(b.schedules[2]);
             b.schedules[3][0] = "adm";
         },
         "Horários!A4: 'adm' repete o código da linha 2"},
        {"cnpj com digito errado", [](RegistryBook& b) { b.company[2][1] = "11.222.333/0001-82"; },
         "Empresa!B3: '11.222.333/0001-82' não é um CNPJ nem um CPF válido"},
        // 191 is the CPF 000.000.001-91 and the CNPJ 00.000.000/0001-91.
        {"cnpj ou cpf sem zeros", [](RegistryBook& b) { b.company[2][1] = "191"; },
         "Empresa!B3: '191' pode ser um CPF ou um CNPJ sem os zeros à esquerda; digite-o como texto, com a "
         "pontuação"},
        {"dia inicial 29", [](RegistryBook& b) { b.company[3][1] = "29"; },
         "Empresa!B4: '29' não é um número inteiro de 1 a 28"},
        {"feriado local que nao existe", [](RegistryBook& b) { b.company[4][1] = "25/01; 31/02"; },
         "Empresa!B5: '25/01; 31/02' tem '31/02', que não é um dia do ano (dd/mm)"},
        {"feriado com ano curto", [](RegistryBook& b) { b.company[5][1] = "17/02/26"; },
         "Empresa!B6: '17/02/26' tem '17/02/26', que não é uma data (dd/mm/aaaa)"},
        {"sem razao social", [](RegistryBook& b) { b.company.erase(b.company.begin() + 1); },
         "Empresa: falta o campo \"Razão social\" na coluna \"Campo\""},
        {"razao social vazia", [](RegistryBook& b) { b.company[1][1] = ""; },
         "Empresa!B2: vazia; informe \"Razão social\""},
        {"campo repetido",
         [](RegistryBook& b) {
             // The two rows land on rows 8 and 9 of the seven-row sheet and fold to the same field
             // name.
             b.company.push_back({"Divisor", "220"});
             b.company.push_back({"divisor", "200"});
         },
         "Empresa!A9: 'divisor' aparece de novo (já na linha 8)"},
        {"leiaute com campo desconhecido",
         [](RegistryBook& b) {
             b.company.push_back({"Leiaute dos eventos", "{matricula};{cod}"});
         },
         "Empresa!B8: '{matricula};{cod}' não é um leiaute válido: o campo {cod} não existe; use {matricula}, "
         "{cpf}, {competencia}, {codigo}, {horas}, {hhmm} ou {valor}"},
        {"tolerancia alta",
         [](RegistryBook& b) {
             b.company.push_back({"Tolerância por marcação (min)", "61"});
         },
         "Empresa!B8: '61' não é um número inteiro de 0 a 60"},
        {"prorrogacao talvez",
         [](RegistryBook& b) {
             b.company.push_back({"Prorrogação do horário noturno", "Talvez"});
         },
         "Empresa!B8: 'Talvez' não é Sim nem Não"},
        {"rep desconhecido",
         [](RegistryBook& b) {
             b.company.push_back({"Tipo de REP", "REP-X"});
         },
         "Empresa!B8: 'REP-X' não é REP-C, REP-A nem REP-P"},
        {"e-mail sem arroba",
         [](RegistryBook& b) {
             b.company.push_back({"Desenvolvedor e-mail", "fulano.com"});
         },
         "Empresa!B8: 'fulano.com' não é um endereço de e-mail"},
        {"adicional alto",
         [](RegistryBook& b) {
             // 1000,5 is just over the 1000 % ceiling.
             b.company.push_back({"Adicional noturno %", "1000,5"});
         },
         "Empresa!B8: '1000,5' não é um número de 0 a 1000 por cento (até quatro casas decimais)"},
        {"horarios sem cabecalho", [](RegistryBook& b) { b.schedules[0] = {"Escala"}; },
         "Horários: falta a linha de cabeçalho, com as colunas \"Código\", \"Seg\", \"Ter\", \"Qua\", \"Qui\", "
         "\"Sex\", \"Sáb\" e \"Dom\""},
        {"sem a coluna nome", [](RegistryBook& b) { b.workers[0][4] = "Trabalhador"; },
         "Funcionários: falta a coluna \"Nome\" na linha de cabeçalho (linha 1)"},
        {"coluna repetida", [](RegistryBook& b) { b.workers[0].push_back("cpf"); },
         "Funcionários!L1: a coluna \"CPF\" aparece de novo (já em B1)"},
    };
    // Each case expects a list of exactly one, so a bad cell must not also cause refusals
    // elsewhere.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryBook typed;
        c.change(typed);
        const RegistryResult result = ReadRegistry(typed.book());
        EXPECT_TRUE(result.refused());
        EXPECT_EQ(result.problems, std::vector<std::string>{c.problem});
    }

    // A formula saved without its result is unknown, not empty.
    spreadsheet::Workbook book = RegistryBook().book();
    // Cell (2, 2) is B2 of Empresa, the Razão social value. It is emptied and then marked as a
    // formula that was never calculated.
    spreadsheet::Cell& formula = book.firstSheet().cellToWrite(2, 2);
    formula = spreadsheet::Cell{};
    formula.uncalculatedFormula = true;
    EXPECT_EQ(
        ReadRegistry(book).problems,
        std::vector<std::string>{
            "Empresa!B2: fórmula sem valor calculado (abra o arquivo numa planilha eletrônica e salve-o de novo)"});
}

// A registry's texts go into file names, the events file, the AEJ and the standard
// output: what would lead a card out of its folder, hide it, break a line of the events
// file or the output, or carry a control character into any of them is refused when the
// registry is read, naming the cell.
TEST(RegistryReader, RefusesTextsThatWouldEscapeOrBreakWhatIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(RegistryBook&)> change;
        std::string problem;
    };
    // The shared tail of the messages for a matrícula with a slash or a backslash.
    const std::string fileName = " tem \"/\" ou \"\\\", que a matrícula não pode ter: ela dá nome ao arquivo do cartão";
    const Case cases[] = {
        {"matricula que sobe pastas", [](RegistryBook& b) { b.workers[1][3] = "../../x"; },
         "Funcionários!D2: '../../x'" + fileName},
        {"matricula absoluta", [](RegistryBook& b) { b.workers[1][3] = "/tmp/x"; },
         "Funcionários!D2: '/tmp/x'" + fileName},
        {"matricula com barra invertida", [](RegistryBook& b) { b.workers[1][3] = "a\\b"; },
         "Funcionários!D2: 'a\\b'" + fileName},
        {"matricula ponto", [](RegistryBook& b) { b.workers[1][3] = "."; },
         "Funcionários!D2: '.' começa com \".\", que esconderia o arquivo do cartão"},
        {"matricula oculta", [](RegistryBook& b) { b.workers[1][3] = ".1"; },
         "Funcionários!D2: '.1' começa com \".\", que esconderia o arquivo do cartão"},
        {"matricula com ponto e virgula", [](RegistryBook& b) { b.workers[1][3] = "1;2"; },
         "Funcionários!D2: '1;2' tem \";\", que separa os campos do arquivo de eventos e da saída do fechamento"},
        {"matricula com o separador do leiaute",
         [](RegistryBook& b) {
             // The layout puts '|' between fields here, and a matrícula holding '|' is refused.
             b.company.push_back({"Leiaute dos eventos", "{matricula}|{codigo}|{valor}"});
             b.workers[1][3] = "1|2";
         },
         "Funcionários!D2: '1|2' tem \"|\", que separa os campos do arquivo de eventos e da saída do fechamento"},
        {"nome com caractere nulo", [](RegistryBook& b) { b.workers[1][4] = std::string("Maria\0Silva", 11); },
         "Funcionários!E2: 'Maria\uFFFDSilva' tem um caractere de controle (U+0000)"},
        {"nome com escape de terminal", [](RegistryBook& b) { b.workers[1][4] = "Maria\x1B[2J"; },
         "Funcionários!E2: 'Maria\uFFFD[2J' tem um caractere de controle (U+001B)"},
        {"razao social com retorno", [](RegistryBook& b) { b.company[1][1] = "Padaria\rEstrela"; },
         "Empresa!B2: 'Padaria\uFFFDEstrela' tem um caractere de controle (U+000D)"},
        {"codigo de horario com quebra", [](RegistryBook& b) { b.schedules[1][0] = "AD\nM"; },
         "Horários!A2: 'AD\uFFFDM' tem um caractere de controle (U+000A)"},
        {"cargo com controle C1", [](RegistryBook& b) { b.workers[1][5] = "Caixa\u0085"; },
         "Funcionários!F2: 'Caixa\uFFFD' tem um caractere de controle (U+0085)"},
        {"e-mail longo demais para o AEJ",
         [](RegistryBook& b) {
             // 140 + 12 = 152 characters is over the 150 limit; the message quotes the first 59
             // characters and an ellipsis.
             b.company.push_back({"Desenvolvedor e-mail", std::string(140, 'a') + "@exemplo.com"});
         },
         "Empresa!B8: '" + std::string(59, 'a') + "…' tem mais de 150 caracteres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryBook typed;
        c.change(typed);
        const RegistryResult result = ReadRegistry(typed.book());
        EXPECT_TRUE(result.refused());
        EXPECT_EQ(result.problems, std::vector<std::string>{c.problem});
    }

    // A matrícula of letters, blanks and dashes is a matrícula under the usual layout.
    RegistryBook plain;
    // The default layout accepts both; only row 3's blank-containing matrícula is checked on read
    // back.
    plain.workers[1][3] = "0001-B";
    plain.workers[2][3] = "1 A";
    EXPECT_EQ(ReadBack(plain.book()).workers[1].matricula, "1 A");

    // A number beyond any matrícula is quoted briefly, not in its three hundred digits.
    const spreadsheet::Workbook typed = RegistryBook().book();
    // A copy of the workers sheet whose D2 becomes a raw number of 1e300, a cell typeText would
    // not produce.
    spreadsheet::Sheet workers = typed.sheets()[1];
    spreadsheet::Cell& number = workers.cellToWrite(2, 4);
    number = spreadsheet::Cell{};
    number.kind = spreadsheet::CellKind::Number;
    number.number = 1e300;
    spreadsheet::Workbook huge;
    // The workbook is rebuilt with Empresa first and the two copies, so the altered sheet takes
    // the place of the original.
    huge.firstSheet() = typed.firstSheet();
    CopySheet(huge, workers, "Funcionários");
    CopySheet(huge, typed.sheets()[2], "Horários");
    EXPECT_EQ(ReadRegistry(huge).problems,
              std::vector<std::string>{"Funcionários!D2: '1E+300' tem mais de 30 caracteres"});
}

// "Funcionarios" and "Funcionários" are one sheet to the reader: both in a workbook
// leave it unknown which holds the workers.
TEST(RegistryReader, RefusesTwoSheetsOfTheSameName)
{
    spreadsheet::Workbook book = RegistryBook().book();
    // A copy of the workers sheet with one name changed, added under the unaccented name; the two
    // names fold to one key.
    spreadsheet::Sheet other = book.sheets()[1];
    other.typeText(2, 5, "Outra Pessoa");
    CopySheet(book, other, "Funcionarios");
    const RegistryResult result = ReadRegistry(book);
    EXPECT_TRUE(result.refused());
    EXPECT_EQ(result.problems, std::vector<std::string>{"As planilhas \"Funcionários\" e \"Funcionarios\" têm o mesmo "
                                                        "nome para o cadastro; deixe só uma."});
}

TEST(RegistryReader, NamesAMissingSheetAndReadsTheOthersForTheirProblems)
{
    // The schedules sheet goes in as "Escalas", so Horários is missing, and B3 gets a CNPJ that
    // cannot be valid.
    spreadsheet::Workbook book = RegistryBook().book();
    spreadsheet::Workbook withoutSchedules;
    withoutSchedules.firstSheet() = book.firstSheet();
    CopySheet(withoutSchedules, book.sheets()[1], "Funcionários");
    withoutSchedules.firstSheet().typeText(3, 2, "123");
    CopySheet(withoutSchedules, book.sheets()[2], "Escalas");

    // Both problems come back, the company's first, and with a sheet missing there is no registry.
    const RegistryResult result = ReadRegistry(withoutSchedules);
    // Without schedules, the workers' codes cannot be checked and are not refused.
    EXPECT_EQ(result.problems,
              (std::vector<std::string>{"Empresa!B3: '123' não é um CNPJ nem um CPF válido",
                                        "Falta a planilha \"Horários\"."}));
    EXPECT_FALSE(result.registry);
}

// The whole list at once, so that the office mends the file in one go; the message
// shows the first ones.
TEST(RegistryReader, ListsEveryProblemInSheetAndRowOrder)
{
    // First day 0 and a schedule cell "noite" give one problem each. Each of the 40 added rows
    // repeats Maria's identifier and has the date "ontem", which gives two more.
    RegistryBook typed;
    typed.company[3][1] = "0";
    typed.schedules[2][2] = "noite";
    for (int i = 0; i < 40; ++i)
        typed.workers.push_back(
            {"529.982.247-25", "", "", "", "Fulano " + std::to_string(i), "", "ontem", "", "", "", "ADM"});
    const RegistryResult result = ReadRegistry(typed.book());
    // 2 + 40 × 2 = 82. The expected order shows a row's date problem (G4) before its repeated
    // identifier (A4).
    ASSERT_EQ(result.problems.size(), 2u + 80u);
    EXPECT_EQ(result.problems[0], "Empresa!B4: '0' não é um número inteiro de 1 a 28");
    EXPECT_TRUE(result.problems[1].starts_with("Horários!C3: 'noite' não é um horário")) << result.problems[1];
    EXPECT_EQ(result.problems[2], "Funcionários!G4: 'ontem' não é uma data (dd/mm/aaaa)");
    EXPECT_EQ(result.problems[3],
              "Funcionários!A4: '529.982.247-25' repete o identificador da linha 2; dois "
              "vínculos da mesma pessoa precisam de matrículas diferentes");
    const std::string message = result.message();
    // The trailer counts 52 of the 82 as not shown, which leaves 30 problems in the message.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), static_cast<long>(kShownProblems));
    EXPECT_TRUE(message.ends_with("\n… e mais 52 problemas.")) << message;
}

// The same person twice, each vínculo with its own matrícula, as the AEJ needs them.
TEST(RegistryReader, TakesTwoVinculosOfOnePersonByTheirMatriculas)
{
    RegistryBook typed;
    // The same person again, with matrícula "1-B" and the NOT schedule, is accepted as a second
    // vínculo.
    typed.workers.push_back(typed.workers[1]);
    typed.workers[3][3] = "1-B";
    typed.workers[3][10] = "NOT";
    const Registry registry = ReadBack(typed.book());
    ASSERT_EQ(registry.workers.size(), 3u);
    const std::vector<const Worker*> maria = registry.workersIdentifiedBy("52998224725");
    ASSERT_EQ(maria.size(), 2u);
    EXPECT_EQ(maria[0]->matricula, "1");
    EXPECT_EQ(maria[1]->matricula, "1-B");
    EXPECT_EQ(maria[1]->schedule, 1u);
}

// A registry kept in LibreOffice: dates, money and percents as that program stores
// them, tables found by name.
TEST(RegistryReader, ReadsAnOpenDocumentRegistry)
{
    // These lambdas build OpenDocument cell XML: string cells with a paragraph, typed numeric
    // cells (float, percentage, currency) with office:value, and date cells with
    // office:date-value.
    const auto text = [](const std::string& value) {
        return "<table:table-cell office:value-type=\"string\"><text:p>" + value + "</text:p></table:table-cell>";
    };
    const auto number = [](const std::string& type, const std::string& value) {
        return "<table:table-cell office:value-type=\"" + type + "\" office:value=\"" + value + "\"/>";
    };
    const auto date = [](const std::string& value) {
        return "<table:table-cell office:value-type=\"date\" office:date-value=\"" + value + "\"/>";
    };
    const auto row = [](const std::string& cells) { return "<table:table-row>" + cells + "</table:table-row>"; };
    const std::string week = text("08:00-12:00 13:00-17:48") + text("08:00-12:00 13:00-17:48") +
        text("08:00-12:00 13:00-17:48") + text("08:00-12:00 13:00-17:48") + text("08:00-12:00 13:00-17:48") +
        text("Folga") + text("DSR");
    TempFolder folder;
    const std::string path = folder.path("cadastro.ods");
    // The tables are written as Empresa, Horários, Funcionários; they are found by name, not by
    // position.
    WriteOds(path,
             {
                 {"Empresa",
                  row(text("Campo") + text("Valor")) + row(text("Razão social") + text("Padaria")) +
                      row(text("CNPJ ou CPF") + number("float", "1234567000195")) +
                      row(text("Adicional noturno %") + number("percentage", "0.25")) +
                      row(text("Feriados locais") + date("2026-01-25"))},
                 {"Horários",
                  row(text("Código") + text("Seg") + text("Ter") + text("Qua") + text("Qui") + text("Sex") +
                      text("Sáb") + text("Dom")) +
                      row(number("float", "1") + week)},
                 {"Funcionários",
                  row(text("Identificador") + text("Nome") + text("Horário") + text("Admissão") + text("Salário")) +
                      row(number("float", "1234567890") + text("Ana") + number("float", "1") + date("2024-03-01") +
                          number("currency", "1850.5"))},
             });
    const RegistryResult result = OpenRegistry(path);
    ASSERT_FALSE(result.refused()) << result.message();
    const Registry& registry = *result.registry;
    // A CNPJ whose leading zero the spreadsheet dropped.
    EXPECT_EQ(registry.company.taxId, (TaxId{TaxId::Kind::Cnpj, "01234567000195"}));
    EXPECT_EQ(registry.company.nightPremium, (Decimal{25, 0}));
    // A lone "25/01" typed into a cell becomes a date of the year it was typed in.
    EXPECT_EQ(registry.company.localHolidays, std::vector<month_day>{January / 25});
    // The numeric code 1 is read as the text "1", and the worker's Horário number 1 matches it.
    EXPECT_EQ(registry.schedules[0].code, "1");
    ASSERT_EQ(registry.workers.size(), 1u);
    // The 10 digits are padded to the 11 of a CPF.
    EXPECT_EQ(registry.workers[0].identifier, "01234567890");
    EXPECT_EQ(registry.workers[0].admission, 2024y / March / 1);
    // The currency value 1850.5 becomes 185050 centavos.
    EXPECT_EQ(registry.workers[0].salary, 185050);
}
