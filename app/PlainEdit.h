#pragma once

#include <QLineEdit>

// A plain edit of the window (the day number, the night times, the month totals, the
// salary). Like the masked time field it tells the window when the operator leaves it,
// and a program write of the text it already holds leaves it undisturbed.
class PlainEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit PlainEdit(QWidget* parent = nullptr);

    // What the program writes: nothing happens when the text is already there, so the
    // caret, the selection and the undo history stay as the operator left them.
    virtual void setProgramText(const QString& text);
    // What the program reads: the text as typed.
    virtual QString programText() const { return text(); }

signals:
    // The focus moved to another control of the window (not a deactivation of the
    // window, nor a menu or a message box opening over it).
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
