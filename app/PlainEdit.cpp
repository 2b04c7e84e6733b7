#include "PlainEdit.h"

#include <QFocusEvent>

namespace {

// The focus really moved inside the window, as opposed to the window losing or
// regaining it around a menu or a message box.
bool MovedInsideWindow(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

PlainEdit::PlainEdit(QWidget* parent) : QLineEdit(parent) {}

void PlainEdit::setProgramText(const QString& text)
{
    if (text != QLineEdit::text())
        setText(text);
}

void PlainEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Reached by the keyboard or by a command, the whole text is selected so that
    // typing replaces it; a click only places the caret.
    if (MovedInsideWindow(event->reason()) && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void PlainEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (MovedInsideWindow(event->reason()))
        emit exited();
}
