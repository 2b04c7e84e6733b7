#include "EnterKeyNavigator.h"

#include "MaskedTimeEdit.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {

bool IsEnter(const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enter && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The widget that really takes the focus when `widget` is given it.
QWidget* FocusTarget(QWidget* widget)
{
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

bool TakesTabFocus(QWidget* widget, QWidget* window)
{
    return widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
        widget->isVisibleTo(window) && widget->isEnabled();
}

} // namespace

EnterKeyNavigator::EnterKeyNavigator(QObject* parent) : QObject(parent) {}

void EnterKeyNavigator::installOn(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        widget->installEventFilter(this);
}

QWidget* EnterKeyNavigator::nextInTabChain(QWidget* from)
{
    QWidget* window = from->window();
    // The chain is a ring through every widget of the window, `from` included.
    for (QWidget* widget = from->nextInFocusChain(); widget && widget != from; widget = widget->nextInFocusChain())
        if (TakesTabFocus(widget, window) && FocusTarget(widget) != from)
            return widget;
    return nullptr;
}

bool EnterKeyNavigator::focusNext(QWidget* from)
{
    QWidget* next = nextInTabChain(from);
    if (!next)
        return false;
    next->setFocus(Qt::TabFocusReason);
    return true;
}

void EnterKeyNavigator::letButtonsTakeEnter(QWidget* window)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

bool EnterKeyNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !IsEnter(*static_cast<QKeyEvent*>(event)))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A check box moves on like a field; Space ticks it.
    if (!widget || qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget))
        return false;
    // Asked before the focus moves, so that the next widget sees no focus change at all.
    if (auto* field = qobject_cast<MaskedTimeEdit*>(widget); field && !field->checkLeave())
        return true;
    focusNext(widget);
    return true;
}
