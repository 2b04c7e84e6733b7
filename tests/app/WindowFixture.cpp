/*
 * Drives the test window through real input events: SetUp builds and activates a fresh form before
 * each test, and TearDown destroys it and wipes both the record of shown message boxes and any
 * queued answer, so nothing carries into the next test. The click helpers aim at the centre of a
 * grid cell in viewport coordinates, and the reading helpers turn grid coordinates, where row 0
 * and column 0 are the headers, into model indices.
 */
#include "WindowFixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

void WindowTest::SetUp()
{
    MessageBox::clearShown();
    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    // Keyboard and focus checks need the window active; if it never becomes active, the test stops
    // here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::TearDown()
{
    form.reset();
    // An answer that a test queued but never used would otherwise answer the next test's first
    // box.
    MessageBox::setNextAnswer(QMessageBox::NoButton);
    MessageBox::clearShown();
}

void WindowTest::setDay(const char* jornada, const char* e1, const char* s1, const char* e1a, const char* s1a)
{
    find<MaskedTimeEdit>("edtJornada")->setClockText(jornada);
    find<MaskedTimeEdit>("E1")->setClockText(e1);
    find<MaskedTimeEdit>("S1")->setClockText(s1);
    find<MaskedTimeEdit>("E1a")->setClockText(e1a);
    find<MaskedTimeEdit>("S1a")->setClockText(s1a);
}

void WindowTest::click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void WindowTest::clickCell(CardGrid* grid, int column, int row, Qt::MouseButton button)
{
    const QPoint at = grid->cellRect(column, row).center();
    QTest::mouseClick(grid->viewport(), button, {}, at);
    // QTest::mouseClick sends only a press and a release, so the context menu event is built by
    // hand at the same point.
    if (button == Qt::RightButton) {
        // What the windowing system sends after a right click.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &menu);
    }
}

void WindowTest::doubleClickCell(CardGrid* grid, int column, int row)
{
    const QPoint at = grid->cellRect(column, row).center();
    // The single click comes first, so the grid gets a press and release on the cell before the
    // double click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

QString WindowTest::shownCell(const CardGrid* grid, int column, int row)
{
    const QAbstractItemModel* model = grid->model();
    if (row == 0)
        return model->headerData(column - 1, Qt::Horizontal).toString();
    if (column == 0)
        return model->headerData(row - 1, Qt::Vertical).toString();
    // Grid row r and column c sit at model index (r−1, c−1): cell column 3, row 5 reads model row
    // 4, column 2.
    return model->index(row - 1, column - 1).data().toString();
}

QStringList WindowTest::shownRow(int row) const
{
    QStringList cells;
    // Columns 1 to 11 skip the header column 0 and cover every day column of the time card grid.
    for (int column = 1; column <= 11; ++column)
        cells << shownCell(find<CardGrid>("StringGrid1"), column, row);
    return cells;
}

QWidget* WindowTest::focus() { return QApplication::focusWidget(); }

QStringList WindowTest::boxTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& box : MessageBox::shown())
        texts << box.text;
    return texts;
}

void WindowTest::settle() { QApplication::processEvents(); }
