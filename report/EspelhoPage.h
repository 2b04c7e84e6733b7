#pragma once

#include "Espelho.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

// The espelho drawn as one page by Qt, the same routine for a PDF file and a printer.
namespace quorrin::report {

// A4 portrait, with margins of 12 mm that every office printer can print.
QPageLayout EspelhoPageLayout();

// The family of the espelho's typeface, Liberation Sans, loaded from the files of
// Debian's fonts-liberation so the page never depends on the desktop's font choice.
// Throws quorrin::Error when the files are not there.
QString EspelhoFontFamily();

// Draws the espelho on the current page of `device` (a QPdfWriter or a QPrinter), inside
// its paint rectangle. 31 days, the payroll and the signatures fit one A4 page at print
// size; a smaller paper gets the same page scaled down. Throws quorrin::Error when the
// device cannot be painted on.
void PaintEspelho(QPagedPaintDevice& device, const Espelho& espelho);

// The same on the current page of a document with many pages, with the painter that
// draws all of them (already begun on `device`).
void PaintEspelhoPage(QPainter& painter, QPagedPaintDevice& device, const Espelho& espelho);

// The printer set up for the espelho before the print dialog: A4 portrait, its margins,
// the document's name as the print queue shows it.
void PrepareEspelhoPrinter(QPrinter& printer, const Espelho& espelho);

// Prints the espelho on the printer the dialog chose. Throws quorrin::Error naming the
// printer when it cannot be printed on.
void PrintEspelho(QPrinter& printer, const Espelho& espelho);

} // namespace quorrin::report
