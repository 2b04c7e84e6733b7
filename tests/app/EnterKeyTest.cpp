#include "WindowFixture.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>

namespace {

using EnterKey = WindowTest;

const QString kIncomplete = QStringLiteral("Invalid input value.  Use escape key to abandon changes.");

void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

void Type(const char* keys) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys)); }

TEST_F(EnterKey, LeavesTheUntouchedJornadaForTheDayNumber)
{
    ASSERT_EQ(focus(), form->edtJornada);
    PressEnter();
    EXPECT_EQ(focus(), form->edtDia);
    EXPECT_FALSE(form->Panel1->isVisible());
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(form->edtJornada->clockText(), "  :  :  ");
}

TEST_F(EnterKey, RefusesAnIncompleteJornadaUntilEscape)
{
    Type("08");
    MessageBox::setNextAnswer(QMessageBox::Ok);
    PressEnter();
    settle();
    EXPECT_EQ(focus(), form->edtJornada);
    EXPECT_EQ(form->edtJornada->cursorPosition(), 3); // the minute tens
    EXPECT_TRUE(form->Panel1->isVisible());
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Error);
    EXPECT_EQ(MessageBox::shown()[0].caption, QStringLiteral("Quorrin - Belvarin"));
    EXPECT_EQ(MessageBox::shown()[0].text, kIncomplete);

    QTest::keyClick(form->edtJornada, Qt::Key_Escape);
    EXPECT_EQ(form->edtJornada->clockText(), "  :  :  ");
    PressEnter();
    settle();
    EXPECT_EQ(focus(), form->edtDia);
    EXPECT_EQ(MessageBox::shown().size(), 1);
}

TEST_F(EnterKey, MovesAlongTheDayAndItsSummary)
{
    TForm1& f = *form;
    const std::pair<QWidget*, QWidget*> steps[] = {
        {f.edtJornada, f.edtDia},
        {f.edtDia, f.E1},
        {f.E1, f.S1},
        {f.S1, f.E1a},
        {f.E1a, f.S1a},
        {f.S1a, f.BitBtn1},
        {f.HT1, f.HNT1},
        {f.HNT1, f.HN1},
        {f.HN1, f.HS1},
        {f.HS1, f.Aus1},
        {f.Aus1, f.HE100},
        {f.HE100, f.HE50},
        {f.HE50, f.HorasDiretas},
        // Enter means nothing in the month fields: the focus stays.
        {f.HorasDiretas, f.HorasDiretas},
    };
    for (const auto& [from, to] : steps) {
        from->setFocus(Qt::TabFocusReason);
        PressEnter();
        EXPECT_EQ(focus(), to) << from->objectName().toStdString();
    }

    // With the night panel shown its fields come first, and Enter stops there.
    f.SpeedButton2Click();
    f.HE50->setFocus(Qt::TabFocusReason);
    PressEnter();
    EXPECT_EQ(focus(), f.RD1);
    PressEnter();
    EXPECT_EQ(focus(), f.RD1);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

TEST_F(EnterKey, TypesAndRecordsAWholeDayWithoutTheMouse)
{
    Type("084800");
    PressEnter();
    ASSERT_EQ(focus(), form->edtDia);
    Type("05");
    PressEnter();
    for (const char* time : {"080000", "120000", "130000", "180000"}) {
        Type(time);
        PressEnter();
    }
    ASSERT_EQ(focus(), form->BitBtn1);
    PressEnter(); // "Calcula"
    ASSERT_EQ(focus(), form->btnGravar);
    EXPECT_EQ(form->HE50->clockText(), "00:12:00");
    PressEnter(); // "Gravar"

    EXPECT_EQ(shownRow(5),
              (QStringList{"08:00:00", "12:00:00", "13:00:00", "18:00:00", "09:00:00", "00:00:00", "09:00:00",
                           "09:00:00", "00:12:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(form->HorasTotais->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(form->edtDia->text(), QStringLiteral("06"));
    EXPECT_EQ(focus(), form->edtDia);
    EXPECT_EQ(form->edtJornada->clockText(), "08:48:00");
    EXPECT_EQ(form->E1->clockText(), "00:00:00");
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    // The next day starts at once: the day number is selected, and Enter goes on.
    Type("06");
    PressEnter();
    EXPECT_EQ(focus(), form->E1);
}

} // namespace
