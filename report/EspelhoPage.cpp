#include "EspelhoPage.h"

#include "EspelhoCanvas.h"
#include "EspelhoDrawing.h"
#include "EspelhoLayout.h"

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
    EspelhoCanvas page(painter, pixelsPerMm, family);
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
    EspelhoLayout layout;
    layout.tableTop = kTitleHeight + EspelhoLayout::identificationHeight(espelho) + kGap;
    const double rows = EspelhoLayout::tableRows(espelho);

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
