#include "EspelhoPage.h"

#include "timecalc/Error.h"

#include <QFile>
#include <QHash>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace quorrin::report {

namespace {

// The page's measures, in millimetres.
constexpr double kMargin = 12;
constexpr double kTitleHeight = 9;
constexpr double kIdentificationRow = 8.5;
constexpr double kHeadingRow = 4.5; // the table's heading has two of these
constexpr double kShortestDayRow = 4;
constexpr double kTallestDayRow = 6;
constexpr double kLegendHeight = 4;
constexpr double kOccurrenceLine = 3.2;
constexpr double kNoteLine = 3.4;
// The share of the table's width the day's markings take, when the card has any.
constexpr double kMarkingsShare = 0.20;
// A day treated at length (seven markings with their flags) still shows them all.
constexpr double kSmallestMarkingPoints = 5.5;
// Occurrences stand in three columns; a text too long for one is cut short.
constexpr int kOccurrenceColumns = 3;
constexpr double kPayrollRow = 3.8;
constexpr double kStripHeight = 8;
constexpr double kSignaturesHeight = 22;
constexpr double kFooterHeight = 5;
constexpr double kGap = 3;
constexpr double kPadding = 1;
constexpr double kThinRule = 0.1;
constexpr double kHeavyRule = 0.3;

// The day rows' text; a cell that cannot hold a text shrinks it down to the smallest size
// that still reads on paper, then cuts it short.
constexpr double kBodyPoints = 9;
constexpr double kPayrollPoints = 8.5;
constexpr double kOccurrencePoints = 7;
constexpr double kSmallestPoints = 6.5;
// A name or a value of a form's box goes no smaller before it is cut short.
constexpr double kSmallestName = 8;
// A month's sum is never cut: beside the markings' column a month of three-digit hours
// needs the size the markings themselves go down to.
constexpr double kSmallestTotal = 5.5;

// A day to review: its markings take the first four clock columns, its mark the rest.
constexpr int kReviewSpan = 4;

const QColor kInk(0, 0, 0);
const QColor kRule(0x80, 0x80, 0x80);
const QColor kRestDayShade(0xDE, 0xDE, 0xDE);
const QColor kCaption(0x50, 0x50, 0x50);

const std::array<const char*, 11> kTimeHeadings = {"Entrada", "Saída", "Entrada", "Saída", "Direta", "Noturna",
                                                   "Diurna",  "Total", "50 %",    "100 %", "Ausente"};

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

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
const FontMeasures& MeasuresOf(const QFont& font, const QPaintDevice* device)
{
    using Key = std::tuple<int, QString, double, bool>;
    thread_local std::map<Key, std::unique_ptr<FontMeasures>> known;
    Key key{device->logicalDpiY(), font.family(), font.pointSizeF(), font.bold()};
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(std::move(key), std::make_unique<FontMeasures>(font, device)).first;
    return *found->second;
}

// Paints in millimetres from the paint rectangle's top-left corner; the painter itself
// works in the device's pixels, so the typeface is sized in true points.
class Page {
public:
    Page(QPainter& painter, double pixelsPerMm, QString family)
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
    const FontMeasures& measures(const QFont& font) const { return MeasuresOf(font, painter_.device()); }

    static QRectF valueArea(const QRectF& cell)
    {
        return {cell.x(), cell.y() + 3.2, cell.width(), cell.height() - 3.6};
    }

    bool fits(const QFont& font, const QString& text, double cellWidth) const
    {
        return measures(font).advance(text) <= (cellWidth - 2 * kPadding) * k_;
    }

    QRectF px(const QRectF& mm) const { return {mm.x() * k_, mm.y() * k_, mm.width() * k_, mm.height() * k_}; }

    QPainter& painter_;
    double k_;
    QString family_;
};

// The vertical places of the page, worked out for one paint rectangle.
struct Layout {
    double width = 0;
    double height = 0;
    double dayRow = 0;
    double tableTop = 0;
    int occurrenceLines = 0; // the lines of each column of occurrences
    // The notes of the treated markings stand under the occurrences, or when the first
    // page cannot hold them, on the pages after it, the last of which the worker signs.
    bool notesOnFirstPage = true;
    // The occurrences are cut short to the A4 page's columns on any paper.
    double occurrenceWidth = 0;

