/*
 * Draws a plain text edit's lines itself as two side-by-side columns instead of the editor's own
 * single column. columns() splits the document, columnsSize() measures the box the columns take
 * with the widget's font and document margin, and paintEvent() draws at the same offsets, so the
 * measured size and the drawing agree.
 */
#include "NoticeMemo.h"

#include <QPainter>
#include <QTextBlock>

#include <algorithm>

namespace {

constexpr int kColumnGap = 18;

// Pixel width of the longest line; 0 when there are no lines.
int Widest(const QFontMetrics& metrics, const QStringList& lines)
{
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

NoticeMemo::NoticeMemo(QWidget* parent) : QPlainTextEdit(parent) {}

std::pair<QStringList, QStringList> NoticeMemo::columns() const
{
    QStringList first;
    QStringList second;
    bool split = false;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Only the first empty line that follows some text splits: "a", "", "b", "", "c" gives
        // {"a"} and {"b", "", "c"}, and leading empty lines stay in the first column.
        if (!split && block.text().isEmpty() && !first.isEmpty()) {
            split = true;
            continue;
        }
        (split ? second : first) << block.text();
    }
    return {first, second};
}

QSize NoticeMemo::columnsSize() const
{
    const QFontMetrics metrics(font());
    const auto [first, second] = columns();
    const int margin = static_cast<int>(document()->documentMargin());
    // The gap counts only when a second column exists: widths 100 and 80 give 198, plus the two
    // margins.
    const int width = Widest(metrics, first) + (second.isEmpty() ? 0 : kColumnGap + Widest(metrics, second));
    const auto lines = static_cast<int>(std::max(first.size(), second.size()));
    return {width + 2 * margin, lines * metrics.lineSpacing() + 2 * margin};
}

void NoticeMemo::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // The whole viewport is filled first, since the base class's painting is never called.
    painter.fillRect(viewport()->rect(), palette().brush(QPalette::Base));
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QFontMetrics metrics(font());
    const int margin = static_cast<int>(document()->documentMargin());
    const auto [first, second] = columns();
    int left = margin;
    for (const QStringList& column : {first, second}) {
        int baseline = margin + metrics.ascent();
        for (const QString& line : column) {
            painter.drawText(left, baseline, line);
            baseline += metrics.lineSpacing();
        }
        left += Widest(metrics, column) + kColumnGap;
    }
}
