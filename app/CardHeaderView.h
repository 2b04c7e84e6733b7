#pragma once

#include <QHeaderView>

// The fixed heading row or label column of a string grid: button-face cells with a
// raised edge and a dark grid line, the text 2 pixels in from the left and top.
class CardHeaderView : public QHeaderView {
    Q_OBJECT

public:
    CardHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The header's height (heading row) or width (label column), grid line included.
    void setThickness(int pixels);
    QSize sizeHint() const override;

    // One fixed cell: `section` includes the one-pixel grid line on its right and bottom.
    static void paintFixedCell(QPainter* painter, const QRect& section, const QString& text, const QWidget* widget);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int thickness_ = 16;
};