    // The day rows and the totals rows that close them: the card's, then the treated.
    static double tableRows(const Espelho& espelho)
    {
        return static_cast<double>(espelho.days.size() + 1 + (espelho.treatedTotals ? 1 : 0));
    }
    double payrollHeight(const Espelho& espelho) const
    {
        if (!espelho.payroll)
            return 0;
        return kGap + kPayrollRow * static_cast<double>(espelho.payroll->lines.size() + 1) + 1.5 + kStripHeight;
    }
    // The line under the table: the shading's legend and the occurrences' title; and one
    // for the days still open for review.
    double legendHeight(const Espelho& espelho) const
    {
        return (espelho.competencia.empty() && espelho.occurrences.empty() ? 0 : kLegendHeight) +
            (espelho.reviewDayCount() > 0 ? kLegendHeight : 0);
    }
    static bool showsRegistry(const Espelho& espelho)
    {
        return !espelho.matricula.empty() || !espelho.cargo.empty() || !espelho.admissao.empty() ||
            !espelho.horario.empty();
    }
    static double identificationHeight(const Espelho& espelho)
    {
        return (showsRegistry(espelho) ? 3 : 2) * kIdentificationRow;
    }
    // The key to the markings' flags and the notes, or the line that sends them on.
    double notesHeight(const Espelho& espelho) const
    {
        if (!espelho.hasMarkings())
            return 0;
        const auto lines = notesOnFirstPage ? static_cast<double>(espelho.notes.size()) : 0.0;
        return kGap + kNoteLine * (1 + lines);
    }
    // Everything but the table's rows.
    double fixedHeight(const Espelho& espelho) const
    {
        return tableTop + 2 * kHeadingRow + legendHeight(espelho) + occurrenceLines * kOccurrenceLine +
            notesHeight(espelho) + payrollHeight(espelho) + kGap + kSignaturesHeight + kFooterHeight;
    }
};

class EspelhoDrawing {
public:
    EspelhoDrawing(Page& page, const Espelho& espelho, const Layout& layout)
        : page_(page),
          espelho_(espelho),
          layout_(layout)
    {
    }

    void draw()
    {
        drawTitle();
        drawIdentification();
        double y = drawDays(layout_.tableTop);
        y = drawOccurrences(y);
        if (espelho_.hasMarkings())
            y = drawNotes(y + kGap, layout_.notesOnFirstPage ? espelho_.notes.size() : 0, 0);
        if (espelho_.payroll)
            drawPayroll(y + kGap, *espelho_.payroll);
        if (layout_.notesOnFirstPage)
            drawSignatures(layout_.height - kFooterHeight - kSignaturesHeight);
        else
            page_.text(QRectF(0, layout_.height - kFooterHeight - kSignaturesHeight, width(), 4),
                       QStringLiteral("Continua na página seguinte, com as notas das marcações e as assinaturas."),
                       page_.font(8), Qt::AlignLeft | Qt::AlignVCenter);
        drawFooter(layout_.height - kFooterHeight);
    }

    // A page after the first: the notes from `first`, as many as it holds, and when they
    // end, the signatures. Returns the notes drawn, so that the caller knows whether
    // another page must follow (every note drawn and signed: the last page).
    struct Continued {
        std::size_t next;
        bool signedHere;
    };
    Continued drawContinuation(std::size_t first)
    {
        page_.text(QRectF(0, 0, width(), kTitleHeight - 1.5), QStringLiteral("Espelho de Ponto (continuação)"),
                   page_.font(15, true), Qt::AlignHCenter | Qt::AlignVCenter);
        const double y = kTitleHeight;
        const double w = width();
        page_.field(QRectF(0, y, w * 0.5, kIdentificationRow), QStringLiteral("Trabalhador"), Q(espelho_.trabalhador));
        page_.field(QRectF(w * 0.5, y, w * 0.25, kIdentificationRow), QStringLiteral("CPF/PIS"), Q(espelho_.cpf));
        page_.field(QRectF(w * 0.75, y, w * 0.25, kIdentificationRow), QStringLiteral("Competência"),
                    Q(espelho_.competencia));
        page_.frame(QRectF(0, y, w, kIdentificationRow), kHeavyRule);
        const double top = y + kIdentificationRow + kGap;
        const double bottom = layout_.height - kFooterHeight;
        const std::size_t left = espelho_.notes.size() - first;
        const auto room = static_cast<std::size_t>(std::max(0.0, std::floor((bottom - top) / kNoteLine - 1 + 1e-9)));
        const auto roomSigned = static_cast<std::size_t>(
            std::max(0.0, std::floor((bottom - kGap - kSignaturesHeight - top) / kNoteLine - 1 + 1e-9)));
        const bool signedHere = left <= roomSigned;
        const std::size_t count = signedHere ? left : std::max<std::size_t>(std::min(left, room), 1);
        drawNotes(top, count, first);
        if (signedHere)
            drawSignatures(bottom - kSignaturesHeight);
        drawFooter(bottom);
        return {first + count, signedHere};
    }

private:
    double width() const { return layout_.width; }

