#include "ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace quorrin::gui {

namespace {

QPixmap Blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap SumPicture()
{
    QPixmap pixmap = Blank(16);
    QPainter painter(&pixmap);
    // A sigma: the sum of the card's days.
    painter.setPen(QPen(QColor(0, 0, 128), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath sigma;
    sigma.moveTo(12, 3);
    sigma.lineTo(4, 3);
    sigma.lineTo(9, 8);
    sigma.lineTo(4, 13);
    sigma.lineTo(12, 13);
    painter.drawPath(sigma);
    return pixmap;
}

QPixmap SpreadsheetPicture()
{
    QPixmap pixmap = Blank(16);
    QPainter painter(&pixmap);
    // A green sheet with its grid.
    painter.fillRect(1, 1, 14, 14, QColor(255, 255, 255));
    painter.setPen(QColor(0, 128, 0));
    painter.drawRect(1, 1, 13, 13);
    for (int x = 5; x < 14; x += 4)
        painter.drawLine(x, 1, x, 14);
    for (int y = 5; y < 14; y += 3)
        painter.drawLine(1, y, 14, y);
    painter.fillRect(2, 2, 12, 3, QColor(0, 128, 0));
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap = Blank(size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal unit = size / 16.0;
        painter.scale(unit, unit);
        painter.setPen(QPen(QColor(0, 0, 128), 1.2));
        painter.setBrush(QColor(255, 251, 240));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.setPen(QPen(QColor(0, 0, 0), 1.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 8), QPointF(8, 4));
        painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quorrin::gui
