/*
 * Drives the month window through the WindowTest fixture as an operator would. Days are typed and
 * recorded; the day grid is clicked, scrolled and opened with its pop-up menu; and the menu's
 * commands copy, zero or fill rows. Grid rows are addressed by day number, so row 5 holds day 05,
 * and shownRow and shownCell read back what the grids display. Every box a command raises is
 * answered ahead with MessageBox::setNextAnswer and checked afterwards through the MessageBox
 * record, so no test waits on a dialog. The last tests set a competência, which limits the days
 * that a month accepts.
 */
#include "FileDialogs.h"
#include "WindowFixture.h"

#include "exchange/CardExport.h"
#include "timecard/DailyCalculation.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Adds recordDay to the shared window fixture; the day number is written straight into edtDia and
// the times go through setDay.
class MonthCommands : public WindowTest {
protected:
    // A day typed and recorded as the operator does it: "Calcula", then "Gravar".
    void recordDay(const char* dia, const char* jornada, const char* e1, const char* s1, const char* e1a,
                   const char* s1a)
    {
        find<PlainEdit>("edtDia")->setText(QString::fromLatin1(dia));
        setDay(jornada, e1, s1, e1a, s1a);
        click(find<QPushButton>("BitBtn1"));
        click(find<QPushButton>("btnGravar"));
    }
};

TEST_F(MonthCommands, DayCycleRecordsTheRowSumsTheMonthAndGetsReadyForTheNextDay)
{
    recordDay("05", "08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");

    // Worked numbers: 08:00 to 12:00 is 4 h and 13:00 to 18:00 is 5 h, giving 09:00:00. Against an
    // 08:00:00 jornada that leaves 01:00:00 over, which shows both in the row and in edtHE50 and
    // HExtra.
    EXPECT_EQ(shownRow(5),
              (QStringList{"08:00:00", "12:00:00", "13:00:00", "18:00:00", "09:00:00", "00:00:00", "09:00:00",
                           "09:00:00", "01:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(find<PlainEdit>("HorasDiretas")->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(find<PlainEdit>("HorasNormais")->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(find<PlainEdit>("HorasTotais")->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(find<PlainEdit>("edtHE50")->text(), QStringLiteral("01:00:00"));
    EXPECT_EQ(find<PlainEdit>("HExtra")->text(), QStringLiteral("01:00:00"));
    EXPECT_EQ(find<PlainEdit>("Falta")->text(), QStringLiteral("00:00:00"));
    // The month totals also reached the values grid, which the row test alone would not show.
    EXPECT_EQ(shownCell(find<CardGrid>("StringGrid2"), 1, 1), QStringLiteral("Salário"));
    EXPECT_EQ(shownCell(find<CardGrid>("StringGrid2"), 3, 14), QStringLiteral("0,00"));

    // After recording, the time fields are reset to zeros, while the jornada is kept for the next
    // day.
    for (MaskedTimeEdit* field : {find<MaskedTimeEdit>("E1"), find<MaskedTimeEdit>("S1"), find<MaskedTimeEdit>("E1a"),
                                  find<MaskedTimeEdit>("S1a"), find<MaskedTimeEdit>("HT1"), find<MaskedTimeEdit>("HS1"),
                                  find<MaskedTimeEdit>("HE50")})
        EXPECT_EQ(field->clockText(), "00:00:00") << field->objectName().toStdString();
    EXPECT_EQ(find<MaskedTimeEdit>("edtJornada")->clockText(), "08:00:00");
    // The day number moves on by one and is selected, so typing replaces it directly.
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("06"));
    EXPECT_EQ(focus(), find<PlainEdit>("edtDia"));
    EXPECT_EQ(find<PlainEdit>("edtDia")->selectedText(), QStringLiteral("06"));
    // Recording does not select the recorded row.
    EXPECT_EQ(find<CardGrid>("StringGrid1")->currentRow(), 1);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

TEST_F(MonthCommands, DoubleClickOnADayLoadsItsTimesIntoTheDayFields)
{
    recordDay("07", "08:00:00", "07:30:00", "11:30:00", "12:30:00", "17:00:00");
    // Different times are typed first so that the load from the grid visibly overwrites them.
    setDay("08:00:00", "01:00:00", "02:00:00", "03:00:00", "04:00:00");

    // Any cell of the day's row will do; the row, not the column, picks the day.
    doubleClickCell(find<CardGrid>("StringGrid1"), 6, 7);
    EXPECT_EQ(find<CardGrid>("StringGrid1")->currentRow(), 7);
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("07"));
    EXPECT_EQ(find<MaskedTimeEdit>("E1")->clockText(), "07:30:00");
    EXPECT_EQ(find<MaskedTimeEdit>("S1")->clockText(), "11:30:00");
    EXPECT_EQ(find<MaskedTimeEdit>("E1a")->clockText(), "12:30:00");
    EXPECT_EQ(find<MaskedTimeEdit>("S1a")->clockText(), "17:00:00");
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("edtJornada"));

    // An empty day blanks the fields; a double click on the headings loads the current row.
    doubleClickCell(find<CardGrid>("StringGrid1"), 2, 9);
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("09"));
    EXPECT_EQ(find<MaskedTimeEdit>("E1")->clockText(), "  :  :  ");
    // The day number is changed by hand before the heading double click to show that the load
    // takes the grid's current row, 9, and not what edtDia says.
    find<PlainEdit>("edtDia")->setText(QStringLiteral("20"));
    QHeaderView* headings = find<CardGrid>("StringGrid1")->horizontalHeader();
    QTest::mouseDClick(headings->viewport(), Qt::LeftButton, {}, QPoint(headings->sectionPosition(2) + 5, 5));
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("09"));
}