    void drawTitle()
    {
        page_.text(QRectF(0, 0, width(), kTitleHeight - 1.5), QStringLiteral("Espelho de Ponto"), page_.font(15, true),
                   Qt::AlignHCenter | Qt::AlignVCenter);
    }

    void drawIdentification()
    {
        const double y = kTitleHeight;
        const double w = width();
        page_.field(QRectF(0, y, w * 0.5, kIdentificationRow), QStringLiteral("Empresa"), Q(espelho_.empresa));
        page_.field(QRectF(w * 0.5, y, w * 0.25, kIdentificationRow), QStringLiteral("CNPJ ou CPF"), Q(espelho_.cnpj));
        page_.field(QRectF(w * 0.75, y, w * 0.25, kIdentificationRow), QStringLiteral("CAEPF ou CNO"),
                    Q(espelho_.caepfCno));
        const double y2 = y + kIdentificationRow;
        page_.field(QRectF(0, y2, w * 0.40, kIdentificationRow), QStringLiteral("Trabalhador"),
                    Q(espelho_.trabalhador));
        page_.field(QRectF(w * 0.40, y2, w * 0.18, kIdentificationRow), QStringLiteral("CPF/PIS"), Q(espelho_.cpf));
        page_.field(QRectF(w * 0.58, y2, w * 0.14, kIdentificationRow), QStringLiteral("Competência"),
                    Q(espelho_.competencia));
        page_.field(QRectF(w * 0.72, y2, w * 0.28, kIdentificationRow), QStringLiteral("Período"), Q(espelho_.periodo));
        if (Layout::showsRegistry(espelho_)) {
            const double y3 = y2 + kIdentificationRow;
            page_.field(QRectF(0, y3, w * 0.12, kIdentificationRow), QStringLiteral("Matrícula"),
                        Q(espelho_.matricula));
            page_.field(QRectF(w * 0.12, y3, w * 0.22, kIdentificationRow), QStringLiteral("Cargo"), Q(espelho_.cargo));
            page_.field(QRectF(w * 0.34, y3, w * 0.12, kIdentificationRow), QStringLiteral("Admissão"),
                        Q(espelho_.admissao));
            page_.fieldOfParts(QRectF(w * 0.46, y3, w * 0.54, kIdentificationRow),
                               QStringLiteral("Horário contratual e jornada"),
                               Q(espelho_.horario).split(QStringLiteral("; ")));
        }
        page_.frame(QRectF(0, y, w, Layout::identificationHeight(espelho_)), kHeavyRule);
    }

    // The table of the days: where its columns and rows fall.
    struct DayTable {
        double top;
        double width;
        double dateWidth;
        double weekdayWidth;
        double markingsWidth; // none when the card has no markings
        double rowHeight;
        int rows;
        int totalsRows; // the card's, and the treated when there are

        double dayWidth() const { return dateWidth + weekdayWidth; }
        double timesLeft() const { return dayWidth() + markingsWidth; }
        double timeWidth() const { return (width - timesLeft()) / 11; }
        // The left edge of one of the eleven clock columns, 0 to 11.
        double timeX(int column) const { return timesLeft() + column * timeWidth(); }
        double bodyTop() const { return top + 2 * kHeadingRow; }
        double rowTop(int row) const { return bodyTop() + row * rowHeight; }
        double totalsTop() const { return rowTop(rows); }
        double bottom() const { return totalsTop() + totalsRows * rowHeight; }
    };

