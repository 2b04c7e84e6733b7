#include "ReviewDayLook.h"

#include "CoreText.h"

#include "timecard/ReviewDay.h"

namespace quorrin::gui {

// Puts the day's reason and markings on two lines, each converted from the core's text.
QString ReviewDayToolTip(const ReviewDay& day)
{
    return QStringLiteral("A revisar: %1\nMarcações: %2").arg(FromCore(day.reason), FromCore(day.markings));
}

} // namespace quorrin::gui
