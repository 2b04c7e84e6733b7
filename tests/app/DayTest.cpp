/*
 * Drives the form's day commands through its widgets and checks the fields, focus and message
 * boxes they leave behind. Widgets are looked up by object name, so renaming one in the form
 * breaks these tests. Message and file dialogs are scripted with setNextAnswer before the action
 * that opens them, and MessageBox::shown() records every box that appeared, which lets a test
 * prove that no box was shown.
 */
#include "WindowFixture.h"

#include "FileDialogs.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

using DayCommands = WindowTest;

// The second span crosses midnight, so HT1 is 19:00 to 23:00 (4:00) plus 23:30 to 02:00 (2:30),
// which gives 06:30:00. Aus1 is the 00:20:00 between the 07:20:00 jornada and HS1's 07:00:00.
TEST_F(DayCommands, CalculaFillsTheDaySummaryAndMovesToGravar)
{
    setDay("07:20:00", "19:00:00", "23:00:00", "23:30:00", "02:00:00");
    click(find<QPushButton>("BitBtn1"));

    EXPECT_EQ(find<MaskedTimeEdit>("HT1")->clockText(), "06:30:00");
    EXPECT_EQ(find<MaskedTimeEdit>("HNT1")->clockText(), "04:00:00");
    EXPECT_EQ(find<PlainEdit>("HR1")->text(), QStringLiteral("01:00:00"));
    EXPECT_EQ(find<PlainEdit>("RD1")->text(), QStringLiteral("02:30:00"));
    EXPECT_EQ(find<MaskedTimeEdit>("HN1")->clockText(), "03:00:00");
    EXPECT_EQ(find<MaskedTimeEdit>("HS1")->clockText(), "07:00:00");
    EXPECT_EQ(find<MaskedTimeEdit>("Aus1")->clockText(), "00:20:00");
    EXPECT_EQ(find<MaskedTimeEdit>("HE50")->clockText(), "00:00:00");
    EXPECT_EQ(find<MaskedTimeEdit>("HE100")->clockText(), "00:00:00");
    EXPECT_EQ(focus(), find<QPushButton>("btnGravar"));
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    // The card waits for "Gravar".
    EXPECT_EQ(shownRow(1), QStringList(11, QString()));
}

TEST_F(DayCommands, CalculaAsksForTheJornadaAndWritesNothing)
{
    setDay("", "08:00:00", "12:00:00", "00:00:00", "00:00:00");
    // A nonzero value in HT1 proves that the calculation stops before writing any result when the
    // jornada is blank.
    find<MaskedTimeEdit>("HT1")->setClockText("01:02:03");
    find<MaskedTimeEdit>("E1")->setFocus();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    click(find<QPushButton>("BitBtn1"));

    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Information);
    EXPECT_EQ(MessageBox::shown()[0].text,
              QStringLiteral("Digite a Jornada Diária para cálculo das horas extras e ausências!"));
    // Focus goes to the empty jornada and the Panel1 notice is shown, so the user can type it at
    // once.
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("edtJornada"));
    EXPECT_TRUE(find<QFrame>("Panel1")->isVisible());
    EXPECT_EQ(find<MaskedTimeEdit>("HT1")->clockText(), "01:02:03");
}