TEST_F(MonthCommands, OnlyAClickOnADayCellMovesTheCurrentRow)
{
    CardGrid* grid = find<CardGrid>("StringGrid1");
    clickCell(grid, 4, 3);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(focus(), grid);

    QHeaderView* labels = grid->verticalHeader();
    // A click on a row label, on a column heading and near the viewport's right edge: none of the
    // three moves the current row from 3.
    QTest::mouseClick(labels->viewport(), Qt::LeftButton, {}, QPoint(5, labels->sectionPosition(9) + 5));
    QHeaderView* headings = grid->horizontalHeader();
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, QPoint(headings->sectionPosition(4) + 5, 5));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->viewport()->width() - 3, 30));
    EXPECT_EQ(grid->currentRow(), 3);

    // The right click makes its day current before the menu opens: the command acts on
    // the day the operator pointed at, not on the one highlighted before.
    find<MaskedTimeEdit>("edtJornada")->setClockText("08:48:00");
    clickCell(grid, 4, 10, Qt::RightButton);
    EXPECT_EQ(grid->currentRow(), 10);
    EXPECT_TRUE(find<QMenu>("PopupMenu1")->isVisible());
    find<QAction>("Falta1")->trigger();
    find<QMenu>("PopupMenu1")->hide();
    EXPECT_EQ(shownCell(grid, 11, 10), QStringLiteral("08:48:00"));
    EXPECT_EQ(shownCell(grid, 1, 10), QStringLiteral("00:00:00"));
    // Row 3, which was current before the right click, is untouched.
    EXPECT_EQ(shownRow(3), QStringList(11, QString()));
    EXPECT_EQ(find<PlainEdit>("Falta")->text(), QStringLiteral("08:48:00"));

    // Outside the day rows the right click leaves the current row to the menu.
    QTest::mouseClick(labels->viewport(), Qt::RightButton, {}, QPoint(5, labels->sectionPosition(20) + 5));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(grid->viewport()->width() - 3, 30));
    EXPECT_EQ(grid->currentRow(), 10);

    // Row keys while the grid has the focus.
    grid->setFocus();
    // From row 10, Down goes to 11, End to the last day row (31), Up to 30 and Home to day row 1.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 11);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->currentRow(), 31);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), 30);
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->currentRow(), 1);
}

