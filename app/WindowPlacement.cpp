/*
 * Clamps a preferred window position into the available area, each axis on its own.
 */
#include "WindowPlacement.h"

#include <algorithm>

QPoint PlaceInside(QSize frame, QRect available, QPoint preferred)
{
    const auto axis = [](int wanted, int start, int length, int size) {
        // max comes last, so a frame larger than the area starts at the area's edge.
        return std::max(start, std::min(wanted, start + length - size));
    };
    return {axis(preferred.x(), available.left(), available.width(), frame.width()),
            axis(preferred.y(), available.top(), available.height(), frame.height())};
}