// What the calculation wrote before it stopped stays written; the error box tells why.
TEST_F(DayCommands, CalculaErrorsLeaveWhatWasWrittenAndKeepTheFocus)
{
    // Each case fails at a different step. A blank S1 fails an integer conversion before HT1 is
    // written, so HT1 keeps 09:09:09. A truncated jornada fails a time conversion after HT1 got
    // 04:00:00 (08:00 to 12:00).
    struct Case {
        const char* jornada;
        const char* s1;
        const char* message;
        const char* ht1;
    } cases[] = {
        {"08:00:00", "", "'  ' is not a valid integer value.", "09:09:09"},
        {"08:00:", "12:00:00", "'08:00:  ' is not a valid time.", "04:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MessageBox::clearShown();
        setDay(c.jornada, "08:00:00", c.s1, "00:00:00", "00:00:00");
        // The same value in four result fields shows which of them the calculation reached before
        // it stopped.
        for (MaskedTimeEdit* field : {find<MaskedTimeEdit>("HT1"), find<MaskedTimeEdit>("Aus1"),
                                      find<MaskedTimeEdit>("HE50"), find<MaskedTimeEdit>("HE100")})
            field->setClockText("09:09:09");
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(find<QPushButton>("BitBtn1"));

        EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_EQ(MessageBox::shown().value(0).kind, MessageBox::Kind::Error);
        EXPECT_EQ(find<MaskedTimeEdit>("HT1")->clockText(), c.ht1) << c.message;
        EXPECT_EQ(find<MaskedTimeEdit>("Aus1")->clockText(), "09:09:09");
        EXPECT_EQ(find<MaskedTimeEdit>("HE50")->clockText(), "09:09:09");
        // After an error the focus stays on the button, whereas a successful run moves it to
        // btnGravar.
        EXPECT_EQ(focus(), find<QPushButton>("BitBtn1"));
    }
}

TEST_F(DayCommands, RefusedExitOfAMaskedFieldIsShownOnceTheFocusHasSettled)
{
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Emitting the signal directly stands in for a refused exit. The box must not appear until
    // settle() lets the deferred handling run, and its text gains a final period.
    emit find<MaskedTimeEdit>("E1")->rejectedExit(
        QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    settle();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Error);
    EXPECT_EQ(MessageBox::shown()[0].text, QStringLiteral("Invalid input value.  Use escape key to abandon changes."));
}

TEST_F(DayCommands, LimparZeroesEveryTimeFieldAndNothingElse)
{
    setDay("", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
    find<PlainEdit>("edtDia")->setText(QStringLiteral("05"));
    find<PlainEdit>("HR1")->setText(QStringLiteral("1:00"));
    find<MaskedTimeEdit>("HE100")->setClockText("7:30:00");

    // edtDia and HR1 get nonblank values so the test can show that Limpar leaves them alone.
    click(find<QPushButton>("BitBtn2"));

    for (MaskedTimeEdit* field : form->findChildren<MaskedTimeEdit*>())
        EXPECT_EQ(field->clockText(), "00:00:00") << field->objectName().toStdString();
    // The count ties the loop above to the form: adding or removing a masked field changes what
    // Limpar must zero.
    EXPECT_EQ(form->findChildren<MaskedTimeEdit*>().size(), 12);
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("05"));
    EXPECT_EQ(find<PlainEdit>("HR1")->text(), QStringLiteral("1:00"));
    EXPECT_EQ(find<PlainEdit>("HorasDiretas")->text(), QStringLiteral("00:00:00"));
}

TEST_F(DayCommands, NightPanelOpensWithQuestionMarkAndClosesWithX)
{
    // SpeedButton2 opens Panel12 and SpeedButton1 closes it.
    click(find<QToolButton>("SpeedButton2"));
    EXPECT_TRUE(find<QFrame>("Panel12")->isVisible());
    // A speed button never takes the focus: the jornada keeps it, and the notice with it.
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("edtJornada"));
    EXPECT_TRUE(find<QFrame>("Panel1")->isVisible());
    click(find<QToolButton>("SpeedButton1"));
    EXPECT_FALSE(find<QFrame>("Panel12")->isVisible());
}

TEST_F(DayCommands, JornadaHintAppearsWithTheFirstMouseMove)
{
    // The hint is set lazily, so it must be empty before any mouse movement.
    EXPECT_TRUE(find<MaskedTimeEdit>("edtJornada")->toolTip().isEmpty());
    QTest::mouseMove(find<MaskedTimeEdit>("edtJornada"), QPoint(5, 5));
    EXPECT_EQ(find<MaskedTimeEdit>("edtJornada")->toolTip(),
              QStringLiteral("Usar 00:00:01 para H.Extra 100%\n"
                             "Usar 00:00:05 para H.Extra 50%\n"
                             "07:20 - Trabalho aos Sábados integral\n"
                             "08:00 - Trabalha 4 Horas aos Sábados \n"
                             "08:48 - Não trabalha aos Sábados"));
}

TEST_F(DayCommands, SobreShowsTheAboutTextOnThreeLines)
{
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<QAction>("Sobre1")->trigger();
    // The list holds exactly one box, so any further box raised by the action also fails the
    // comparison.
    const QList<MessageBox::Shown> expected = {
        {MessageBox::Kind::Information, QStringLiteral("Quorrin - Belvarin"),
         QStringLiteral(
             "Sistema Desenvolvido por: Equipe Quorrin (Quorrin - Belvarin 2022 V3.00)\nEmail: "
             "contato@quorrin.com.br\nhttps://quorrin.com.br")}};
    EXPECT_EQ(MessageBox::shown(), expected);
}

TEST_F(DayCommands, ExportarExcelClicksTheExcelButtonAndSairCloses)
{
    QSignalSpy excel(find<QPushButton>("btnExcel"), &QPushButton::clicked);
    // The FileDialogs answer is queued before the trigger so the button's save dialog returns at
    // once.
    FileDialogs::setNextAnswer(QString()); // the export's dialog, cancelled
    // The menu action has no export logic of its own: it forwards to btnExcel, which the spy must
    // see clicked once.
    find<QAction>("ExportarExcal1")->trigger();
    EXPECT_EQ(excel.count(), 1);

    // Sair hides the form without asking for confirmation.
    find<QAction>("Sair1")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

} // namespace
