#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of `frame` size opens: at `preferred` when it fits there wholly
// inside the screen's `available` area, else moved the least that makes it fit (to the
// area's top left corner when it is larger than the area).
QPoint PlaceInside(QSize frame, QRect available, QPoint preferred);