// Stands for a masked field that refuses to be left: it takes the focus back at once.
class StubbornEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Takes the focus back only for a mouse reason, so the fixture's own setFocus calls still work
    // on it.
    void focusOutEvent(QFocusEvent* event) override
    {
        // The base handler runs first so that the line edit does its normal focus-out work before
        // reclaiming the focus.
        QLineEdit::focusOutEvent(event);
        if (event->reason() == Qt::MouseFocusReason)
            setFocus();
    }
};

TEST_F(MonthCommands, ClickThatDoesNotBringTheFocusLeavesTheCurrentRow)
{
    auto* stubborn = new StubbornEdit(form->centralWidget());
    stubborn->show();
    stubborn->setFocus();
    // The click does not bring the focus to the grid, so the grid's current row stays at 1.
    clickCell(find<CardGrid>("StringGrid1"), 3, 5);
    EXPECT_EQ(focus(), stubborn);
    EXPECT_EQ(find<CardGrid>("StringGrid1")->currentRow(), 1);
    // Nor does a right click open a menu that would act on the day highlighted before.
    clickCell(find<CardGrid>("StringGrid1"), 3, 5, Qt::RightButton);
    EXPECT_EQ(find<CardGrid>("StringGrid1")->currentRow(), 1);
    EXPECT_FALSE(find<QMenu>("PopupMenu1")->isVisible());
}

// The grid scrolls by whole rows: whatever key moved the current row, the top row
// shows entire and the current row is in sight.
TEST_F(MonthCommands, CardGridScrollsByWholeRows)
{
    CardGrid* grid = find<CardGrid>("StringGrid1");
    grid->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_PageUp, {}},
        {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_PageDown, {}},
        {Qt::Key_End, {}},
        {Qt::Key_Up, {}},
    };
    for (const auto& k : keys) {
        QTest::keyClick(grid, k.key, k.modifiers);
        settle();
        // The key name is used only to label failures.
        const std::string key = QKeySequence(k.key | k.modifiers).toString().toStdString();
        // The header offset must be a whole number of row pitches, each pitch being a row plus its
        // grid line; an offset of three pitches passes, while three pitches and a few pixels
        // fails.
        EXPECT_EQ(grid->verticalHeader()->offset() % (CardGrid::kRowHeight + CardGrid::kGridLine), 0) << key;
        const QRect row = grid->cellRect(1, grid->currentRow());
        EXPECT_TRUE(grid->viewport()->rect().contains(row)) << key << " row " << grid->currentRow();
    }
    // The last two keys, End and then Up, leave row 30 current.
    EXPECT_EQ(grid->currentRow(), 30);
}

// The keyboard's Menu key opens the day menu at the current row, not in a corner.
TEST_F(MonthCommands, MenuKeyOpensTheDayMenuAtTheCurrentRow)
{
    CardGrid* grid = find<CardGrid>("StringGrid1");
    clickCell(grid, 3, 20);
    // What the window sends the focused grid for the Menu key.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), grid->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(grid, &menuKey);
    ASSERT_TRUE(find<QMenu>("PopupMenu1")->isVisible());
    // The span of the current row from column 1 to 11; the menu's top-left corner must fall inside
    // it once mapped to global coordinates.
    const QRect row = grid->cellRect(1, 20).united(grid->cellRect(11, 20));
    EXPECT_TRUE(
        QRect(grid->viewport()->mapToGlobal(row.topLeft()), row.size()).contains(find<QMenu>("PopupMenu1")->pos()))
        << find<QMenu>("PopupMenu1")->pos().x() << "," << find<QMenu>("PopupMenu1")->pos().y();
    find<QMenu>("PopupMenu1")->hide();
}

