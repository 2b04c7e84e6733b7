/*
 * Describes the registry workbook as constant tables. Each sheet has an enum of its columns and a
 * std::array of ColumnLayout rows in the same order, giving header, aliases, whether required,
 * cell kind, width, note and example. ColumnOf turns an enum value into its row by position, so
 * each enum and its array must stay aligned. The company sheet differs: it is a two-column list,
 * and its fields are the rows of kCompanyFields, each naming its CompanyField. ReadRegistry
 * matches sheet names and column headers with accents and case ignored.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The registry workbook's layout: its sheets, their columns and the company's fields,
// each with the note the template shows and a valid example. The reader and the
// template both work from these tables, so what the template writes is what the
// reader reads.
namespace quorrin::registry {

// These are the names the template writes. ReadRegistry compares FoldedKey of both names, so a
// sheet titled "FUNCIONARIOS" also matches kWorkersSheet, but two sheets that fold alike are
// refused together.
inline constexpr std::string_view kCompanySheet = "Empresa";
inline constexpr std::string_view kWorkersSheet = "Funcionários";
inline constexpr std::string_view kSchedulesSheet = "Horários";
inline constexpr std::string_view kAfastamentosSheet = "Afastamentos";
inline constexpr std::string_view kReasonsSheet = "Motivos";
// Optional: without it the overtime is paid at the card's 50 % and 100 %.
inline constexpr std::string_view kBandsSheet = "Faixas de horas extras";

// What a column holds, which sets the template's format for it: texts (names, codes,
// CPFs whose leading zeros must stay) are formatted as text.
enum class ColumnKind { Text, Date, Money, Number };

struct ColumnLayout {
    // Written by the template as it stands; a header read back matches it with accents and case
    // ignored, or matches one of the aliases.
    std::string_view header;
    // Other headers taken for it, as FoldedKey gives them ("segunda|segundafeira").
    std::string_view aliases;
    bool required;
    ColumnKind kind;
    double width;
    std::string_view note;
    std::string_view example;
};

// Each row of the company sheet pairs a Campo label from kCompanyFields with its Valor, so the
// sheet has only these two columns however many fields there are.
enum class CompanyColumn { Field, Value };
inline constexpr std::array<ColumnLayout, 2> kCompanyColumns = {{
    {"Campo", "", true, ColumnKind::Text, 34, "O nome de cada dado da empresa, como neste modelo.", ""},
    {"Valor", "", true, ColumnKind::Text, 46,
     "O valor do dado ao lado. A coluna é de texto, para que CNPJ, códigos e datas fiquem como digitados.", ""},
}};

// Listed in the same order as kCompanyFields, so CompanyField::TaxId is also row 1 of that table.
// A new field needs an enumerator here and a row there.
enum class CompanyField {
    Name,
    TaxId,
    Caepf,
    Cno,
    FirstDay,
    Divisor,
    NightPremium,
    LocalHolidays,
    OtherHolidays,
    CodeBaseSalary,
    CodeOvertime50,
    CodeOvertime100,
    CodeNightPremium,
    CodeDsr,
    CodeAbsences,
    CodeNightOvertimePremium,
    CodeRestBetweenShifts,
    CodeSuppressedBreak,
    CodeLostDsr,
    EventLayout,
    TolerancePerMarking,
    ToleranceDaily,
    ExtendedNight,
    BreakTolerance,
    RepType,
    DeveloperTaxId,
    DeveloperName,
    DeveloperEmail,
    ProportionalSalary,
    SuspensionCostsDsr,
    CodeFeriasDays,
    CodeLeaveDays,
};

// label is the Campo text that names the field, as the template writes it; in kCompanyFields
// required is true only for Name and TaxId.
struct FieldLayout {
    CompanyField field;
    std::string_view label;
    bool required;
    std::string_view note;
    std::string_view example;
};

// Shared by the twelve event-code fields. Codes are text in the Valor column, so an example such
// as "049" keeps its leading zero.
inline constexpr std::string_view kEventCodeNote =
    "Código do evento na folha de pagamento. Vazio: a linha fica fora do arquivo de eventos e é listada para "
    "revisão.";

// The declared size 32 equals the number of CompanyField values and of rows. With fewer rows the
// array would still compile, its last entries value-initialized, so the count must be kept by
// hand. "Código HE 50 %" and "Código HE 100 %" are the two labels for which OvertimeCodeRate gives
// no rate, while a label such as "Código HE 70 %" gives 70.
inline constexpr std::array<FieldLayout, 32> kCompanyFields = {{
    {CompanyField::Name, "Razão social", true, "Nome da empresa, ou do empregador pessoa física.",
     "Empresa Exemplo Ltda"},
    {CompanyField::TaxId, "CNPJ ou CPF", true,
     "CNPJ do empregador (14 caracteres; também o CNPJ alfanumérico) ou o seu CPF, com ou sem pontuação.",
     "11.222.333/0001-81"},
    {CompanyField::Caepf, "CAEPF", false, "CAEPF do empregador pessoa física, 14 dígitos, quando houver.", ""},
    {CompanyField::Cno, "CNO", false, "CNO da obra, 12 dígitos, quando houver.", ""},
    {CompanyField::FirstDay, "Dia inicial do período", false,
     "Dia em que começa o período de apuração, de 1 a 28: 1 é o mês do calendário; 21 vai do dia 21 ao dia 20 do "
     "mês seguinte. Vazio: 1.",
     "1"},
    {CompanyField::Divisor, "Divisor", false,
     "Horas mensais que o salário paga. Vazio: 220. Um trabalhador pode ter o seu na planilha Funcionários.", "220"},
    {CompanyField::NightPremium, "Adicional noturno %", false, "Percentual do adicional noturno. Vazio: 20.", "20"},
    {CompanyField::LocalHolidays, "Feriados locais", false,
     "Feriados do município e do estado, que se repetem todo ano: dd/mm separados por vírgula.", "25/01, 09/07"},
    {CompanyField::OtherHolidays, "Outros feriados", false,
     "Dias de uma data só: Carnaval, Corpus Christi, pontos facultativos que a empresa concede; dd/mm/aaaa "
     "separados por vírgula.",
     "17/02/2026, 04/06/2026"},
    {CompanyField::CodeBaseSalary, "Código salário base", false, kEventCodeNote, "001"},
    {CompanyField::CodeOvertime50, "Código HE 50 %", false, kEventCodeNote, "150"},
    {CompanyField::CodeOvertime100, "Código HE 100 %", false, kEventCodeNote, "200"},
    {CompanyField::CodeNightPremium, "Código adicional noturno", false, kEventCodeNote, "250"},
    {CompanyField::CodeDsr, "Código DSR", false, kEventCodeNote, "049"},
    {CompanyField::CodeAbsences, "Código faltas", false, kEventCodeNote, "8792"},
    {CompanyField::CodeNightOvertimePremium, "Código adicional noturno sobre HE", false, kEventCodeNote, ""},
    {CompanyField::CodeRestBetweenShifts, "Código interjornada", false, kEventCodeNote, ""},
    {CompanyField::CodeSuppressedBreak, "Código intervalo intrajornada", false, kEventCodeNote, ""},
    {CompanyField::CodeLostDsr, "Código DSR descontado", false, kEventCodeNote, ""},
    {CompanyField::EventLayout, "Leiaute dos eventos", false,
     "Modelo de cada linha do arquivo de eventos que a folha importa, com os campos {matricula}, {cpf}, "
     "{competencia} (AAAAMM), {codigo}, {horas} (35,07), {hhmm} (3504) e {valor} (1234,56). {campo:10} completa "
     "o campo até 10 caracteres: números com zeros à esquerda, textos com espaços à direita. Vazio: "
     "{matricula};{codigo};{horas};{valor}.",
     "{matricula};{codigo};{horas};{valor}"},
    {CompanyField::TolerancePerMarking, "Tolerância por marcação (min)", false,
     "Minutos de variação em cada marcação que não contam como atraso nem como hora extra. Vazio: 5.", "5"},
    {CompanyField::ToleranceDaily, "Tolerância diária (min)", false,
     "Minutos de variação no dia, somadas as marcações, que não contam. Vazio: 10.", "10"},
    {CompanyField::ExtendedNight, "Prorrogação do horário noturno", false,
     "Sim: as horas depois das 5h de quem trabalhou a noite inteira contam como noturnas. Sim ou Não; vazio: Sim.",
     "Sim"},
    {CompanyField::BreakTolerance, "Tolerância do intervalo (min)", false,
     "Minutos que o intervalo pode ficar mais curto, somados início e fim, sem ser pago como intervalo suprimido "
     "(variação eventual das marcações). 0: todo intervalo mais curto é pago. Vazio: 5.",
     "5"},
    {CompanyField::RepType, "Tipo de REP", false, "REP-C, REP-A ou REP-P, quando não for o que o AFD indica.", ""},
    {CompanyField::DeveloperTaxId, "Desenvolvedor CNPJ/CPF", false,
     "CNPJ ou CPF de quem desenvolveu o programa de tratamento de ponto, para o AEJ.", ""},
    {CompanyField::DeveloperName, "Desenvolvedor nome", false,
     "Razão social ou nome de quem desenvolveu o programa, para o AEJ.", ""},
    {CompanyField::DeveloperEmail, "Desenvolvedor e-mail", false, "E-mail de quem desenvolveu o programa, para o AEJ.",
     ""},
    {CompanyField::ProportionalSalary, "Salário proporcional", false,
     "Como se paga o mês que não é todo pago como salário (admissão, desligamento, férias, INSS): B, salário ÷ 30 × "
     "dias pagos (até 30); A, de 30 tiram-se os dias antes da admissão, e no desligamento paga-se o número do dia; "
     "C, salário ÷ dias do mês × dias pagos. Vazio: B.",
     "B"},
    {CompanyField::SuspensionCostsDsr, "Suspensão desconta DSR", false,
     "Sim: a suspensão disciplinar também tira o DSR da semana, como se costuma fazer. Sim ou Não; vazio: Sim.",
     "Sim"},
    {CompanyField::CodeFeriasDays, "Código dias de férias", false, kEventCodeNote, ""},
    {CompanyField::CodeLeaveDays, "Código dias de afastamento", false, kEventCodeNote, ""},
}};

// In kWorkerColumns' order; both have eleven entries.
enum class WorkerColumn {
    Identifier,
    Cpf,
    Pis,
    Matricula,
    Name,
    Role,
    Admission,
    Dismissal,
    Salary,
    Divisor,
    Schedule
};
// Identificador, Nome and Horário are the required columns. Horário must hold a Código of the
// Horários sheet, which is why ReadRegistry reads schedules before workers. Dates, salary and
// divisor have their own kinds, and every other column is text, so a CPF keeps its leading zeros.
// A person with two employment bonds takes two rows told apart by Matrícula, which
// kMaxMatriculaCharacters bounds at 30 characters.
inline constexpr std::array<ColumnLayout, 11> kWorkerColumns = {{
    {"Identificador", "", true, ColumnKind::Text, 17,
     "CPF ou PIS com que o relógio de ponto identifica o trabalhador, 11 dígitos com ou sem pontuação. Vazio: o "
     "CPF.",
     "529.982.247-25"},
    {"CPF", "", false, ColumnKind::Text, 16, "CPF do trabalhador, com ou sem pontuação.", "529.982.247-25"},
    {"PIS", "", false, ColumnKind::Text, 16, "PIS/PASEP do trabalhador, com ou sem pontuação.", "120.52613.38-4"},
    {"Matrícula", "", false, ColumnKind::Text, 12,
     "Matrícula do vínculo, até 30 caracteres. Quem tem dois vínculos aparece duas vezes, com matrículas "
     "diferentes.",
     "1"},
    {"Nome", "", true, ColumnKind::Text, 32, "Nome completo do trabalhador.", "Maria da Silva"},
    {"Cargo", "", false, ColumnKind::Text, 22, "Cargo ou função, como no espelho de ponto.", "Auxiliar administrativo"},
    {"Admissão", "", false, ColumnKind::Date, 12, "Data de admissão, dd/mm/aaaa.", "02/01/2024"},
    {"Desligamento", "", false, ColumnKind::Date, 13, "Data do desligamento, dd/mm/aaaa; vazio enquanto trabalha.", ""},
    {"Salário", "", false, ColumnKind::Money, 14, "Salário mensal em reais (2.500,00).", "2500"},
    {"Divisor", "", false, ColumnKind::Number, 9, "Horas mensais do salário deste trabalhador. Vazio: o da empresa.",
     ""},
    {"Horário", "", true, ColumnKind::Text, 10, "Código do horário contratual, da planilha Horários.", "ADM"},
}};

// The weekday enumerators run Monday to Sunday, in the order of the Seg to Dom columns.
enum class ScheduleColumn { Code, Description, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };
// All seven day columns share this note. Its example "08:00-12:00 13:00-17:48" is two periods of 4
// h and 4 h 48 min, 8 h 48 min in all, and 22:00-05:00 is one period of 7 h across midnight.
inline constexpr std::string_view kDayNote =
    "Os períodos do dia, 08:00-12:00 13:00-17:48 (um ou dois; um período pode passar da meia-noite, 22:00-05:00); "
    "com o intervalo pré-assinalado, 08:00-17:48 P12:00-13:00; ou Folga (horas trabalhadas são extras a 50 %), ou "
    "DSR (extras a 100 %).";
// All seven day columns are required, so a schedule says what each day is, even a day off. A
// header that FoldedKey turns into "segunda" or "segundafeira" also finds Seg. The examples give
// Folga for Saturday and DSR for Sunday, which the note rates at 50 % and 100 % overtime when
// worked.
inline constexpr std::array<ColumnLayout, 9> kScheduleColumns = {{
    {"Código", "", true, ColumnKind::Text, 10, "Código do horário, que a coluna Horário de Funcionários cita.", "ADM"},
    {"Descrição", "", false, ColumnKind::Text, 24, "Descrição do horário.", "Administrativo"},
    {"Seg", "segunda|segundafeira", true, ColumnKind::Text, 24, kDayNote, "08:00-12:00 13:00-17:48"},
    {"Ter", "terca|tercafeira", true, ColumnKind::Text, 24, kDayNote, "08:00-12:00 13:00-17:48"},
    {"Qua", "quarta|quartafeira", true, ColumnKind::Text, 24, kDayNote, "08:00-12:00 13:00-17:48"},
    {"Qui", "quinta|quintafeira", true, ColumnKind::Text, 24, kDayNote, "08:00-12:00 13:00-17:48"},
    {"Sex", "sexta|sextafeira", true, ColumnKind::Text, 24, kDayNote, "08:00-12:00 13:00-17:48"},
    {"Sáb", "sabado", true, ColumnKind::Text, 24, kDayNote, "Folga"},
    {"Dom", "domingo", true, ColumnKind::Text, 24, kDayNote, "DSR"},
}};

enum class AfastamentoColumn { Matricula, Identifier, Cpf, Start, End, Reason, Hours, Document };
// None of Matrícula, Identificador and CPF is required, since any one of them can name the worker.
// Início, Fim and Motivo are required. Fim counts as a day away: the example from 02/06/2026 to
// 04/06/2026 covers three days, and a single day has Fim equal to Início. Motivo cites a built-in
// reason or one of the Motivos sheet, which is why ReadRegistry reads reasons before afastamentos.
inline constexpr std::array<ColumnLayout, 8> kAfastamentoColumns = {{
    {"Matrícula", "", false, ColumnKind::Text, 12,
     "Matrícula do vínculo, da planilha Funcionários. Vazio: o trabalhador pelo Identificador ou pelo CPF.", "1"},
    {"Identificador", "", false, ColumnKind::Text, 17,
     "CPF ou PIS do trabalhador, como na planilha Funcionários, quando ele não tem matrícula.", ""},
    {"CPF", "", false, ColumnKind::Text, 16, "CPF do trabalhador, quando ele não tem matrícula.", ""},
    {"Início", "inicio", true, ColumnKind::Date, 12, "Primeiro dia do afastamento, dd/mm/aaaa.", "02/06/2026"},
    {"Fim", "", true, ColumnKind::Date, 12,
     "Último dia do afastamento, dd/mm/aaaa (o mesmo dia do Início para um dia só). Os afastamentos de um "
     "trabalhador não se sobrepõem e ficam dentro do vínculo.",
     "04/06/2026"},
    {"Motivo", "", true, ColumnKind::Text, 26,
     "Atestado médico, Acidente de trabalho, Férias, Licença-maternidade, Licença-paternidade, Casamento, Falecimento "
     "na família, Doação de sangue, Alistamento eleitoral, Serviço militar, Comparecimento à Justiça, Exame médico, "
     "Abono do empregador, Licença não remunerada, Afastamento INSS, Suspensão disciplinar, Falta injustificada, "
     "Compensação de banco de horas, ou um motivo da planilha Motivos. Atestados de mais de 15 dias (somados os da "
     "mesma doença, mesmo Documento, dentro de 60 dias da volta) passam ao INSS no 16º dia.",
     "Atestado médico"},
    {"Horas", "", false, ColumnKind::Text, 13,
     "Só parte do dia, quando Início e Fim são o mesmo dia: 08:00-10:00. Vazio: o dia inteiro.", ""},
    {"Documento", "", false, ColumnKind::Text, 16, "CID ou número do atestado ou do documento, quando houver.",
     "CID J11"},
}};

enum class ReasonColumn { Name, PaidAsSalary, KeepsDsr, FillsJornada, CountsForInss };
// Every column is required, so a company reason answers all four yes-or-no questions. The aliases
// let headers that fold to "mantemdsr" or "contaparaoinss15dias" stand for these columns. The
// example row is paid as salary, keeps the DSR, fills the day and does not count toward the 15
// days before the INSS.
inline constexpr std::array<ColumnLayout, 5> kReasonColumns = {{
    {"Motivo", "", true, ColumnKind::Text, 26,
     "Nome de um motivo da empresa, além dos que o programa já conhece (veja a planilha Afastamentos).",
     "Dispensa por luto estendido"},
    {"Pago como salário", "", true, ColumnKind::Text, 18,
     "Sim: o dia é pago no salário do mês. Não: o salário paga só os outros dias (como férias e INSS).", "Sim"},
    {"Mantém o DSR", "mantemdsr", true, ColumnKind::Text, 14, "Sim: faltar por este motivo não tira o DSR da semana.",
     "Sim"},
    {"Completa a jornada", "", true, ColumnKind::Text, 18,
     "Sim: o tempo justificado completa a jornada do dia e não é falta (nunca vira hora extra). Não: é falta.",
     "Sim"},
    {"Conta para o INSS", "contaparaoinss15dias", true, ColumnKind::Text, 18,
     "Sim: os dias contam para os 15 que a empresa paga antes de o INSS assumir, como o atestado médico.", "Não"},
}};

enum class BandColumn { Day, Period, From, To, Rate };
// Bands of one Dia share one Período and are measured in the overtime hours already counted in it.
// With a band De 00:00 Até 02:00 at 50 and a band De 02:00 with empty Até at 100, a day with 3 h
// of overtime pays 2 h at 50 % and 1 h at 100 %. Only Até may be empty, which means no limit.
inline constexpr std::array<ColumnLayout, 5> kBandColumns = {{
    {"Dia", "", true, ColumnKind::Text, 20,
     "Útil, Sábado, Folga ou Domingo e feriado: as horas extras de que dia a faixa paga. Um dia sem faixas segue "
     "com 50 % (100 % domingos e feriados).",
     "Útil"},
    {"Período", "periodo", true, ColumnKind::Text, 10,
     "Dia, Semana (de segunda a domingo) ou Mês (o período de apuração): onde a contagem das horas recomeça. Um "
     "mesmo Dia tem um só período.",
     "Dia"},
    {"De", "", true, ColumnKind::Text, 8, "Horas extras do período antes da faixa, hh:mm.", "00:00"},
    {"Até", "ate", false, ColumnKind::Text, 8, "Onde a faixa termina, hh:mm; vazio: sem limite.", "02:00"},
    {"Percentual", "", true, ColumnKind::Number, 11, "Adicional da faixa, ao menos 50 (CF art. 7º, XVI).", "50"},
}};

// Returns the row at the enum's value used as an index: ColumnOf(kWorkerColumns,
// WorkerColumn::Salary) is element 8, header "Salário". std::array's operator[] does no bounds
// check, so each enum must list exactly its array's columns, in order.
template <class Enum, std::size_t N>
constexpr const ColumnLayout& ColumnOf(const std::array<ColumnLayout, N>& columns, Enum column)
{
    return columns[static_cast<std::size_t>(column)];
}

} // namespace quorrin::registry
