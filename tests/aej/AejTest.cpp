/*
 * Tests how the AEJ file is built from a registry workbook and a month of cards. A small company
 * with three vínculos is read through the registry reader, and its June 2026 cards are typed,
 * treated and given an absence, a rest day and a pre-assigned break as an operator would; BuildAej
 * turns both into the file, or into problems, odd days and characters it cannot write. The tests
 * compare the file line by line, check the wording of each refusal, and pin down the schedule
 * codes and the ISO 8859-1 text conversion.
 */
#include "registry/RegistryBook.h"

#include "aej/AejBuilder.h"
#include "aej/AejWriter.h"

#include "registry/RegistryReader.h"
#include "timecard/MarkingTreatment.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorrin;
using namespace quorrin::aej;
using namespace quorrin::testing;
using namespace std::chrono;

namespace {

constexpr std::string_view kClockC = "4004330001234"; // a REP-C of Portaria 1510, its zeros dropped
constexpr std::string_view kClockP = "00012345600000017"; // a REP-P

// A small company: an office worker on a schedule with a shorter Saturday, and a person
// with two vínculos, one on a schedule whose break is pre-assigned and one at night.
RegistryBook SmallCompany()
{
    // The first row of each table is its header. João appears twice with one CPF and two
    // matrículas, which makes two vínculos; "P12:00-13:00" marks PRE's break as pre-assigned.
    RegistryBook book;
    book.company = {
        {"Campo", "Valor"},
        {"Razão social", "Padaria Estrela Ltda"},
        {"CNPJ ou CPF", "11.222.333/0001-81"},
        {"Desenvolvedor CNPJ/CPF", "11.444.777/0001-61"},
        {"Desenvolvedor nome", "Sistemas Exemplo Ltda"},
        {"Desenvolvedor e-mail", "contato@exemplo.com.br"},
    };
    book.workers = {
        {"Identificador", "CPF", "Matrícula", "Nome", "Horário"},
        {"529.982.247-25", "529.982.247-25", "1", "Maria da Silva", "ADM"},
        {"111.444.777-35", "111.444.777-35", "10", "João Conceição", "PRE"},
        {"111.444.777-35", "111.444.777-35", "11", "João Conceição", "NOT"},
    };
    book.schedules = {
        {"Código", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"},
        {"ADM", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48",
         "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "08:00-12:00", "DSR"},
        {"PRE", "08:00-17:48 P12:00-13:00", "08:00-17:48 P12:00-13:00", "08:00-17:48 P12:00-13:00",
         "08:00-17:48 P12:00-13:00", "08:00-17:48 P12:00-13:00", "Folga", "DSR"},
        {"NOT", "22:00-05:00", "22:00-05:00", "22:00-05:00", "22:00-05:00", "22:00-05:00", "Folga", "DSR"},
    };
    return book;
}

registry::Registry Read(const RegistryBook& book)
{
    const registry::RegistryResult result = registry::ReadRegistry(book.book());
    EXPECT_FALSE(result.refused()) << result.message();
    // A refused book records a test failure but still yields an empty Registry, so the test goes
    // on to its own checks.
    return result.registry.value_or(registry::Registry{});
}

CardMarking Punch(year_month_day date, int hour, int minute, std::uint32_t nsr, std::string_view rep,
                  std::optional<year_month_day> shiftDay = {})
{
    CardMarking marking;
    marking.date = date;
    // Minutes since midnight: 7:58 is 478.
    marking.minute = hour * 60 + minute;
    marking.nsr = nsr;
    marking.rep = rep;
    // Without a shift day a marking belongs to its own date; night exits after midnight are given
    // the day their shift began.
    marking.shiftDay = shiftDay.value_or(date);
    return marking;
}

// The company's three cards of June 2026, as the clock left them and the operator
// treated them.
struct Cards {
    MonthCard maria, joaoDay, joaoNight;

    Cards()
    {
        // Maria, REP-C of Portaria 671 (zone -0300).
        const year_month_day monday = 2026y / June / 1, tuesday = 2026y / June / 2, saturday = 2026y / June / 6;
        std::vector<CardMarking>& m = maria.markings;
        m = {Punch(monday, 7, 58, 11, kClockC), Punch(monday, 12, 0, 12, kClockC), Punch(monday, 13, 1, 13, kClockC),
             Punch(monday, 17, 49, 14, kClockC),
             // She forgot the return from lunch and came in late: treated.
             Punch(tuesday, 8, 10, 21, kClockC), Punch(tuesday, 12, 0, 22, kClockC),
             Punch(tuesday, 17, 50, 23, kClockC), Punch(saturday, 8, 2, 31, kClockC),
             Punch(saturday, 12, 1, 32, kClockC)};
        // -180 minutes is the -0300 the file shows in each of Maria's times.
        for (CardMarking& marking : m)
            marking.zone = -180;
        for (const year_month_day day : {monday, tuesday, saturday})
            TypeEntriesAndExits(m, day);
        // The four times replace Tuesday's markings: the expected file keeps the 08:10 punch as
        // disregarded (D), inserts 08:00 and 13:00 with origin I, and writes the reason's "|" as
        // "/".
        EXPECT_EQ(TreatMarkings(m, tuesday, {"08:00:00", "12:00:00", "13:00:00", "17:50:00"},
                                "Esqueceu de marcar | autorizado"),
                  MarkingTreatment::Treated);
        // 08:48 matches ADM's weekday load of 240 + 288 = 528 minutes; the absence on day 3 and
        // the rest day on day 7 come out as the two 07 records.
        EXPECT_EQ(MarkAbsence(maria, "08:48:00", 3), ShortcutResult::Done);
        EXPECT_EQ(MarkRestDay(maria, "08:48:00", 7), ShortcutResult::Done);

        // João's day vínculo, on a REP-P, his break pre-assigned.
        joaoDay.markings = {Punch(monday, 7, 55, 101, kClockP), Punch(monday, 17, 52, 102, kClockP)};
        for (CardMarking& marking : joaoDay.markings) {
            marking.zone = -180;
            marking.softwareClock = true;
        }
        TypeEntriesAndExits(joaoDay.markings, monday);
        std::string problem;
        // The break is added between the two punches as a 12:00 exit and a 13:00 entry with origin
        // P.
        EXPECT_TRUE(PreassignBreak(joaoDay.markings, monday, *ParseDaySchedule("08:00-17:48 P12:00-13:00", problem)));

        // His night vínculo, on the 1510 clock, which writes no zone: the shift of 31/05
        // is the last period's, the one of 30/06 this period's.
        joaoNight.markings = {Punch(2026y / May / 31, 22, 0, 40, kClockC),
                              Punch(monday, 5, 0, 41, kClockC, 2026y / May / 31),
                              Punch(monday, 22, 0, 42, kClockC),
                              Punch(tuesday, 5, 3, 43, kClockC, monday),
                              Punch(2026y / June / 30, 21, 58, 44, kClockC),
                              Punch(2026y / July / 1, 5, 0, 45, kClockC, 2026y / June / 30)};
        // Each shift is typed on the day it began, so each 05:00 exit pairs with the previous
        // evening's entry.
        for (const year_month_day day : {2026y / May / 31, monday, 2026y / June / 30})
            TypeEntriesAndExits(joaoNight.markings, day);
    }
};

// Minutes since the epoch: the days to 2026-07-01 times 1440, plus 9 × 60 + 30 = 570, at zone
// -180, which the header writes as 2026-07-01T09:30:00-0300.
const ZonedMinute kGenerated{std::int64_t{sys_days{2026y / July / 1}.time_since_epoch().count()} * 1440 + 9 * 60 + 30,
                             -180};

// The pointers reach into `registry` and `cards`, which must outlive the returned vector.
std::vector<BondCard> CardsOf(const registry::Registry& registry, const Cards& cards)
{
    // Given in the close's order, by name; the file numbers them in the registry's.
    return {{&registry.workers[2], &cards.joaoNight},
            {&registry.workers[1], &cards.joaoDay},
            {&registry.workers[0], &cards.maria}};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // Text after the last CR LF is not returned; a missing terminator fails the test.
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

} // namespace

TEST(Aej, ASmallCompanysFileLineByLine)
{
    const registry::Registry registry = Read(SmallCompany());
    const Cards cards;
    const std::vector<BondCard> workers = CardsOf(registry, cards);
    const AejBuild build = BuildAej(registry, workers, 2026y / June, kGenerated, "1.0.1");
    // The streamed message is evaluated only when the assertion fails, so front() runs only on a
    // non-empty list.
    ASSERT_TRUE(build.problems.empty()) << build.problems.front();
    ASSERT_TRUE(build.oddDays.empty()) << build.oddDays.front().text();
    ASSERT_TRUE(build.aej);
    EXPECT_EQ(AejFileName(build.aej->header), "AEJ_11222333000181_20260601_20260630.txt");

    const std::string text = AejText(*build.aej);
    // The 99 trailer counts the records of each type from 01 to 08: one header, two clocks, three
    // vínculos, four schedules, 19 markings (Maria 11, João's day 4, his night 4), two 06, two 07
    // and one 08.
    const std::vector<std::string> expected = {
        "01|1|11222333000181|||Padaria Estrela Ltda|2026-06-01|2026-06-30|2026-07-01T09:30:00-0300|002",
        // The clocks in the order of their numbers; the 1510 one's padded to 17 digits.
        "02|1|1|00004004330001234",
        "02|2|3|00012345600000017",
        // The vínculos in the registry's order, names in ISO 8859-1.
        "03|1|52998224725|Maria da Silva",
        "03|2|11144477735|Jo\xE3o Concei\xE7\xE3o",
        "03|3|11144477735|Jo\xE3o Concei\xE7\xE3o",
        // Saturday differs from the week's first working day; the pre-assigned break is
        // the contract's gap; seven night hours owe eight reduced ones.
        "04|ADM|528|0800|1200|1300|1748",
        "04|ADM-SAB|240|0800|1200||",
        "04|NOT|480|2200|0500||",
        "04|PRE|528|0800|1200|1300|1748",
        "05|1|2026-06-01T07:58:00-0300|1|E|1|O|ADM|",
        "05|1|2026-06-01T12:00:00-0300|1|S|1|O||",
        "05|1|2026-06-01T13:01:00-0300|1|E|2|O||",
        "05|1|2026-06-01T17:49:00-0300|1|S|2|O||",
        "05|1|2026-06-02T08:00:00-0300||E|1|I|ADM|Esqueceu de marcar / autorizado",
        "05|1|2026-06-02T08:10:00-0300|1|D||O||Esqueceu de marcar / autorizado",
        "05|1|2026-06-02T12:00:00-0300|1|S|1|O||",
        "05|1|2026-06-02T13:00:00-0300||E|2|I||Esqueceu de marcar / autorizado",
        "05|1|2026-06-02T17:50:00-0300|1|S|2|O||",
        "05|1|2026-06-06T08:02:00-0300|1|E|1|O|ADM-SAB|",
        "05|1|2026-06-06T12:01:00-0300|1|S|1|O||",
        "05|2|2026-06-01T07:55:00-0300|2|E|1|O|PRE|",
        "05|2|2026-06-01T12:00:00-0300||S|1|P||",
        "05|2|2026-06-01T13:00:00-0300||E|2|P||",
        "05|2|2026-06-01T17:52:00-0300|2|S|2|O||",
        // The clock wrote no zone: Brasília time. The shift across midnight keeps its pair.
        "05|3|2026-06-01T22:00:00-0300|1|E|1|O|NOT|",
        "05|3|2026-06-02T05:03:00-0300|1|S|1|O||",
        "05|3|2026-06-30T21:58:00-0300|1|E|1|O|NOT|",
        "05|3|2026-07-01T05:00:00-0300|1|S|1|O||",
        "06|2|10",
        "06|3|11",
        "07|1|2|2026-06-03||",
        "07|1|1|2026-06-07||",
        "08|Quorrin|1.0.1|1|11444777000161|Sistemas Exemplo Ltda|contato@exemplo.com.br",
        "99|1|2|3|4|19|2|2|1",
        "ASSINATURA_DIGITAL_EM_ARQUIVO_P7S                                                                   ",
    };
    const std::vector<std::string> lines = Lines(text);
    // Runs to the end of the longer list and shows "(nenhuma)" where one list runs out, so a
    // missing or extra line fails with its number.
    for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i)
        EXPECT_EQ(i < lines.size() ? lines[i] : "(nenhuma)", i < expected.size() ? expected[i] : "(nenhuma)")
            << "linha " << i + 1;
    // The signature placeholder is padded with spaces to kSignatureLineWidth.
    EXPECT_EQ(lines.back().size(), kSignatureLineWidth);
}

TEST(Aej, SaysWhatTheRegistryAndTheCardsLack)
{
    struct Case {
        const char* name;
        std::function<void(RegistryBook&)> registry;
        std::function<void(Cards&)> cards;
        std::vector<std::string> problems;
    };
    const auto dropField = [](const char* label) {
        return [label](RegistryBook& book) {
            std::erase_if(book.company, [label](const std::vector<std::string>& row) { return row[0] == label; });
        };
    };
    const Case cases[] = {
        {"sem o desenvolvedor",
         [](RegistryBook& book) { book.company.resize(3); },
         [](Cards&) {},
         {"Preencha na planilha Empresa os campos Desenvolvedor CNPJ/CPF, Desenvolvedor nome e Desenvolvedor "
          "e-mail: o AEJ identifica quem desenvolveu o programa de tratamento de ponto."}},
        {"sem o e-mail do desenvolvedor",
         dropField("Desenvolvedor e-mail"),
         [](Cards&) {},
         {"Preencha na planilha Empresa o campo Desenvolvedor e-mail: o AEJ identifica quem desenvolveu o programa "
          "de tratamento de ponto."}},
        {"vínculo sem CPF",
         [](RegistryBook& book) { book.workers[1][1] = ""; },
         [](Cards&) {},
         {"Funcionários, linha 2 (Maria da Silva): falta o CPF, que o AEJ pede de cada vínculo."}},
        {"código longo demais com o dia",
         [](RegistryBook& book) {
             // 27 letters fit, but ADM's shorter Saturday gets the code plus "-SAB", 31
             // characters, one past the 30 allowed.
             book.schedules[1][0] = std::string(27, 'A');
             // The worker follows the renamed code so the schedule is still in use.
             book.workers[1][4] = book.schedules[1][0];
         },
         [](Cards&) {},
         {"Horários, linha 2: o código \"AAAAAAAAAAAAAAAAAAAAAAAAAAA-SAB\" passa de 30 caracteres, o máximo do "
          "AEJ."}},
        {"AFD sem cabeçalho",
         [](RegistryBook&) {},
         [](Cards& cards) {
             // The problem names the marking of 01/06 22:00, not 31/05's, whose shift belongs to
             // the previous period.
             for (CardMarking& m : cards.joaoNight.markings)
                 m.rep.clear();
         },
         {"João Conceição: a marcação de 01/06/2026 22:00 não traz o número do REP (o AFD lido não tinha o "
          "cabeçalho do relógio); importe o AFD completo."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryBook book = SmallCompany();
        c.registry(book);
        const registry::Registry registry = Read(book);
        Cards cards;
        c.cards(cards);
        const AejBuild build = BuildAej(registry, CardsOf(registry, cards), 2026y / June, kGenerated, "1.0.1");
        EXPECT_EQ(build.problems, c.problems);
        EXPECT_FALSE(build.aej);
    }
}

TEST(Aej, ADayLeftWithAnEntryWithoutItsExitKeepsTheFileBack)
{
    const registry::Registry registry = Read(SmallCompany());
    Cards cards;
    // The clock missed the night's exit, and the day was left as the file had it.
    cards.joaoNight.markings.erase(cards.joaoNight.markings.begin() + 3);
    // Removing element 3, Tuesday's 05:03 exit, leaves Monday's 22:00 entry alone: no problem is
    // reported, yet the file is withheld and the odd day names the night vínculo, workers[2].
    const AejBuild build = BuildAej(registry, CardsOf(registry, cards), 2026y / June, kGenerated, "1.0.1");
    EXPECT_TRUE(build.problems.empty());
    EXPECT_FALSE(build.aej);
    ASSERT_EQ(build.oddDays.size(), 1u);
    EXPECT_EQ(build.oddDays[0].worker, &registry.workers[2]);
    EXPECT_EQ(build.oddDays[0].text(), "João Conceição, 01/06/2026: 1 marcação, número ímpar — 22:00");

    // A shift of the day before the period is the last period's business.
    cards.joaoNight.markings = {Punch(2026y / May / 31, 22, 0, 40, kClockC)};
    // The lone 31/05 entry, unpaired, does not stop the file.
    EXPECT_TRUE(BuildAej(registry, CardsOf(registry, cards), 2026y / June, kGenerated, "1.0.1").aej);
}

TEST(Aej, ContractSchedulesAreCodedByWeekdayWhereTheyDiffer)
{
    const registry::Registry registry = Read(SmallCompany());
    struct Case {
        const char* name;
        std::size_t schedule;
        weekday day;
        std::optional<std::string> code;
        int minutes;
    };
    const Case cases[] = {
        {"semana igual", 0, Monday, "ADM", 528}, {"sábado menor", 0, Saturday, "ADM-SAB", 240},
        {"DSR", 0, Sunday, std::nullopt, 0},     {"folga", 1, Saturday, std::nullopt, 0},
        {"noturno", 2, Friday, "NOT", 480},      {"intervalo pré-assinalado", 1, Wednesday, "PRE", 528},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Indices 0, 1 and 2 are ADM, PRE and NOT in the sheet's order; DSR and Folga days give no
        // contract schedule.
        const std::optional<ContractSchedule> contract = ContractScheduleOf(registry.schedules[c.schedule], c.day);
        ASSERT_EQ(contract.has_value(), c.code.has_value());
        if (contract) {
            EXPECT_EQ(contract->code, *c.code);
            EXPECT_EQ(contract->minutes, c.minutes);
        }
    }

    // A schedule whose Monday is not the others': the others are told by their first day.
    registry::RegisteredSchedule shifts = registry.schedules[0];
    std::string problem;
    // Seven days, Monday to Sunday, separated by semicolons.
    shifts.week = *ParseWeekSchedule("07:00-11:00;08:00-12:00 13:00-17:00;08:00-12:00 13:00-17:00;"
                                     "08:00-12:00 13:00-17:00;07:00-11:00;Folga;22:00-23:00",
                                     problem);
    EXPECT_EQ(ContractScheduleOf(shifts, Monday)->code, "ADM");
    // Thursday matches Tuesday, the first day of its pattern, so it is coded ADM-TER; Friday
    // matches Monday and keeps ADM.
    EXPECT_EQ(ContractScheduleOf(shifts, Thursday)->code, "ADM-TER");
    EXPECT_EQ(ContractScheduleOf(shifts, Friday)->code, "ADM");
    // An hour of night owes 1 h 8 min 34 s reduced: to the nearest minute.
    EXPECT_EQ(ContractScheduleOf(shifts, Sunday)->minutes, 69);
}

TEST(Aej, TextsAreWrittenAsTheFileHoldsThem)
{
    struct Case {
        const char* utf8;
        const char* latin1;
    };
    // Expected: "|" becomes "/", typographic quotes, dashes and ellipses become ASCII, CR, LF and
    // tab each become a space, outer spaces are trimmed, and anything else outside ISO 8859-1
    // becomes "?".
    const Case cases[] = {
        {"João da Conceição", "Jo\xE3o da Concei\xE7\xE3o"},
        {"Atraso | ônibus", "Atraso / \xF4nibus"},
        {"D\u2019\u00C1vila \u201Cfilho\u201D \u2013 s\u00E9rie\u2026", "D'\xC1vila \"filho\" - s\xE9rie..."},
        {"linha\r\nseguinte\t fim", "linha  seguinte  fim"},
        {"  Łukasz 😀  ", "?ukasz ?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Latin1Field(c.utf8), c.latin1) << c.utf8;
}

// What ISO 8859-1 cannot hold leaves the file as "?": the file is still written, and
// each such character is listed with the vínculo and the field it was in.
TEST(Aej, ListsTheCharactersTheFileCannotHold)
{
    RegistryBook book = SmallCompany();
    // Row 1 is Maria's, so her name becomes Łukasz Nowak; the Ø in the developer name is written
    // as it is and not listed.
    book.workers[1][3] = "Łukasz Nowak";
    book.company[4][1] = "Sistemas Ø Ltda"; // Ø is ISO 8859-1's own
    const registry::Registry registry = Read(book);
    Cards cards;
    // Three of Tuesday's treated markings carry a motivo, yet a single entry is expected for that
    // day's reason.
    for (CardMarking& marking : cards.maria.markings)
        if (!marking.motivo.empty())
            marking.motivo = "Esqueceu de marcar 😀";
    const AejBuild build = BuildAej(registry, CardsOf(registry, cards), 2026y / June, kGenerated, "1.0.1");
    ASSERT_TRUE(build.aej);
    std::vector<std::string> listed;
    for (const UnwrittenCharacters& lost : build.unwritten)
        listed.push_back(lost.text());
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "Łukasz Nowak, nome: \"Ł\" sai como \"?\" no AEJ, que não tem esse caractere",
                          "Łukasz Nowak, motivo de 02/06/2026: \"😀\" sai como \"?\" no AEJ, que não tem esse "
                          "caractere",
                      }));
    EXPECT_EQ(build.unwritten[0].worker, &registry.workers[0]);
    // The name's Ł is written as "?" in Maria's 03 record.
    EXPECT_NE(AejText(*build.aej).find("03|1|52998224725|?ukasz Nowak\r\n"), std::string::npos);
}
