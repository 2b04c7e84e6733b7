/*
 * Tests the built-in absence reasons and how a justification sets a day's status. Each reason's
 * ReasonRules is checked against its name. A justification is applied to a copy of a CardDay and
 * stored back with replaceDay. The test then checks that it survives setTexts and leaves the
 * recorded texts alone. Clearing it must give back the day that DayOfTexts builds from the texts.
 */
#include "timecard/AbsenceReason.h"
#include "timecard/CardDays.h"
#include "timecard/DayText.h"

#include <gtest/gtest.h>

using namespace quorrin;

// What each reason does to the month's pay, as the law and offices have it.
TEST(AbsenceReason, EachReasonPaysAsTheLawSays)
{
    // The four flags follow the field order of ReasonRules, so each row compares as one aggregate.
    struct Expected {
        std::string_view name;
        bool paid, keepsDsr, fills, inss;
    };
    const Expected table[] = {
        {"Atestado médico", true, true, true, true},
        {"Acidente de trabalho", true, true, true, true},
        {"Férias", false, true, true, false},
        {"Licença-maternidade", false, true, true, false},
        {"Licença-paternidade", true, true, true, false},
        {"Casamento", true, true, true, false},
        {"Falecimento na família", true, true, true, false},
        {"Doação de sangue", true, true, true, false},
        {"Alistamento eleitoral", true, true, true, false},
        {"Serviço militar", true, true, true, false},
        {"Comparecimento à Justiça", true, true, true, false},
        {"Exame médico", true, true, true, false},
        {"Abono do empregador", true, true, true, false},
        {"Licença não remunerada", false, true, true, false},
        {"Afastamento INSS", false, true, true, false},
        {"Suspensão disciplinar", false, false, true, false},
        {"Falta injustificada", true, false, false, false},
        {"Compensação de banco de horas", true, true, true, false},
    };
    // The count is checked first so the loop can index BuiltInReasons by the table's position.
    ASSERT_EQ(BuiltInReasons().size(), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const Expected& e = table[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(BuiltInReasons()[i].name, e.name); // in the order the template lists them
        // Each name must also be found by lookup, not only appear in list order.
        const std::optional<AbsenceReason> reason = BuiltInReason(e.name);
        ASSERT_TRUE(reason);
        EXPECT_EQ(reason->rules, (ReasonRules{e.paid, e.keepsDsr, e.fills, e.inss}));
    }
    EXPECT_FALSE(BuiltInReason("atestado médico")); // exact names only: the registry folds what offices type
}

// A justification makes a day missed or worked Justified, and survives the day's texts
// being written again; a reason that leaves an absence, or a day without a jornada,
// keeps the status its figures give.
TEST(AbsenceReason, AJustificationGivesTheDayItsStatus)
{
    const auto justification = [](std::string_view name) {
        // Each case builds its justification from the built-in reason's own rules. "CID J11" is
        // the note that JustificationText later adds in parentheses.
        return Justification{std::string(name), std::nullopt, "CID J11", BuiltInReason(name)->rules};
    };
    struct Case {
        const char* name;
        DayTexts texts;
        std::string_view reason;
        DayStatus status;
    };
    const DayTexts missed = {"5", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
                             "00:00:00", "00:00:00", "00:00:00", "00:00:00", "08:48:00"};
    const DayTexts worked = {"5", "10:00:00", "12:00:00", "13:00:00", "17:48:00", "06:48:00", "00:00:00",
                             "06:48:00", "06:48:00", "00:00:00", "00:00:00", "02:00:00"};
    // missed and dayOff differ only in their last column, and that alone gives the first an
    // absence and the second a day off.
    const DayTexts dayOff = {"5", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
                             "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:05"};
    const Case cases[] = {
        {"atestado on a day missed", missed, "Atestado médico", DayStatus::Justified},
        {"abono on a day worked short", worked, "Abono do empregador", DayStatus::Justified},
        {"férias on a day missed", missed, "Férias", DayStatus::Justified},
        {"falta injustificada", missed, "Falta injustificada", DayStatus::Absence},
        {"férias on a day off", dayOff, "Férias", DayStatus::DayOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardDays days;
        days.setTexts(5, c.texts);
        // day is a local copy, so the justification takes effect only once replaceDay stores it
        // back.
        CardDay day = days.day(5);
        ApplyJustification(day, justification(c.reason));
        days.replaceDay(5, day);
        EXPECT_EQ(days.day(5).status, c.status);
        EXPECT_EQ(days.texts(5), c.texts); // the figures stay as recorded
        // Writing the same texts again must keep the stored justification and the status it gave.
        days.setTexts(5, c.texts); // "Gravar" again
        EXPECT_EQ(days.day(5).status, c.status);
        ASSERT_TRUE(days.day(5).justification);
        EXPECT_EQ(JustificationText(*days.day(5).justification), std::string(c.reason) + " (CID J11)");
        CardDay cleared = days.day(5);
        ApplyJustification(cleared, std::nullopt);
        // Removing the justification must return the day to exactly what its texts alone produce.
        EXPECT_EQ(cleared, DayOfTexts(5, c.texts));
    }
}
