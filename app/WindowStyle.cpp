#include "WindowStyle.h"

#include <QPainter>
#include <QPaintDevice>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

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
        if (element == PE_PanelLineEdit)
            painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        // Each side a band of one device pixel or more inside the field: at a fractional
        // scale (1.5) a field lies at half pixels, and a one-pixel line drawn on its edge
        // fell between pixels, so a side vanished. A band one device pixel wide always
        // covers the centre of one.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const qreal pixel = std::max<qreal>(1.0, std::floor(ratio)) / ratio;
        const QRectF r = QRectF(option->rect).adjusted(0, 0, -0.5 / ratio, -0.5 / ratio);
        const QColor black(0, 0, 0);
        painter->fillRect(QRectF(r.left(), r.top(), r.width(), pixel), black);
        painter->fillRect(QRectF(r.left(), r.bottom() - pixel, r.width(), pixel), black);
        painter->fillRect(QRectF(r.left(), r.top(), pixel, r.height()), black);
        painter->fillRect(QRectF(r.right() - pixel, r.top(), pixel, r.height()), black);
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
