#pragma once

#include <QObject>

#include <initializer_list>

class QWidget;

// The Enter key of the day fields: Enter (Return or the keypad's Enter) is swallowed
// and the focus moves on to the next widget of the window's tab chain that can take
// it, wrapping after the last, so that a day is typed without the mouse. Every other
// key passes unchanged. A masked time field that may not be left keeps the focus.
//
// A push button is never moved from: it takes Enter as a click of itself. In a main
// window a QPushButton does that only with autoDefault set, which
// letButtonsTakeEnter() sets on every push button of the window. The window calls,
// once its widgets exist and its tab order is set:
//
//     EnterKeyNavigator::letButtonsTakeEnter(this);
//     auto* enter = new EnterKeyNavigator(this);
//     enter->installOn({edtJornada, edtDia, E1, S1, E1a, S1a, HT1, HNT1, HN1, HS1, Aus1,
//                   HE100, HE50, BitBtn1});
class EnterKeyNavigator : public QObject {
    Q_OBJECT

public:
    explicit EnterKeyNavigator(QObject* parent = nullptr);

    // Makes Enter move on from each of these widgets.
    void installOn(std::initializer_list<QWidget*> widgets);

    // The widget after `from` in its window's tab chain that can take the focus: it and
    // every container around it visible and enabled, with a Tab-key focus policy.
    // Null when no other widget qualifies.
    static QWidget* nextInTabChain(QWidget* from);
    // Moves the focus on from `from` as Enter does; false when it stays.
    static bool focusNext(QWidget* from);
    // Lets every push button of `window` take Enter as a click of itself.
    static void letButtonsTakeEnter(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
