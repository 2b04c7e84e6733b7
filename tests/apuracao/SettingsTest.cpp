/*
 * Checks how treatment settings are read from the texts a user types. Empty texts give the
 * defaults; typed texts are read, written back in a canonical form, and that form reads to the
 * same settings. Each unreadable setting is named in its own problem while the others keep their
 * reading. The command line's parsers for the tolerance pair, the seven schedule cells and yes/no
 * answers are also checked; each reports a failure through the problem string it is given.
 */
#include "apuracao/TreatmentSettings.h"

#include <gtest/gtest.h>

using namespace quorrin;

TEST(TreatmentSettings, DefaultsAreTheLawsLimitsWithTheNightProlonged)
{
    // Default-constructed texts stand for a form the user left untouched, so reading them must
    // report no problem.
    const TreatmentSettingsReading reading = ReadTreatmentSettings(TreatmentSettingTexts{});
    EXPECT_TRUE(reading.complete());
    // Comparing against TreatmentSettings{} and then field by field pins down two things: the
    // reader adds nothing, and the defaults are 5 and 10 minutes, night prolonged, no schedule.
    EXPECT_EQ(reading.settings, TreatmentSettings{});
    EXPECT_EQ(reading.settings.tolerancePerMarking, 5);
    EXPECT_EQ(reading.settings.toleranceDaily, 10);
    EXPECT_TRUE(reading.settings.extendNight);
    EXPECT_TRUE(reading.settings.schedule.empty());
}

TEST(TreatmentSettings, ReadsWhatIsWrittenBackTheSame)
{
    // Surrounding spaces, a lower-case answer and hours without a leading zero are all accepted.
    // The seven cells run Monday to Sunday. Blank cells and the lone space are days without a
    // schedule, and the last two mark Saturday off and Sunday DSR.
    const TreatmentSettingTexts typed = {
        " 0 ", "15", "nÃo", {" 8:00-12:00 13:00-17:48", "", "", "", " ", "folga", "DSR"}};
    const TreatmentSettingsReading reading = ReadTreatmentSettings(typed);
    ASSERT_TRUE(reading.complete());
    EXPECT_EQ(reading.settings.tolerancePerMarking, 0);
    EXPECT_EQ(reading.settings.toleranceDaily, 15);
    EXPECT_FALSE(reading.settings.extendNight);
    EXPECT_EQ(reading.settings.schedule.summary(), "Seg 08:00-12:00 13:00-17:48; Sáb folga; Dom DSR");
    // TextsOf writes trimmed numbers, a capitalised answer, zero-padded hours and blank cells for
    // unset days. Reading that back must give the same settings, so the round trip is stable.
    const TreatmentSettingTexts written = TextsOf(reading.settings);
    EXPECT_EQ(written,
              (TreatmentSettingTexts{"0", "15", "Não", {"08:00-12:00 13:00-17:48", "", "", "", "", "Folga", "DSR"}}));
    EXPECT_EQ(ReadTreatmentSettings(written).settings, reading.settings);
}

