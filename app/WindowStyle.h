#pragma once

#include <QProxyStyle>

// The classic look of the window (raised buttons, sunken edits, etched group boxes)
// with what the window adds to it: edits marked flat get a flat one-pixel frame
// instead of the sunken edge, and a hint shows after the pointer has rested half a
// second on a control.
class WindowStyle : public QProxyStyle {
    Q_OBJECT

public:
    WindowStyle();

    // Marks an edit for the flat frame.
    static void setFlatFrame(QWidget* edit);
    static bool hasFlatFrame(const QWidget* widget);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