TEST_F(MonthCommands, ShortcutChosenOnTheValuesSheetActsOnTheTimeCardRow)
{
    clickCell(find<CardGrid>("StringGrid1"), 2, 4);
    find<QTabWidget>("PageControl1")->setCurrentWidget(find<QWidget>("TabSheet2"));
    find<MaskedTimeEdit>("edtJornada")->setClockText("07:20:00");
    // The right click is on row 2 of the values grid, while the time card's current row is 4.
    clickCell(find<CardGrid>("StringGrid2"), 2, 2, Qt::RightButton);
    ASSERT_TRUE(find<QMenu>("PopupMenu1")->isVisible());
    find<QAction>("DRSDescansoRemunerado1")->trigger();
    find<QMenu>("PopupMenu1")->hide();

    // The rest-day command writes the jornada into columns 7 and 8 of day 4 and zeros into all the
    // others.
    EXPECT_EQ(shownRow(4),
              (QStringList{"00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "07:20:00",
                           "07:20:00", "00:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(find<PlainEdit>("HorasTotais")->text(), QStringLiteral("07:20:00"));
    // The values grid keeps its own current row; the right click did not move it.
    EXPECT_EQ(find<CardGrid>("StringGrid2")->currentRow(), 1);
}

TEST_F(MonthCommands, CopyAndZeroActOnTheCurrentRow)
{
    recordDay("02", "08:00:00", "08:00:00", "12:00:00", "00:00:00", "00:00:00");
    clickCell(find<CardGrid>("StringGrid1"), 1, 2);
    find<QAction>("Copiarparaodiaseguinte1")->trigger();
    // Day 2 holds 4 h (08:00 to 12:00), so the copy to day 3 makes 8 h in total.
    EXPECT_EQ(shownRow(3), shownRow(2));
    EXPECT_EQ(find<PlainEdit>("HorasDiretas")->text(), QStringLiteral("08:00:00"));

    find<QAction>("Copiarparaorestantedoms1")->trigger();
    // Copying to the rest of the month fills days 3 to 31, so days 2 to 31, 30 days of 4 h each,
    // give 120 h.
    EXPECT_EQ(shownRow(31), shownRow(2));
    EXPECT_EQ(find<PlainEdit>("HorasDiretas")->text(), QStringLiteral("120:00:00"));

    find<QAction>("ZerarDIA1")->trigger();
    EXPECT_EQ(shownRow(2), QStringList(11, QString()));
    // Zeroing day 2 takes its 4 h away: 120 − 4 = 116 h.
    EXPECT_EQ(find<PlainEdit>("HorasDiretas")->text(), QStringLiteral("116:00:00"));
}

TEST_F(MonthCommands, EmptyDayNumberIsRemindedWhenLeft)
{
    find<PlainEdit>("edtDia")->setFocus();
    find<PlainEdit>("edtDia")->clear();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Leaving the empty day number shows the reminder, but the focus still goes on to E1 and
    // edtDia is not filled in.
    find<MaskedTimeEdit>("E1")->setFocus();
    settle();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Digite o DIA!")});
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Information);
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("E1"));
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QString());

    // Leaving a day number that is there says nothing.
    MessageBox::clearShown();
    find<PlainEdit>("edtDia")->setText(QStringLiteral("03"));
    find<PlainEdit>("edtDia")->setFocus();
    find<MaskedTimeEdit>("S1")->setFocus();
    settle();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

TEST_F(MonthCommands, GravarRefusesADayOutsideTheMonth)
{
    struct Case {
        const char* dia;
        MessageBox::Kind kind;
        const char* message;
    } cases[] = {
        {"0", MessageBox::Kind::Information, "Dia inválido! Digite um dia de 1 a 31."},
        {"32", MessageBox::Kind::Information, "Dia inválido! Digite um dia de 1 a 31."},
        {"-1", MessageBox::Kind::Information, "Dia inválido! Digite um dia de 1 a 31."},
        {"", MessageBox::Kind::Error, "'' is not a valid integer value."},
        {"abc", MessageBox::Kind::Error, "'abc' is not a valid integer value."},
    };
    // The day is calculated once, and this card is the snapshot that every refused Gravar must
    // leave as it was.
    setDay("08:00:00", "08:00:00", "12:00:00", "00:00:00", "00:00:00");
    click(find<QPushButton>("BitBtn1"));
    const quorrin::CardDays card = form->monthCard().days;
    for (const Case& c : cases) {
        SCOPED_TRACE("dia \"" + std::string(c.dia) + "\"");
        MessageBox::clearShown();
        find<PlainEdit>("edtDia")->setText(QString::fromLatin1(c.dia));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(find<QPushButton>("btnGravar"));

        ASSERT_EQ(MessageBox::shown().size(), 1) << c.dia;
        EXPECT_EQ(MessageBox::shown()[0].kind, c.kind) << c.dia;
        EXPECT_EQ(MessageBox::shown()[0].text, QString::fromUtf8(c.message)) << c.dia;
        EXPECT_EQ(form->monthCard().days, card) << c.dia;
        EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QString::fromLatin1(c.dia));
        // A refusal leaves the day number and the typed times as they were, so the operator can
        // correct them.
        EXPECT_EQ(find<MaskedTimeEdit>("E1")->clockText(), "08:00:00");
    }
    // The refusal puts the focus on the day number; an error leaves it on "Gravar".
    EXPECT_EQ(focus(), find<QPushButton>("btnGravar"));
    find<PlainEdit>("edtDia")->setText(QStringLiteral("32"));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    click(find<QPushButton>("btnGravar"));
    EXPECT_EQ(focus(), find<PlainEdit>("edtDia"));
}