TEST(TreatmentSettings, NamesEachSettingThatDoesNotReadAndKeepsTheOthers)
{
    TreatmentSettingTexts texts;
    // Four bad texts, one per kind of setting: not a number, outside 0 to 60, an answer neither
    // yes nor no, and periods split by ';' inside one day's cell.
    texts.tolerancePerMarking = "cinco";
    texts.toleranceDaily = "61";
    texts.nightExtension = "talvez";
    texts.schedule[2] = "08:00-12:00;13:00-17:00";
    const TreatmentSettingsReading reading = ReadTreatmentSettings(texts);
    // Problems come in the order of the settings. Each is prefixed by the setting's label and, for
    // the schedule, by the day's abbreviation; index 2 is Wednesday.
    ASSERT_EQ(reading.problems.size(), 4u);
    EXPECT_EQ(reading.problems[0].second,
              "Tolerância por marcação (min): \"cinco\" não é um número inteiro de minutos.");
    EXPECT_EQ(reading.problems[1].second, "Tolerância diária (min): deve ser de 0 a 60 minutos.");
    EXPECT_EQ(reading.problems[2].second, "Prorrogação do horário noturno: \"talvez\": responda Sim ou Não.");
    EXPECT_EQ(reading.problems[3].second,
              "Horário contratual (Qua): \"08:00-12:00;13:00-17:00\" não é um horário: escreva os períodos "
              "(08:00-12:00 13:00-17:48), Folga ou DSR.");
    EXPECT_FALSE(reading.readable(TreatmentSetting::Schedule));
    // With every setting unreadable, each one keeps its default value.
    EXPECT_EQ(reading.settings, TreatmentSettings{});

    texts = TreatmentSettingTexts{};
    // An empty tolerance is not read as zero. It is a problem for that setting alone, and the
    // other settings stay readable.
    texts.toleranceDaily = "";
    const TreatmentSettingsReading oneWrong = ReadTreatmentSettings(texts);
    EXPECT_FALSE(oneWrong.readable(TreatmentSetting::ToleranceDaily));
    EXPECT_TRUE(oneWrong.readable(TreatmentSetting::TolerancePerMarking));
    EXPECT_TRUE(oneWrong.readable(TreatmentSetting::NightExtension));
}

TEST(TreatmentSettings, ReadsTheCommandLinesTolerancesWeekAndAnswers)
{
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> tolerances;
        const char* problem;
    };
    // The pair is per-marking then daily, split by a comma, with spaces trimmed around each
    // number. Exactly two parts are needed. Negatives and decimals are not whole minutes, and each
    // value must lie within 0 to 60. A failure returns nullopt with the message in problem; a
    // success leaves problem empty.
    const Case cases[] = {
        {"5,10", std::pair{5, 10}, ""},
        {"0,0", std::pair{0, 0}, ""},
        {" 3 , 8 ", std::pair{3, 8}, ""},
        {"5", std::nullopt,
         "\"5\": escreva a tolerância por marcação e a diária, em minutos, separadas por vírgula (5,10; 0,0 desliga)."},
        {"5,10,15", std::nullopt,
         "\"5,10,15\": escreva a tolerância por marcação e a diária, em minutos, separadas por vírgula (5,10; 0,0 "
         "desliga)."},
        {"5,x", std::nullopt, "tolerância diária: \"x\" não é um número inteiro de minutos."},
        {"-1,10", std::nullopt, "tolerância por marcação: \"-1\" não é um número inteiro de minutos."},
        {"2.5,10", std::nullopt, "tolerância por marcação: \"2.5\" não é um número inteiro de minutos."},
        {"61,10", std::nullopt, "tolerância por marcação: deve ser de 0 a 60 minutos."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_EQ(ParseTolerances(c.text, problem), c.tolerances);
        EXPECT_EQ(problem, c.problem);
    }

    std::string problem;
    // The line splits on ';' into seven trimmed cells, and an empty cell is a day without a
    // schedule.
    EXPECT_EQ(ScheduleCells(" 08:00-12:00 13:00-17:48 ;;;;;Folga; DSR ", problem),
              (std::array<std::string, 7>{"08:00-12:00 13:00-17:48", "", "", "", "", "Folga", "DSR"}));
    // A line with two cells is refused, and the message gives the count of days found.
    EXPECT_FALSE(ScheduleCells("08:00-12:00;Folga", problem));
    EXPECT_EQ(problem, "o horário tem 2 dias; escreva os sete, de Seg a Dom, separados por \";\".");

    // Answers are matched regardless of case, surrounding spaces and the accent, and also by their
    // initial letter alone. Empty, foreign or lengthened words give nullopt.
    const std::pair<const char*, std::optional<bool>> answers[] = {
        {"Sim", true},  {"SIM", true}, {" s ", true},      {"Não", false},        {"NÃO", false},
        {"nao", false}, {"N", false},  {"", std::nullopt}, {"yes", std::nullopt}, {"simm", std::nullopt},
    };
    for (const auto& [text, answer] : answers) {
        EXPECT_EQ(ParseYesNo(text, problem), answer) << text;
    }
}