    // Returns the bottom of what it drew.
    double drawDays(double top)
    {
        const bool dated = !espelho_.competencia.empty();
        const DayTable table{top,
                             width(),
                             dated ? 18.0 : 9.0,
                             dated ? 7.5 : 0.0,
                             espelho_.hasMarkings() ? width() * kMarkingsShare : 0.0,
                             layout_.dayRow,
                             static_cast<int>(espelho_.days.size()),
                             espelho_.treatedTotals ? 2 : 1};
        drawDayRows(table);
        drawDayHeading(table);
        drawMonthTotals(table);
        if (espelho_.treatedTotals)
            drawTreatedTotals(table, *espelho_.treatedTotals);
        drawDayRules(table);
        double y = table.bottom();
        if (dated || !espelho_.occurrences.empty()) {
            // The occurrences' title on the left, the shading's legend on the right; the
            // legend alone where there are no occurrences.
            const QRectF line(0, y + 0.5, width(), kLegendHeight - 0.5);
            if (!espelho_.occurrences.empty())
                page_.text(line, QStringLiteral("Ocorrências"), page_.font(8, true), Qt::AlignLeft | Qt::AlignVCenter);
            if (dated) {
                const QString legend = QStringLiteral("Linhas sombreadas: domingos e feriados");
                const QFont font = page_.font(7);
                const double legendWidth = espelho_.occurrences.empty() ? width() : page_.textWidth(legend, font) + 2;
                const double x = width() - legendWidth - (espelho_.occurrences.empty() ? 0 : 0.5);
                const double swatch = espelho_.occurrences.empty() ? 0 : x - 5;
                page_.fill(QRectF(swatch, y + 1.2, 4, 2.2), kRestDayShade);
                page_.text(QRectF(swatch + 4.5 - kPadding, y + 0.5, legendWidth, kLegendHeight - 0.5), legend, font,
                           Qt::AlignLeft | Qt::AlignVCenter, kCaption);
            }
            y += kLegendHeight;
        }
        if (const std::size_t open = espelho_.reviewDayCount(); open > 0) {
            page_.text(QRectF(0, y + 0.5, width(), kLegendHeight - 0.5), Q(ReviewNote(open)), page_.font(7.5, true),
                       Qt::AlignLeft | Qt::AlignVCenter);
            y += kLegendHeight;
        }
        return y;
    }

    // The occurrences in columns, as many as the page holds; the last line says how
    // many more there are when they do not all fit. Returns the bottom of what it drew.
    double drawOccurrences(double top)
    {
        const int lines = layout_.occurrenceLines;
        if (lines == 0)
            return top;
        const std::vector<std::string>& all = espelho_.occurrences;
        const std::size_t room = static_cast<std::size_t>(lines * kOccurrenceColumns);
        QStringList texts;
        for (std::size_t i = 0; i < all.size() && i < room; ++i)
            texts << Q(all[i]);
        if (all.size() > room)
            texts.back() = QStringLiteral("… e mais %1 ocorrências").arg(all.size() - room + 1);
        const double columnWidth = width() / kOccurrenceColumns;
        const double textWidth = std::min(columnWidth, layout_.occurrenceWidth);
        const QFont font = page_.fitting(page_.font(kOccurrencePoints), texts, textWidth);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const auto column = static_cast<double>(i / lines);
            const auto row = static_cast<double>(i % lines);
            page_.text(QRectF(column * columnWidth, top + row * kOccurrenceLine, textWidth, kOccurrenceLine), texts[i],
                       font, Qt::AlignLeft | Qt::AlignVCenter);
        }
        return top + lines * kOccurrenceLine;
    }

    // The key to the markings' flags, then `count` notes from `first`, one a line, cut
    // short to the width. Returns the bottom of what it drew.
    double drawNotes(double top, std::size_t count, std::size_t first)
    {
        QString key = QStringLiteral("Marcações: I incluída, D desconsiderada (riscada), P pré-assinalada");
        if (!espelho_.notes.empty())
            key += layout_.notesOnFirstPage || first > 0 || count > 0
                ? QStringLiteral("; o número remete à nota com o motivo:")
                : QStringLiteral("; os motivos estão nas notas da página seguinte.");
        page_.text(QRectF(0, top, width(), kNoteLine), key, page_.font(8, true), Qt::AlignLeft | Qt::AlignVCenter);
        double y = top + kNoteLine;
        for (std::size_t i = first; i < first + count && i < espelho_.notes.size(); ++i) {
            page_.text(QRectF(0, y, width(), kNoteLine), Q(espelho_.notes[i]), page_.font(kOccurrencePoints + 0.5),
                       Qt::AlignLeft | Qt::AlignVCenter);
            y += kNoteLine;
        }
        return y;
    }

