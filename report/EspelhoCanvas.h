#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

class QPaintDevice;

// The espelho's canvas: paints in millimetres, and fits a text to its cell by shrinking
// it, then cutting it short.
namespace quorrin::report {

// The canvas's measures, in millimetres and points.
constexpr double kPadding = 1;
constexpr double kThinRule = 0.1;
constexpr double kHeavyRule = 0.3;
// The day rows' text; a cell that cannot hold a text shrinks it down to the smallest size
// that still reads on paper, then cuts it short.
constexpr double kSmallestPoints = 6.5;
// A name or a value of a form's box goes no smaller before it is cut short.
constexpr double kSmallestName = 8;

inline const QColor kInk(0, 0, 0);
inline const QColor kCaption(0x50, 0x50, 0x50);

inline QString Q(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A font's measures on a device, and the widths of the texts drawn in it. The same few
// texts ("00:00:00", "seg") fill most cells of a page and of every page after it, so
// each is measured once.
struct FontMeasures {
    FontMeasures(const QFont& font, const QPaintDevice* device)
        : metrics(font, const_cast<QPaintDevice*>(device)),
          ascent(metrics.ascent()),
          descent(metrics.descent())
    {
    }

    double advance(const QString& text) const
    {
        auto known = widths.constFind(text);
        if (known == widths.constEnd())
            known = widths.insert(text, metrics.horizontalAdvance(text));
        return *known;
    }

    QFontMetricsF metrics;
    double ascent;
    double descent;
    mutable QHash<QString, double> widths;
};

// By the device's resolution, the font's family, size and weight; one table a drawing
// thread.
const FontMeasures& MeasuresOf(const QFont& font, const QPaintDevice* device);

// Paints in millimetres from the paint rectangle's top-left corner; the painter itself
// works in the device's pixels, so the typeface is sized in true points.
class EspelhoCanvas {
public:
    EspelhoCanvas(QPainter& painter, double pixelsPerMm, QString family)
        : painter_(painter),
          k_(pixelsPerMm),
          family_(std::move(family))
    {
    }

    QFont font(double points, bool bold = false) const
    {
        QFont font(family_);
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setKerning(true);
        return font;
    }

    void text(const QRectF& cell, const QString& text, const QFont& font, int align, const QColor& color = kInk,
              double smallest = kSmallestPoints)
    {
        if (text.isEmpty())
            return;
        const QRectF inside = px(cell.adjusted(kPadding, 0, -kPadding, 0));
        QFont used = font;
        QString shown = text;
        double width = measures(used).advance(text);
        if (width > inside.width()) {
            used = fitting(font, {text}, cell.width(), smallest);
            width = measures(used).advance(text);
            if (width > inside.width()) {
                shown = measures(used).metrics.elidedText(text, Qt::ElideRight, inside.width());
                width = measures(used).advance(shown);
            }
        }
        // Placed by hand on its baseline: a laid-out text costs the page several times
        // as much, and a company's month draws hundreds of pages.
        const FontMeasures& m = measures(used);
        double x = inside.left();
        if (align & Qt::AlignHCenter)
            x = inside.center().x() - width / 2;
        else if (align & Qt::AlignRight)
            x = inside.right() - width;
        const double y =
            (align & Qt::AlignTop) ? inside.top() + m.ascent : inside.center().y() + (m.ascent - m.descent) / 2;
        painter_.setFont(used);
        painter_.setPen(color);
        painter_.drawText(QPointF(x, y), shown);
    }

    // The font at its size, or smaller down to `smallest`, so that every one of the
    // texts fits a cell of the width.
    QFont fitting(QFont font, const QStringList& texts, double cellWidth, double smallest = kSmallestPoints) const
    {
        const double room = (cellWidth - 2 * kPadding) * k_;
        const auto widest = [&] {
            const FontMeasures& m = measures(font);
            double advance = 0;
            for (const QString& text : texts)
                advance = std::max(advance, m.advance(text));
            return advance;
        };
        while (widest() > room && font.pointSizeF() > smallest)
            font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.25));
        return font;
    }

    // A text's width in millimetres.
    double textWidth(const QString& text, const QFont& font) const { return measures(font).advance(text) / k_; }

    void fill(const QRectF& cell, const QColor& color) { painter_.fillRect(px(cell), color); }

