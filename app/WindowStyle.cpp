#include "WindowStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace {
constexpr int kHintPause = 500;
constexpr char kFlatFrame[] = "quorrinFlatFrame";
} // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void WindowStyle::setFlatFrame(QWidget* edit) { edit->setProperty(kFlatFrame, true); }

bool WindowStyle::hasFlatFrame(const QWidget* widget) { return widget && widget->property(kFlatFrame).toBool(); }

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_DefaultFrameWidth && hasFlatFrame(widget))
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if ((element == PE_PanelLineEdit || element == PE_FrameLineEdit) && hasFlatFrame(widget)) {
        const QRect frame = option->rect.adjusted(0, 0, -1, -1);
        if (element == PE_PanelLineEdit)
            painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        painter->save();
        painter->setPen(QColor(0, 0, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return kHintPause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