    // The day, the two work periods, the hours and the overtime, with the column names
    // below the groups.
    void drawDayHeading(const DayTable& table)
    {
        // One size for every heading: the one at which the narrowest columns' names fit.
        QStringList names;
        for (const char* name : kTimeHeadings)
            names << QString::fromUtf8(name);
        const QFont font = page_.fitting(page_.font(8, true), names, table.timeWidth());
        const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
        const double top = table.top;
        page_.text(QRectF(0, top, table.dayWidth(), 2 * kHeadingRow), QStringLiteral("Dia"), font, centred);
        if (table.markingsWidth > 0)
            page_.text(QRectF(table.dayWidth(), top, table.markingsWidth, 2 * kHeadingRow), QStringLiteral("Marcações"),
                       font, centred);
        const std::array<std::tuple<const char*, int, int>, 4> groups = {
            {{"1º horário", 0, 2}, {"2º horário", 2, 2}, {"Horas", 4, 4}, {"Horas extras", 8, 2}}};
        for (const auto& [name, first, span] : groups) {
            page_.text(QRectF(table.timeX(first), top, span * table.timeWidth(), kHeadingRow), QString::fromUtf8(name),
                       font, centred);
            page_.line(table.timeX(first), top + kHeadingRow, table.timeX(first + span), top + kHeadingRow, kThinRule,
                       kRule);
        }
        for (int column = 0; column < 10; ++column)
            page_.text(QRectF(table.timeX(column), top + kHeadingRow, table.timeWidth(), kHeadingRow),
                       QString::fromUtf8(kTimeHeadings[static_cast<std::size_t>(column)]), font, centred);
        page_.text(QRectF(table.timeX(10), top, table.timeWidth(), 2 * kHeadingRow),
                   QString::fromUtf8(kTimeHeadings[10]), font, centred);
    }

    void drawDayRows(const DayTable& table)
    {
        const QFont font = page_.font(kBodyPoints);
        const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
        for (int row = 0; row < table.rows; ++row) {
            const EspelhoDay& day = espelho_.days[static_cast<std::size_t>(row)];
            const double y = table.rowTop(row);
            if (day.restDay && !day.beforeAdmission)
                page_.fill(QRectF(0, y, table.width, table.rowHeight), kRestDayShade);
            page_.text(QRectF(0, y, table.dateWidth, table.rowHeight), Q(day.date), font, centred);
            page_.text(QRectF(table.dateWidth, y, table.weekdayWidth, table.rowHeight), Q(day.weekday), font, centred);
            // A day to review prints its markings in the times' place, once.
            std::vector<std::pair<QString, bool>> markings;
            for (const EspelhoMarking& marking : day.clockMarkings)
                if (!day.review)
                    markings.emplace_back(Q(marking.text()), marking.flag == 'D');
            page_.runs(QRectF(table.dayWidth(), y, table.markingsWidth, table.rowHeight), markings,
                       page_.font(kOccurrencePoints + 0.5), kSmallestMarkingPoints);
            if (day.review) {
                drawReviewDay(table, y, day);
                continue;
            }
            // Not the worker's day yet: said across the hours, never blank as a day off.
            if (day.beforeAdmission) {
                page_.text(QRectF(table.timeX(0), y, table.timeX(11) - table.timeX(0), table.rowHeight),
                           Q(std::string(kBeforeAdmissionMark)), page_.font(kBodyPoints), centred, kCaption);
                continue;
            }
            // A day away whole, or after the dismissal: why, across the hours.
            if (!day.awayText.empty()) {
                page_.text(QRectF(table.timeX(0), y, table.timeX(11) - table.timeX(0), table.rowHeight),
                           Q(day.awayText), page_.font(kBodyPoints), centred);
                continue;
            }
            for (int column = 0; column < 11; ++column)
                page_.text(QRectF(table.timeX(column), y, table.timeWidth(), table.rowHeight),
                           Q(day.times[static_cast<std::size_t>(column)]), font, centred);
        }
    }

    // The markings across the two work periods, and "A revisar" with the reason across
    // the hours: nothing on the row reads as a day off or as worked hours.
    void drawReviewDay(const DayTable& table, double y, const EspelhoDay& day)
    {
        const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
        page_.text(QRectF(table.timeX(0), y, table.timeX(kReviewSpan) - table.timeX(0), table.rowHeight),
                   Q(day.markings), page_.font(kBodyPoints), centred);
        QString mark = Q(std::string(kReviewMark));
        if (!day.reviewReason.empty())
            mark += QStringLiteral(": ") + Q(day.reviewReason);
        page_.text(QRectF(table.timeX(kReviewSpan), y, table.timeX(11) - table.timeX(kReviewSpan), table.rowHeight),
                   mark, page_.font(kBodyPoints, true), centred);
    }