TEST_F(MonthCommands, AbsenceAndRestDayRefuseABlankJornada)
{
    // The fixture's jornada is blank here, so both commands refuse and write nothing into the
    // current row 1.
    for (QAction* command : {find<QAction>("Falta1"), find<QAction>("DRSDescansoRemunerado1")}) {
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        command->trigger();
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Jornada inválida!")});
        EXPECT_EQ(MessageBox::shown().value(0).kind, MessageBox::Kind::Information);
        EXPECT_EQ(shownRow(1), QStringList(11, QString()));
    }
    EXPECT_EQ(shownCell(find<CardGrid>("StringGrid2"), 1, 1), QString()); // no month totals ran
}

TEST_F(MonthCommands, SalaryIsReformattedWhenLeftAndAWrongOneStopsTheTotals)
{
    find<PlainEdit>("edtSalario")->setText(QStringLiteral("1234,567"));
    find<QTabWidget>("PageControl1")->setCurrentWidget(find<QWidget>("TabSheet2"));
    find<PlainEdit>("edtSalario")->setFocus();
    find<CardGrid>("StringGrid2")->setFocus();
    settle();
    // Leaving the salary rounds it to two decimals with a comma: 1234,567 becomes 1234,57.
    EXPECT_EQ(find<PlainEdit>("edtSalario")->text(), QStringLiteral("1234,57"));
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    find<PlainEdit>("edtSalario")->setText(QStringLiteral("abc"));
    find<PlainEdit>("edtSalario")->setFocus();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<CardGrid>("StringGrid2")->setFocus();
    settle();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("'abc' is not a valid floating point value.")});
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Error);
    // A wrong salary stays as it was typed, so the error can be corrected in place.
    EXPECT_EQ(find<PlainEdit>("edtSalario")->text(), QStringLiteral("abc"));

    MessageBox::clearShown();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // The totals read the salary again and stop on the same error, leaving both the values grid
    // and the hour totals empty.
    click(find<QPushButton>("btnSoma"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("'abc' is not a valid floating point value.")});
    EXPECT_EQ(shownCell(find<CardGrid>("StringGrid2"), 1, 1), QString());
    EXPECT_EQ(find<PlainEdit>("HorasDiretas")->text(), QStringLiteral("00:00:00"));
}

} // namespace

