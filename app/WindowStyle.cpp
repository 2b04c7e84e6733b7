#include "WindowStyle.h"

#include <QStyleFactory>

namespace {
constexpr int kHintPause = 500;
}

WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return kHintPause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