    // The month totals close the table, under the columns they sum.
    void drawMonthTotals(const DayTable& table)
    {
        const MonthTotals& totals = espelho_.totals;
        const QRectF caption(0, table.totalsTop(), table.timeX(4), table.rowHeight);
        page_.text(caption, QStringLiteral("Totais do mês"), page_.font(kBodyPoints, true),
                   Qt::AlignLeft | Qt::AlignVCenter);
        page_.text(caption, QStringLiteral("Total de horas extras: ") + Q(totals.overtime), page_.font(8),
                   Qt::AlignRight | Qt::AlignVCenter);
        const std::array<const std::string*, 7> sums = {&totals.directHours, &totals.nightHours, &totals.dayHours,
                                                        &totals.totalHours,  &totals.overtime50, &totals.overtime100,
                                                        &totals.absence};
        // One size for the row: a month of three-digit hours shrinks all of it alike.
        QStringList texts;
        for (const std::string* sum : sums)
            texts << Q(*sum);
        const QFont font = page_.fitting(page_.font(kBodyPoints, true), texts, table.timeWidth(), kSmallestTotal);
        for (int i = 0; i < 7; ++i)
            page_.text(QRectF(table.timeX(4 + i), table.totalsTop(), table.timeWidth(), table.rowHeight), texts[i],
                       font, Qt::AlignHCenter | Qt::AlignVCenter, kInk, kSmallestTotal);
    }

    // The month's totals as the law lets them be paid, under the card's, in the columns
    // the treatment changes.
    void drawTreatedTotals(const DayTable& table, const TreatedTotalsTexts& totals)
    {
        const double top = table.totalsTop() + table.rowHeight;
        const QRectF caption(0, top, table.timeX(4), table.rowHeight);
        page_.text(caption, QStringLiteral("Totais apurados"), page_.font(kBodyPoints, true),
                   Qt::AlignLeft | Qt::AlignVCenter);
        page_.text(caption, QStringLiteral("Total de horas extras: ") + Q(totals.overtime), page_.font(8),
                   Qt::AlignRight | Qt::AlignVCenter);
        const std::array<std::pair<int, const std::string*>, 5> sums = {{{5, &totals.nightHours},
                                                                         {7, &totals.totalHours},
                                                                         {8, &totals.overtime50},
                                                                         {9, &totals.overtime100},
                                                                         {10, &totals.absence}}};
        QStringList texts;
        for (const auto& [column, sum] : sums)
            texts << Q(*sum);
        const QFont font = page_.fitting(page_.font(kBodyPoints, true), texts, table.timeWidth(), kSmallestTotal);
        for (std::size_t i = 0; i < sums.size(); ++i)
            page_.text(QRectF(table.timeX(sums[i].first), top, table.timeWidth(), table.rowHeight),
                       texts[static_cast<qsizetype>(i)], font, Qt::AlignHCenter | Qt::AlignVCenter, kInk,
                       kSmallestTotal);
    }

    // Thin between the cells; heavy around the table, under its heading and over the
    // totals.
    void drawDayRules(const DayTable& table)
    {
        const double w = table.width;
        for (int row = 1; row < table.rows + table.totalsRows; ++row)
            if (row != table.rows)
                page_.line(0, table.rowTop(row), w, table.rowTop(row), kThinRule, kRule);
        page_.line(0, table.bodyTop(), w, table.bodyTop(), kHeavyRule);
        page_.line(0, table.totalsTop(), w, table.totalsTop(), kHeavyRule);
        // The month totals' caption runs on under the day columns: no rule crosses it.
        page_.line(table.dayWidth(), table.top, table.dayWidth(), table.totalsTop(), kThinRule, kRule);
        if (table.markingsWidth > 0)
            page_.line(table.timesLeft(), table.top, table.timesLeft(), table.totalsTop(), kThinRule, kRule);
        if (table.weekdayWidth > 0)
            page_.line(table.dateWidth, table.bodyTop(), table.dateWidth, table.totalsTop(), kThinRule, kRule);
        // Inside a group the rule starts under the group's name; left of the month totals
        // it stops where their caption begins; a day to review is one cell for its
        // markings and one for its mark.
        for (int column = 1; column < 11; ++column) {
            const bool groupEdge = column == 2 || column == 4 || column == 8 || column == 10;
            const double x = table.timeX(column);
            double from = groupEdge ? table.top : table.top + kHeadingRow;
            for (int row = 0; row < table.rows; ++row) {
                const EspelhoDay& day = espelho_.days[static_cast<std::size_t>(row)];
                // A day before the admission or away is one cell across its hours.
                if (!day.beforeAdmission && day.awayText.empty() && (!day.review || column == kReviewSpan))
                    continue;
                page_.line(x, from, x, table.rowTop(row), kThinRule, kRule);
                from = table.rowTop(row + 1);
            }
            page_.line(x, from, x, column < 4 ? table.totalsTop() : table.bottom(), kThinRule, kRule);
        }
        page_.frame(QRectF(0, table.top, w, table.bottom() - table.top), kHeavyRule);
    }