    void line(double x1, double y1, double x2, double y2, double width, const QColor& color = kInk)
    {
        painter_.setPen(QPen(color, width * k_, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(QPointF(x1 * k_, y1 * k_), QPointF(x2 * k_, y2 * k_));
    }

    void frame(const QRectF& cell, double width)
    {
        painter_.setPen(QPen(kInk, width * k_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(px(cell));
    }

    // Texts side by side from the cell's left, a space between them, each struck through
    // or not, at one size that fits them all or the smallest; those past the cell's
    // end give way to an ellipsis.
    void runs(const QRectF& cell, const std::vector<std::pair<QString, bool>>& texts, const QFont& base,
              double smallest)
    {
        if (texts.empty())
            return;
        QString joined;
        for (const auto& [text, struck] : texts)
            joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + text;
        QFont font = fitting(base, {joined}, cell.width(), smallest);
        const QFontMetricsF metrics(font, painter_.device());
        const double right = (cell.right() - kPadding) * k_;
        const double space = metrics.horizontalAdvance(QLatin1Char(' '));
        const QString ellipsis(QChar(0x2026));
        double x = (cell.x() + kPadding) * k_;
        painter_.setPen(kInk);
        for (const auto& [text, struck] : texts) {
            const double advance = metrics.horizontalAdvance(text);
            if (x + advance > right) {
                if (x + metrics.horizontalAdvance(ellipsis) <= right) {
                    font.setStrikeOut(false);
                    painter_.setFont(font);
                    painter_.drawText(QRectF(x, cell.y() * k_, right - x, cell.height() * k_),
                                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ellipsis);
                }
                return;
            }
            font.setStrikeOut(struck);
            painter_.setFont(font);
            painter_.drawText(QRectF(x, cell.y() * k_, advance + space, cell.height() * k_),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            x += advance + space;
        }
    }

    // A box of a form: its caption small at the top, the value below it.
    void field(const QRectF& cell, const QString& caption, const QString& value, int align = Qt::AlignLeft,
               bool bold = false)
    {
        frame(cell, kThinRule);
        text(QRectF(cell.x(), cell.y() + 0.5, cell.width(), 3), caption, font(6.5), Qt::AlignLeft | Qt::AlignTop,
             kCaption);
        text(valueArea(cell), value, font(10, bold), align | Qt::AlignVCenter, kInk, kSmallestName);
    }

    // The same for a value made of parts ("Seg a Sex 08:00-12:00; Sáb folga; Dom DSR"):
    // one that does not fit on a line at the smallest name size goes on two, broken
    // between its parts, rather than be cut short.
    void fieldOfParts(const QRectF& cell, const QString& caption, const QStringList& parts)
    {
        const QString whole = parts.join(QStringLiteral("; "));
        if (parts.size() < 2 || fits(font(kSmallestName), whole, cell.width())) {
            field(cell, caption, whole);
            return;
        }
        frame(cell, kThinRule);
        text(QRectF(cell.x(), cell.y() + 0.5, cell.width(), 3), caption, font(6.5), Qt::AlignLeft | Qt::AlignTop,
             kCaption);
        // The first line takes parts while the two lines grow more even.
        qsizetype split = 1;
        const auto width = [&](qsizetype from, qsizetype to) {
            return measures(font(kSmallestName)).advance(parts.mid(from, to - from).join(QStringLiteral("; ")));
        };
        while (split + 1 < parts.size() && width(0, split + 1) <= width(split + 1, parts.size()))
            ++split;
        const QStringList lines = {parts.mid(0, split).join(QStringLiteral("; ")) + QLatin1Char(';'),
                                   parts.mid(split).join(QStringLiteral("; "))};
        const QFont small = fitting(font(kSmallestName), lines, cell.width());
        const QRectF area = valueArea(cell);
        for (int line = 0; line < 2; ++line)
            text(QRectF(area.x(), area.y() + line * area.height() / 2, area.width(), area.height() / 2), lines[line],
                 small, Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    // By size and weight: the canvas draws one family on one device, and a page asks for
    // a font's measures at every cell.
    const FontMeasures& measures(const QFont& font) const
    {
        const double points = font.pointSizeF();
        const bool bold = font.bold();
        for (const Measured& known : measured_)
            if (known.points == points && known.bold == bold)
                return *known.measures;
        const FontMeasures& found = MeasuresOf(font, painter_.device());
        measured_.push_back({points, bold, &found});
        return found;
    }

    static QRectF valueArea(const QRectF& cell)
    {
        return {cell.x(), cell.y() + 3.2, cell.width(), cell.height() - 3.6};
    }

    bool fits(const QFont& font, const QString& text, double cellWidth) const
    {
        return measures(font).advance(text) <= (cellWidth - 2 * kPadding) * k_;
    }

    QRectF px(const QRectF& mm) const { return {mm.x() * k_, mm.y() * k_, mm.width() * k_, mm.height() * k_}; }

    struct Measured {
        double points;
        bool bold;
        const FontMeasures* measures;
    };

    QPainter& painter_;
    double k_;
    QString family_;
    mutable std::vector<Measured> measured_;
};

} // namespace quorrin::report
