#pragma once

#include <QProxyStyle>

// The classic look of the window (raised buttons, sunken edits, etched group boxes)
// with the hint timing the operator is used to: a hint shows after the pointer has
// rested half a second on a control.
class WindowStyle : public QProxyStyle {
    Q_OBJECT

public:
    WindowStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
