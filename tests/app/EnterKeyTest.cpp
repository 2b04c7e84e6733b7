/*
 * Checks where Enter moves the focus and how masked fields refuse an incomplete value. PressEnter
 * and Type act on whichever widget has the focus at that moment, so each step depends on where the
 * previous one left it. A refused exit shows its error box only after settle(), so tests call it
 * before counting boxes.
 */
#include "WindowFixture.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>

namespace {

using EnterKey = WindowTest;

// The text a refused exit shows, with the trailing period that is added to the field's own
// message.
const QString kIncomplete = QStringLiteral("Invalid input value.  Use escape key to abandon changes.");

void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

// Only digits are typed; the mask supplies the separators.
void Type(const char* keys) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys)); }

TEST_F(EnterKey, LeavesTheUntouchedJornadaForTheDayNumber)
{
    ASSERT_EQ(focus(), find<MaskedTimeEdit>("edtJornada"));
    PressEnter();
    EXPECT_EQ(focus(), find<PlainEdit>("edtDia"));
    EXPECT_FALSE(find<QFrame>("Panel1")->isVisible());
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    // A fully blank mask is accepted as untouched rather than as an incomplete value, and it stays
    // blank.
    EXPECT_EQ(find<MaskedTimeEdit>("edtJornada")->clockText(), "  :  :  ");
}

TEST_F(EnterKey, RefusesAnIncompleteJornadaUntilEscape)
{
    // Only the hours are typed, leaving the minutes and seconds blank, so the mask refuses the
    // exit.
    Type("08");
    MessageBox::setNextAnswer(QMessageBox::Ok);
    PressEnter();
    settle();
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("edtJornada"));
    EXPECT_EQ(find<MaskedTimeEdit>("edtJornada")->cursorPosition(), 3); // the minute tens
    EXPECT_TRUE(find<QFrame>("Panel1")->isVisible());
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Error);
    EXPECT_EQ(MessageBox::shown()[0].caption, QStringLiteral("Quorrin - Belvarin"));
    EXPECT_EQ(MessageBox::shown()[0].text, kIncomplete);

    // Escape restores the blank mask, which Enter then accepts as in the untouched case, so no
    // second box appears.
    QTest::keyClick(find<MaskedTimeEdit>("edtJornada"), Qt::Key_Escape);
    EXPECT_EQ(find<MaskedTimeEdit>("edtJornada")->clockText(), "  :  :  ");
    PressEnter();
    settle();
    EXPECT_EQ(focus(), find<PlainEdit>("edtDia"));
    EXPECT_EQ(MessageBox::shown().size(), 1);
}

TEST_F(EnterKey, MovesAlongTheDayAndItsSummary)
{
    TForm1& f = *form;
    const std::pair<QWidget*, QWidget*> steps[] = {
        {find<MaskedTimeEdit>("edtJornada"), find<PlainEdit>("edtDia")},
        {find<PlainEdit>("edtDia"), find<MaskedTimeEdit>("E1")},
        {find<MaskedTimeEdit>("E1"), find<MaskedTimeEdit>("S1")},
        {find<MaskedTimeEdit>("S1"), find<MaskedTimeEdit>("E1a")},
        {find<MaskedTimeEdit>("E1a"), find<MaskedTimeEdit>("S1a")},
        {find<MaskedTimeEdit>("S1a"), find<QPushButton>("BitBtn1")},
        {find<MaskedTimeEdit>("HT1"), find<MaskedTimeEdit>("HNT1")},
        {find<MaskedTimeEdit>("HNT1"), find<MaskedTimeEdit>("HN1")},
        {find<MaskedTimeEdit>("HN1"), find<MaskedTimeEdit>("HS1")},
        {find<MaskedTimeEdit>("HS1"), find<MaskedTimeEdit>("Aus1")},
        {find<MaskedTimeEdit>("Aus1"), find<MaskedTimeEdit>("HE100")},
        {find<MaskedTimeEdit>("HE100"), find<MaskedTimeEdit>("HE50")},
        {find<MaskedTimeEdit>("HE50"), find<PlainEdit>("HorasDiretas")},
        // Enter means nothing in the month fields: the focus stays.
        {find<PlainEdit>("HorasDiretas"), find<PlainEdit>("HorasDiretas")},
    };
    // Each step puts the focus on the source field directly, so one wrong hop fails only its own
    // row.
    for (const auto& [from, to] : steps) {
        from->setFocus(Qt::TabFocusReason);
        PressEnter();
        EXPECT_EQ(focus(), to) << from->objectName().toStdString();
    }

    // With the night panel shown its fields come first, and Enter stops there.
    f.SpeedButton2Click();
    find<MaskedTimeEdit>("HE50")->setFocus(Qt::TabFocusReason);
    PressEnter();
    // With Panel12 shown, HE50 leads to RD1, and Enter in RD1 goes nowhere.
    EXPECT_EQ(focus(), find<PlainEdit>("RD1"));
    PressEnter();
    EXPECT_EQ(focus(), find<PlainEdit>("RD1"));
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

// With an 08:48 jornada and two spans of 4:00 and 5:00, the day totals 09:00:00, so HE50 gets the
// 00:12:00 above the jornada.
TEST_F(EnterKey, TypesAndRecordsAWholeDayWithoutTheMouse)
{
    Type("084800");
    PressEnter();
    ASSERT_EQ(focus(), find<PlainEdit>("edtDia"));
    Type("05");
    PressEnter();
    for (const char* time : {"080000", "120000", "130000", "180000"}) {
        Type(time);
        PressEnter();
    }
    ASSERT_EQ(focus(), find<QPushButton>("BitBtn1"));
    PressEnter(); // "Calcula"
    ASSERT_EQ(focus(), find<QPushButton>("btnGravar"));
    EXPECT_EQ(find<MaskedTimeEdit>("HE50")->clockText(), "00:12:00");
    PressEnter(); // "Gravar"

    // Gravar writes the day into card row 5, the day typed above, in the same eleven columns that
    // the Calcula test expects empty.
    EXPECT_EQ(shownRow(5),
              (QStringList{"08:00:00", "12:00:00", "13:00:00", "18:00:00", "09:00:00", "00:00:00", "09:00:00",
                           "09:00:00", "00:12:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(find<PlainEdit>("HorasTotais")->text(), QStringLiteral("09:00:00"));
    // After recording, the day number advances and E1 is cleared, but the jornada keeps its value
    // for the next day.
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("06"));
    EXPECT_EQ(focus(), find<PlainEdit>("edtDia"));
    EXPECT_EQ(find<MaskedTimeEdit>("edtJornada")->clockText(), "08:48:00");
    EXPECT_EQ(find<MaskedTimeEdit>("E1")->clockText(), "00:00:00");
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    // The next day starts at once: the day number is selected, and Enter goes on.
    Type("06");
    PressEnter();
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("E1"));
}

} // namespace
