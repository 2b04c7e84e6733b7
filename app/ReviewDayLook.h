#pragma once

#include <QColor>
#include <QString>

namespace quorrin {
struct ReviewDay;
}

// How the window shows a day the clock's markings left for review, wherever it shows
// one: the AFD dialog's preview, the card, the list of days to review.
namespace quorrin::gui {

// A pale yellow that the highlighted row and the rest days' colours never are.
inline const QColor kReviewDayBackground(255, 236, 160);
// A pale green for a day justified (atestado, férias, abono…) or outside the employment,
// its reason in the row's tip.
inline const QColor kJustifiedDayBackground(214, 240, 214);

// "A revisar: 3 marcações, número ímpar\nMarcações: 07:58 12:00 13:01".
QString ReviewDayToolTip(const ReviewDay& day);

} // namespace quorrin::gui