    void drawPayroll(double top, const Payroll& payroll)
    {
        const double w = width();
        // The reference is wide enough for the DSR's "6 dom./fer. ÷ 25 dias úteis".
        const std::array<double, 5> edges = {0, w * 0.40, w * 0.64, w * 0.82, w};
        const auto cell = [&](int column, double y) {
            return QRectF(edges[static_cast<std::size_t>(column)], y,
                          edges[static_cast<std::size_t>(column) + 1] - edges[static_cast<std::size_t>(column)],
                          kPayrollRow);
        };
        const std::array<const char*, 4> headings = {"Descrição", "Referência", "Proventos", "Descontos"};
        const std::array<int, 4> alignment = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
        for (int column = 0; column < 4; ++column)
            page_.text(cell(column, top), QString::fromUtf8(headings[static_cast<std::size_t>(column)]),
                       page_.font(8, true), alignment[static_cast<std::size_t>(column)] | Qt::AlignVCenter);
        double y = top + kPayrollRow;
        page_.line(0, y, w, y, kHeavyRule);
        for (const PayrollLine& line : payroll.lines) {
            const std::array<const std::string*, 4> texts = {&line.descricao, &line.referencia, &line.proventos,
                                                             &line.descontos};
            for (int column = 0; column < 4; ++column)
                page_.text(cell(column, y), Q(*texts[static_cast<std::size_t>(column)]), page_.font(kPayrollPoints),
                           alignment[static_cast<std::size_t>(column)] | Qt::AlignVCenter);
            y += kPayrollRow;
            page_.line(0, y, w, y, kThinRule, kRule);
        }
        for (int column = 1; column < 4; ++column)
            page_.line(edges[static_cast<std::size_t>(column)], top, edges[static_cast<std::size_t>(column)], y,
                       kThinRule, kRule);
        page_.frame(QRectF(0, top, w, y - top), kHeavyRule);

        y += 1.5;
        const std::array<std::pair<const char*, const std::string*>, 3> strip = {
            {{"Total de proventos", &payroll.totalProventos},
             {"Total de descontos", &payroll.totalDescontos},
             {"Líquido", &payroll.liquido}}};
        for (std::size_t i = 0; i < strip.size(); ++i)
            page_.field(QRectF(w * static_cast<double>(i) / 3, y, w / 3, kStripHeight),
                        QString::fromUtf8(strip[i].first), Q(*strip[i].second), Qt::AlignRight, true);
        page_.frame(QRectF(0, y, w, kStripHeight), kHeavyRule);
    }

    void drawSignatures(double top)
    {
        const double w = width();
        page_.text(QRectF(0, top, w, 4),
                   QStringLiteral("Reconheço a exatidão das marcações e dos totais deste espelho de ponto."),
                   page_.font(8), Qt::AlignLeft | Qt::AlignVCenter);
        const double lineY = top + 13;
        const double lineWidth = w * 0.42;
        const std::array<std::tuple<double, const char*, const std::string*>, 2> signers = {
            {{0, "Trabalhador", &espelho_.trabalhador}, {w - lineWidth, "Empregador", &espelho_.empresa}}};
        for (const auto& [x, role, name] : signers) {
            page_.line(x, lineY, x + lineWidth, lineY, 0.2);
            page_.text(QRectF(x, lineY + 0.6, lineWidth, 4), Q(*name), page_.font(kBodyPoints),
                       Qt::AlignHCenter | Qt::AlignVCenter, kInk, kSmallestName);
            page_.text(QRectF(x, lineY + 4.6, lineWidth, 3.6), QString::fromUtf8(role), page_.font(7),
                       Qt::AlignHCenter | Qt::AlignVCenter, kCaption);
        }
    }

    void drawFooter(double top)
    {
        const double w = width();
        page_.line(0, top + 0.8, w, top + 0.8, kThinRule, kRule);
        const QRectF band(0, top + 1.2, w, kFooterHeight - 1.2);
        page_.text(band, Q(espelho_.program), page_.font(7), Qt::AlignLeft | Qt::AlignVCenter, kCaption);
        page_.text(band, QStringLiteral("Emitido em ") + Q(espelho_.issued), page_.font(7),
                   Qt::AlignRight | Qt::AlignVCenter, kCaption);
    }

    Page& page_;
    const Espelho& espelho_;
    const Layout& layout_;
};

} // namespace

QPageLayout EspelhoPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(kMargin, kMargin, kMargin, kMargin),
                       QPageLayout::Millimeter);
}

