#pragma once

#include "CardGrid.h"
#include "FindControl.h"
#include "MaskedTimeEdit.h"
#include "MessageBox.h"
#include "PlainEdit.h"
#include "TForm1.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// What the window holds: the month's card and the day being typed beside it.
struct WindowContents {
    quorrin::MonthCard card;
    quorrin::DayEntry entry;

    bool operator==(const WindowContents&) const = default;
};

// A fresh window, shown and active, with the focus where the program puts it, and an
// empty record of message boxes.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The jornada and the two work periods, written as the program writes them.
    void setDay(const char* jornada, const char* e1, const char* s1, const char* e1a, const char* s1a);
    void click(QWidget* widget);
    // Left or right click on a day cell of a grid (column and row 1 or more).
    void clickCell(CardGrid* grid, int column, int row, Qt::MouseButton button = Qt::LeftButton);
    void doubleClickCell(CardGrid* grid, int column, int row);
    // A cell as the grid shows it.
    static QString shownCell(const CardGrid* grid, int column, int row);
    // The time card row as the grid shows it, columns 1 to 11.
    QStringList shownRow(int row) const;

    WindowContents contents() const { return {form->monthCard(), form->dayEntry()}; }

    // A control of the window by its object name.
    template <class Control>
    Control* find(const char* name) const
    {
        return FindControl<Control>(form.get(), name);
    }

    static QWidget* focus();
    static QStringList boxTexts();
    // Lets queued work (a box opened after a focus change) run.
    static void settle();

    std::unique_ptr<TForm1> form;
};