// With the page's competência known, "Gravar" and the pop-up shortcuts refuse a day the
// month does not have, in the informational box, writing nothing; without one, day 31
// is a day as it always was.
TEST_F(MonthCommands, ADayTheCompetenciaHasNotIsRefused)
{
    // June 2026 has 30 days, so day 31 is outside this competência.
    find<PlainEdit>("edtCompetencia")->setText(QStringLiteral("06/2026"));
    recordDay("30", "08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
    ASSERT_TRUE(MessageBox::shown().isEmpty());
    // After day 30 is recorded, the day number still advances to 31, the day this month refuses.
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("31"));
    const auto shownDays = [this] {
        QList<QStringList> days;
        for (int day = 1; day <= 31; ++day)
            days.append(shownRow(day));
        return days;
    };
    const QList<QStringList> before = shownDays();

    setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
    click(find<QPushButton>("BitBtn1"));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    click(find<QPushButton>("btnGravar"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Junho de 2026 tem 30 dias.")});
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Information);
    EXPECT_EQ(shownDays(), before);
    // Only day 30 counts: 09:00:00.
    EXPECT_EQ(find<PlainEdit>("HorasDiretas")->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("31"));
    EXPECT_EQ(focus(), find<PlainEdit>("edtDia"));

    // The shortcuts on row 31, reached from the keyboard.
    find<MaskedTimeEdit>("edtJornada")->setClockText("08:48:00");
    CardGrid* grid = find<CardGrid>("StringGrid1");
    clickCell(grid, 1, 1);
    // Thirty Down presses from row 1 reach row 31.
    for (int day = 1; day < 31; ++day)
        QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(grid->currentRow(), 31);
    // Every shortcut acting on row 31 is refused with the same message, and the copy commands are
    // refused too, so no day changes.
    for (const char* shortcut : {"Falta1", "DRSDescansoRemunerado1", "Copiarparaodiaseguinte1", "Copiarparaorestantedoms1"}) {
        SCOPED_TRACE(shortcut);
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        find<QAction>(shortcut)->trigger();
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Junho de 2026 tem 30 dias.")});
        EXPECT_EQ(shownDays(), before);
    }
    // Copied from the last day of June, nothing goes into day 31.
    MessageBox::clearShown();
    QTest::keyClick(grid, Qt::Key_Up);
    ASSERT_EQ(grid->currentRow(), 30);
    // Copying from day 30 would write into day 31, so it writes nothing and shows no box.
    find<QAction>("Copiarparaodiaseguinte1")->trigger();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(shownDays(), before);

    // Without a competência, day 31 is recorded.
    find<PlainEdit>("edtCompetencia")->clear();
    find<PlainEdit>("edtDia")->setText(QStringLiteral("31"));
    setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
    click(find<QPushButton>("BitBtn1"));
    click(find<QPushButton>("btnGravar"));
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(shownRow(31), shownRow(30));
    // With no competência, day 31 counts: two days of 9 h each make 18 h.
    EXPECT_EQ(find<PlainEdit>("HorasDiretas")->text(), QStringLiteral("18:00:00"));

}

// A card of June read with day 31 filled keeps the row as the file holds it, out of the
// totals, and the operator is told.
TEST_F(MonthCommands, ACardReadWithADayItsMonthHasNotKeepsItOutOfTheTotals)
{
    quorrin::MonthCard june;
    quorrin::DayEntry entry;
    entry.dayNumber = "30";
    entry.fields.jornada.set("08:00:00");
    entry.fields.entry1.set("08:00:00");
    entry.fields.exit1.set("12:00:00");
    entry.fields.entry2.set("13:00:00");
    entry.fields.exit2.set("18:00:00");
    // The day is calculated at the model level before it is recorded, just as "Calcula" precedes
    // "Gravar" in the window.
    ASSERT_EQ(quorrin::CalculateDay(entry.fields), quorrin::DayResult::Calculated);
    ASSERT_EQ(quorrin::RecordDay(june, entry), quorrin::RecordResult::Recorded);
    // Day 31 gets a copy of day 30; the competência is set only after this copy.
    quorrin::CopyToNextDay(june, 30);
    june.folha.competencia = "06/2026";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("junho.xlsx"));
    // The card is written to a file in a temporary folder, which FileDialogs::setNextAnswer then
    // supplies to the import command.
    quorrin::ExportCard(june, path.toStdString());

    FileDialogs::setNextAnswer(path);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<QAction>("Importardados2")->trigger();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral(
                              "O dia 31 está preenchido, mas Junho de 2026 tem 30 dias: fica fora dos totais.")});
    EXPECT_EQ(shownRow(31), shownRow(30));
    // The imported day 31 is displayed but left out, so the total is day 30's 9 h alone.
    EXPECT_EQ(find<PlainEdit>("HorasDiretas")->text(), QStringLiteral("09:00:00"));
}