QString EspelhoFontFamily()
{
    static const QString family = [] {
        const QStringList folders = {QStringLiteral("/usr/share/fonts/truetype/liberation"),
                                     QStringLiteral("/usr/share/fonts/truetype/liberation2")};
        for (const QString& folder : folders) {
            const QString regular = folder + QStringLiteral("/LiberationSans-Regular.ttf");
            if (!QFile::exists(regular))
                continue;
            const int id = QFontDatabase::addApplicationFont(regular);
            QFontDatabase::addApplicationFont(folder + QStringLiteral("/LiberationSans-Bold.ttf"));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.constFirst();
        }
        return QString();
    }();
    if (family.isEmpty())
        throw Error("A fonte do espelho de ponto, Liberation Sans, não foi encontrada: instale o pacote "
                    "fonts-liberation.");
    return family;
}

namespace {

// Draws the page with a painter already begun on the device's current page.
// Draws the espelho from the current page of `device`, and the pages its notes need
// after it. False when a further page cannot be begun.
bool DrawPage(QPainter& painter, QPagedPaintDevice& device, const Espelho& espelho)
{
    const QString family = EspelhoFontFamily();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const double pixelsPerMm = device.logicalDpiY() / 25.4;
    Page page(painter, pixelsPerMm, family);
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
    Layout layout;
    layout.tableTop = kTitleHeight + Layout::identificationHeight(espelho) + kGap;
    const double rows = Layout::tableRows(espelho);

    // The occurrences take the lines that the shortest day rows leave on the A4 page, one
    // at least; every other paper prints the same page, drawn to its size.
    const QRectF a4 = EspelhoPageLayout().paintRect(QPageLayout::Millimeter);
    layout.occurrenceWidth = a4.width() / kOccurrenceColumns;
    const int wanted = static_cast<int>((espelho.occurrences.size() + kOccurrenceColumns - 1) / kOccurrenceColumns);
    layout.occurrenceLines = std::min(wanted, 1);
    layout.notesOnFirstPage =
        espelho.notes.empty() || a4.height() - layout.fixedHeight(espelho) - rows * kShortestDayRow >= 0;
    const double room = a4.height() - layout.fixedHeight(espelho) - rows * kShortestDayRow;
    layout.occurrenceLines =
        std::clamp(layout.occurrenceLines + static_cast<int>(std::floor(room / kOccurrenceLine + 1e-9)),
                   layout.occurrenceLines, wanted);

    layout.width = area.width();
    layout.height = area.height();
    const double needed = layout.fixedHeight(espelho) + rows * kShortestDayRow;
    if (needed > layout.height) {
        // A paper shorter than A4: the whole page drawn smaller rather than cut.
        const double scale = layout.height / needed;
        painter.scale(scale, scale);
        layout.width /= scale;
        layout.height /= scale;
    }
    layout.dayRow = std::clamp((layout.height - layout.fixedHeight(espelho)) / rows, kShortestDayRow, kTallestDayRow);

    EspelhoDrawing drawing(page, espelho, layout);
    drawing.draw();
    std::size_t next = 0;
    bool drawn = true;
    for (bool signedAlready = layout.notesOnFirstPage; !signedAlready;) {
        if (!device.newPage()) {
            drawn = false;
            break;
        }
        const EspelhoDrawing::Continued continued = drawing.drawContinuation(next);
        next = continued.next;
        signedAlready = continued.signedHere;
    }
    painter.restore();
    return drawn;
}

// False when the device cannot be painted on.
bool Paint(QPagedPaintDevice& device, const Espelho& espelho)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    if (!DrawPage(painter, device, espelho)) {
        painter.end();
        return false;
    }
    return painter.end();
}

} // namespace

void PaintEspelho(QPagedPaintDevice& device, const Espelho& espelho)
{
    if (!Paint(device, espelho))
        throw Error("Não foi possível desenhar o espelho de ponto.");
}

void PaintEspelhoPage(QPainter& painter, QPagedPaintDevice& device, const Espelho& espelho)
{
    if (!DrawPage(painter, device, espelho))
        throw Error("Não foi possível desenhar o espelho de ponto.");
}

void PrepareEspelhoPrinter(QPrinter& printer, const Espelho& espelho)
{
    printer.setPageLayout(EspelhoPageLayout());
    printer.setFullPage(false);
    printer.setCreator(Q(espelho.program));
    QString name = Q(EspelhoFileName(espelho));
    name.chop(4); // ".pdf"
    printer.setDocName(name);
}

void PrintEspelho(QPrinter& printer, const Espelho& espelho)
{
    if (!printer.isValid() || !Paint(printer, espelho))
        throw Error("Não foi possível imprimir o espelho de ponto na impressora \"" +
                    printer.printerName().toStdString() + "\".");
}

} // namespace quorrin::report
