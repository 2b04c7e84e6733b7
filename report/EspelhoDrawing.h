/*
 * Paints an Espelho onto an EspelhoCanvas in millimetres, at the places an EspelhoLayout gives.
 * draw() fills the first page from the top: title, identification, the day table with its legend
 * and review note, the occurrences, the key to the markings with any notes, the payroll, then
 * either the signatures or a pointer to the next page, and the footer. Each section takes the y
 * where the one before it ended and returns its own bottom. When the layout keeps the notes off
 * the first page, the caller calls drawContinuation for each further page, passing back the index
 * it returned, until a page reports that it was signed.
 */
#pragma once

#include "Espelho.h"
#include "EspelhoCanvas.h"
#include "EspelhoLayout.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

// The espelho's parts drawn on the canvas at the places the layout gives them.
namespace quorrin::report {

class EspelhoDrawing {
public:
    // Only references are kept, so the canvas, the espelho and the layout must outlive the
    // drawing.
    EspelhoDrawing(EspelhoCanvas& page, const Espelho& espelho, const EspelhoLayout& layout)
        : page_(page),
          espelho_(espelho),
          layout_(layout)
    {
    }

    // Draws the first page. The notes go here only when the layout says they fit. Otherwise the
    // key is drawn with a count of 0, so it sends the reader to the next page, and the signatures
    // move there too.
    void draw()
    {
        drawTitle();
        drawIdentification();
        double y = drawDays(layout_.tableTop);
        y = drawOccurrences(y);
        // The key and the notes sit kGap below the occurrences. Without markings there is no key
        // and y does not move, so the payroll follows the occurrences directly.
        if (espelho_.hasMarkings())
            y = drawNotes(y + kGap, layout_.notesOnFirstPage ? espelho_.notes.size() : 0, 0);
        if (espelho_.payroll)
            drawPayroll(y + kGap, *espelho_.payroll);
        // The signatures, or the line that stands in for them, sit at a fixed height above the
        // footer, whatever y the sections above reached.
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
        // The index of the first note not yet drawn, to pass as `first` for the next page.
        std::size_t next;
        // True when this page carried the signatures, which makes it the last one.
        bool signedHere;
    };
    Continued drawContinuation(std::size_t first)
    {
        page_.text(QRectF(0, 0, width(), kTitleHeight - 1.5), QStringLiteral("Espelho de Ponto (continuação)"),
                   page_.font(15, true), Qt::AlignHCenter | Qt::AlignVCenter);
        const double y = kTitleHeight;
        const double w = width();
        // A continuation page repeats only the worker, the CPF and the competência, split half,
        // quarter and quarter.
        page_.field(QRectF(0, y, w * 0.5, kIdentificationRow), QStringLiteral("Trabalhador"), Q(espelho_.trabalhador));
        page_.field(QRectF(w * 0.5, y, w * 0.25, kIdentificationRow), QStringLiteral("CPF/PIS"), Q(espelho_.cpf));
        page_.field(QRectF(w * 0.75, y, w * 0.25, kIdentificationRow), QStringLiteral("Competência"),
                    Q(espelho_.competencia));
        page_.frame(QRectF(0, y, w, kIdentificationRow), kHeavyRule);
        const double top = y + kIdentificationRow + kGap;
        const double bottom = layout_.height - kFooterHeight;
        const std::size_t left = espelho_.notes.size() - first;
        // The note lines this page holds. The key takes one line, hence the minus one, and the
        // 1e-9 keeps an exact fit from flooring one line short. roomSigned is worked out the same
        // way after a gap and the signatures are taken from the bottom.
        const auto room = static_cast<std::size_t>(std::max(0.0, std::floor((bottom - top) / kNoteLine - 1 + 1e-9)));
        const auto roomSigned = static_cast<std::size_t>(
            std::max(0.0, std::floor((bottom - kGap - kSignaturesHeight - top) / kNoteLine - 1 + 1e-9)));
        // All the remaining notes go here, with the signatures, only if they fit beside them.
        const bool signedHere = left <= roomSigned;
        // Otherwise the page takes as many notes as it holds, and at least one, so each call
        // either signs or moves on by at least one note. Example: 40 left, room 30, roomSigned 22:
        // 30 are drawn, and the next call has 10 left and signs.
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
        // The first row is the employer, at half, quarter and quarter of the width.
        page_.field(QRectF(0, y, w * 0.5, kIdentificationRow), QStringLiteral("Empresa"), Q(espelho_.empresa));
        page_.field(QRectF(w * 0.5, y, w * 0.25, kIdentificationRow), QStringLiteral("CNPJ ou CPF"), Q(espelho_.cnpj));
        page_.field(QRectF(w * 0.75, y, w * 0.25, kIdentificationRow), QStringLiteral("CAEPF ou CNO"),
                    Q(espelho_.caepfCno));
        const double y2 = y + kIdentificationRow;
        // The second row's shares add up to the whole width: 0.40 + 0.18 + 0.14 + 0.28.
        page_.field(QRectF(0, y2, w * 0.40, kIdentificationRow), QStringLiteral("Trabalhador"),
                    Q(espelho_.trabalhador));
        page_.field(QRectF(w * 0.40, y2, w * 0.18, kIdentificationRow), QStringLiteral("CPF/PIS"), Q(espelho_.cpf));
        page_.field(QRectF(w * 0.58, y2, w * 0.14, kIdentificationRow), QStringLiteral("Competência"),
                    Q(espelho_.competencia));
        page_.field(QRectF(w * 0.72, y2, w * 0.28, kIdentificationRow), QStringLiteral("Período"), Q(espelho_.periodo));
        // The third row, with the registry's fields, appears only when showsRegistry allows it.
        // identificationHeight has to agree, because the heavy frame below takes its height from
        // it.
        if (EspelhoLayout::showsRegistry(espelho_)) {
            const double y3 = y2 + kIdentificationRow;
            page_.field(QRectF(0, y3, w * 0.12, kIdentificationRow), QStringLiteral("Matrícula"),
                        Q(espelho_.matricula));
            page_.field(QRectF(w * 0.12, y3, w * 0.22, kIdentificationRow), QStringLiteral("Cargo"), Q(espelho_.cargo));
            page_.field(QRectF(w * 0.34, y3, w * 0.12, kIdentificationRow), QStringLiteral("Admissão"),
                        Q(espelho_.admissao));
            // The schedule is split back into its parts so that fieldOfParts can break it over two
            // lines between parts instead of cutting it short.
            page_.fieldOfParts(QRectF(w * 0.46, y3, w * 0.54, kIdentificationRow),
                               QStringLiteral("Horário contratual e jornada"),
                               Q(espelho_.horario).split(QStringLiteral("; ")));
        }
        page_.frame(QRectF(0, y, w, EspelhoLayout::identificationHeight(espelho_)), kHeavyRule);
    }

    // The table of the days: where its columns and rows fall.
    struct DayTable {
        double top;
        double width;
        double dateWidth;
        double weekdayWidth;
        double markingsWidth; // none when the card has no markings
        double rowHeight;
        // One row for each of the espelho's days, in the order they are stored.
        int rows;
        int totalsRows; // the card's, and the treated when there are

        double dayWidth() const { return dateWidth + weekdayWidth; }
        double timesLeft() const { return dayWidth() + markingsWidth; }
        // The eleven clock columns share what the day and markings columns leave. Example: a 190
        // mm table, dated (18 + 7.5 mm) and without markings, gives (190 − 25.5) / 11 ≈ 14.95 mm
        // each.
        double timeWidth() const { return (width - timesLeft()) / 11; }
        // The left edge of one of the eleven clock columns, 0 to 11.
        double timeX(int column) const { return timesLeft() + column * timeWidth(); }
        // The heading takes two rows: the group names above, the column names below.
        double bodyTop() const { return top + 2 * kHeadingRow; }
        double rowTop(int row) const { return bodyTop() + row * rowHeight; }
        // The totals start right after the last day row, and bottom() adds one row for each totals
        // line.
        double totalsTop() const { return rowTop(rows); }
        double bottom() const { return totalsTop() + totalsRows * rowHeight; }
    };

    // Returns the bottom of what it drew.
    double drawDays(double top)
    {
        // With a competência the day column holds a full date and a weekday. Without one it holds
        // only the day number in 9 mm, and there is no weekday column.
        const bool dated = !espelho_.competencia.empty();
        const DayTable table{top,
                             width(),
                             dated ? 18.0 : 9.0,
                             dated ? 7.5 : 0.0,
                             espelho_.hasMarkings() ? width() * kMarkingsShare : 0.0,
                             layout_.dayRow,
                             static_cast<int>(espelho_.days.size()),
                             espelho_.treatedTotals ? 2 : 1};
        // The rows go first so that their shading lies under everything drawn after them. The
        // rules go last so that no fill covers them.
        drawDayRows(table);
        drawDayHeading(table);
        drawMonthTotals(table);
        if (espelho_.treatedTotals)
            drawTreatedTotals(table, *espelho_.treatedTotals);
        drawDayRules(table);
        double y = table.bottom();
        // The legend only makes sense for dated rows, which are the only ones that can be shaded.
        // The band is also kept when there are occurrences, to give them their title.
        if (dated || !espelho_.occurrences.empty()) {
            // The occurrences' title on the left, the shading's legend on the right; the
            // legend alone where there are no occurrences.
            const QRectF line(0, y + 0.5, width(), kLegendHeight - 0.5);
            if (!espelho_.occurrences.empty())
                page_.text(line, QStringLiteral("Ocorrências"), page_.font(8, true), Qt::AlignLeft | Qt::AlignVCenter);
            if (dated) {
                const QString legend = QStringLiteral("Linhas sombreadas: domingos e feriados");
                const QFont font = page_.font(7);
                // With occurrences, the legend sits at the right edge at its text width plus 2 mm,
                // with the swatch 5 mm to its left. Without them, legendWidth is the whole width,
                // so x and the swatch both fall at 0 and the legend starts at the left.
                const double legendWidth = espelho_.occurrences.empty() ? width() : page_.textWidth(legend, font) + 2;
                const double x = width() - legendWidth - (espelho_.occurrences.empty() ? 0 : 0.5);
                const double swatch = espelho_.occurrences.empty() ? 0 : x - 5;
                page_.fill(QRectF(swatch, y + 1.2, 4, 2.2), kRestDayShade);
                // The text starts 4.5 mm past the swatch's left edge, less the padding the canvas
                // adds back. That leaves it 0.5 mm clear of the 4 mm swatch.
                page_.text(QRectF(swatch + 4.5 - kPadding, y + 0.5, legendWidth, kLegendHeight - 0.5), legend, font,
                           Qt::AlignLeft | Qt::AlignVCenter, kCaption);
            }
            y += kLegendHeight;
        }
        // A line naming the open days appears only when at least one day is still to review.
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
        // The layout decides how many lines the occurrences get. Zero leaves them out and returns
        // top unchanged.
        const int lines = layout_.occurrenceLines;
        if (lines == 0)
            return top;
        const std::vector<std::string>& all = espelho_.occurrences;
        const std::size_t room = static_cast<std::size_t>(lines * kOccurrenceColumns);
        QStringList texts;
        for (std::size_t i = 0; i < all.size() && i < room; ++i)
            texts << Q(all[i]);
        // The last slot gives way to a count of what is hidden, itself included. Example: 30
        // occurrences with room for 24 shows 23 of them, then "… e mais 7 ocorrências".
        if (all.size() > room)
            texts.back() = QStringLiteral("… e mais %1 ocorrências").arg(all.size() - room + 1);
        const double columnWidth = width() / kOccurrenceColumns;
        // Every text is fitted to the narrower of the column width and the layout's
        // occurrenceWidth, at one size for all of them.
        const double textWidth = std::min(columnWidth, layout_.occurrenceWidth);
        const QFont font = page_.fitting(page_.font(kOccurrencePoints), texts, textWidth);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Texts fill column by column. With 8 lines, the tenth text (i = 9) lands in column 1,
            // row 1.
            const auto column = static_cast<double>(i / lines);
            const auto row = static_cast<double>(i % lines);
            page_.text(QRectF(column * columnWidth, top + row * kOccurrenceLine, textWidth, kOccurrenceLine), texts[i],
                       font, Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The whole block's height is returned even when fewer texts than lines were drawn.
        return top + lines * kOccurrenceLine;
    }

    // The key to the markings' flags, then `count` notes from `first`, one a line, cut
    // short to the width. Returns the bottom of what it drew.
    double drawNotes(double top, std::size_t count, std::size_t first)
    {
        QString key = QStringLiteral("Marcações: I incluída, D desconsiderada (riscada), P pré-assinalada");
        // With notes present, the key either leads into them or, on a first page that carries none
        // of them, points to the following page.
        if (!espelho_.notes.empty())
            key += layout_.notesOnFirstPage || first > 0 || count > 0
                ? QStringLiteral("; o número remete à nota com o motivo:")
                : QStringLiteral("; os motivos estão nas notas da página seguinte.");
        page_.text(QRectF(0, top, width(), kNoteLine), key, page_.font(8, true), Qt::AlignLeft | Qt::AlignVCenter);
        double y = top + kNoteLine;
        // The loop is also bounded by the number of notes, so a count past the end draws no
        // further.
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
        // The size is fitted so that the widest of the eleven column names fits one clock column.
        // It is then used for every heading, "Dia" and "Marcações" included.
        const QFont font = page_.fitting(page_.font(8, true), names, table.timeWidth());
        const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
        const double top = table.top;
        page_.text(QRectF(0, top, table.dayWidth(), 2 * kHeadingRow), QStringLiteral("Dia"), font, centred);
        if (table.markingsWidth > 0)
            page_.text(QRectF(table.dayWidth(), top, table.markingsWidth, 2 * kHeadingRow), QStringLiteral("Marcações"),
                       font, centred);
        // Each entry is a name, its first column and its span: 1º horário over columns 0–1, 2º
        // horário over 2–3, Horas over 4–7 and Horas extras over 8–9.
        const std::array<std::tuple<const char*, int, int>, 4> groups = {
            {{"1º horário", 0, 2}, {"2º horário", 2, 2}, {"Horas", 4, 4}, {"Horas extras", 8, 2}}};
        for (const auto& [name, first, span] : groups) {
            page_.text(QRectF(table.timeX(first), top, span * table.timeWidth(), kHeadingRow), QString::fromUtf8(name),
                       font, centred);
            // A thin rule under each group name separates it from its columns' names.
            page_.line(table.timeX(first), top + kHeadingRow, table.timeX(first + span), top + kHeadingRow, kThinRule,
                       kRule);
        }
        for (int column = 0; column < 10; ++column)
            page_.text(QRectF(table.timeX(column), top + kHeadingRow, table.timeWidth(), kHeadingRow),
                       QString::fromUtf8(kTimeHeadings[static_cast<std::size_t>(column)]), font, centred);
        // Column 10 belongs to no group, so its name fills both heading rows.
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
            // A day before the admission is not shaded, even when it falls on a Sunday or a
            // holiday.
            if (day.restDay && !day.beforeAdmission)
                page_.fill(QRectF(0, y, table.width, table.rowHeight), kRestDayShade);
            page_.text(QRectF(0, y, table.dateWidth, table.rowHeight), Q(day.date), font, centred);
            page_.text(QRectF(table.dateWidth, y, table.weekdayWidth, table.rowHeight), Q(day.weekday), font, centred);
            // A day to review prints its markings in the times' place, once.
            std::vector<std::pair<QString, bool>> markings;
            // A review day adds nothing here: its markings print once, across the hours, in
            // drawReviewDay, so the list stays empty and runs draws nothing. A disregarded marking
            // ('D') is struck through.
            for (const EspelhoMarking& marking : day.clockMarkings)
                if (!day.review)
                    markings.emplace_back(Q(marking.text()), marking.flag == 'D');
            page_.runs(QRectF(table.dayWidth(), y, table.markingsWidth, table.rowHeight), markings,
                       page_.font(kOccurrencePoints + 0.5), kSmallestMarkingPoints);
            // The checks run in this order: review, then before admission, then away. A day that
            // matches more than one prints only the first.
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
            // A plain day prints its eleven texts, one per clock column, in the order they are
            // stored.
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
        // The markings fill columns 0 up to kReviewSpan, and the mark with its reason fills the
        // rest up to column 11. drawDayRules leaves the divider at kReviewSpan standing on such a
        // row.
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
        // The caption cell spans everything left of column 4. "Totais do mês" goes at its left and
        // the overtime total at its right.
        const QRectF caption(0, table.totalsTop(), table.timeX(4), table.rowHeight);
        page_.text(caption, QStringLiteral("Totais do mês"), page_.font(kBodyPoints, true),
                   Qt::AlignLeft | Qt::AlignVCenter);
        page_.text(caption, QStringLiteral("Total de horas extras: ") + Q(totals.overtime), page_.font(8),
                   Qt::AlignRight | Qt::AlignVCenter);
        // The seven sums fill columns 4 to 10, in this order.
        const std::array<const std::string*, 7> sums = {&totals.directHours, &totals.nightHours, &totals.dayHours,
                                                        &totals.totalHours,  &totals.overtime50, &totals.overtime100,
                                                        &totals.absence};
        // One size for the row: a month of three-digit hours shrinks all of it alike.
        QStringList texts;
        for (const std::string* sum : sums)
            texts << Q(*sum);
        // One fitted size for the whole row. kSmallestTotal is also passed to each text, so any
        // cutting short starts at the same floor.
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
        // Column and text pairs, only for the columns the treatment changes. Columns 4 and 6 stay
        // empty on this row.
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
        // Thin rules go between the rows, and between the two totals rows when both are there. Row
        // `rows` is skipped because the heavy totals rule is drawn there.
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
            // The dividers at group edges (2, 4, 8, 10) run up through the group-name row. The
            // others start below it, under their group's name.
            double from = groupEdge ? table.top : table.top + kHeadingRow;
            for (int row = 0; row < table.rows; ++row) {
                const EspelhoDay& day = espelho_.days[static_cast<std::size_t>(row)];
                // A day before the admission or away is one cell across its hours.
                if (!day.beforeAdmission && day.awayText.empty() && (!day.review || column == kReviewSpan))
                    continue;
                page_.line(x, from, x, table.rowTop(row), kThinRule, kRule);
                from = table.rowTop(row + 1);
            }
            // The last segment ends at the totals for columns 1 to 3, under the totals caption,
            // and at the table's bottom for the summed columns.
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
        // The description is left-aligned and the figures are right-aligned, in the headings and
        // in every line alike.
        const std::array<int, 4> alignment = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
        for (int column = 0; column < 4; ++column)
            page_.text(cell(column, top), QString::fromUtf8(headings[static_cast<std::size_t>(column)]),
                       page_.font(8, true), alignment[static_cast<std::size_t>(column)] | Qt::AlignVCenter);
        double y = top + kPayrollRow;
        // A heavy rule under the headings, then a thin one under each payroll line.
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
        // The column dividers run from the heading's top to the last line's bottom.
        for (int column = 1; column < 4; ++column)
            page_.line(edges[static_cast<std::size_t>(column)], top, edges[static_cast<std::size_t>(column)], y,
                       kThinRule, kRule);
        page_.frame(QRectF(0, top, w, y - top), kHeavyRule);

        // A 1.5 mm gap, then a strip of three boxed fields, one third of the width each, with bold
        // right-aligned values: the totals and the líquido.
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
        // The signature lines sit 13 mm below the statement, which leaves room to sign.
        const double lineY = top + 13;
        const double lineWidth = w * 0.42;
        const std::array<std::tuple<double, const char*, const std::string*>, 2> signers = {
            {{0, "Trabalhador", &espelho_.trabalhador}, {w - lineWidth, "Empregador", &espelho_.empresa}}};
        for (const auto& [x, role, name] : signers) {
            page_.line(x, lineY, x + lineWidth, lineY, 0.2);
            // The name goes just under the line and can shrink down to kSmallestName before it is
            // cut short. The role goes under the name.
            page_.text(QRectF(x, lineY + 0.6, lineWidth, 4), Q(*name), page_.font(kBodyPoints),
                       Qt::AlignHCenter | Qt::AlignVCenter, kInk, kSmallestName);
            page_.text(QRectF(x, lineY + 4.6, lineWidth, 3.6), QString::fromUtf8(role), page_.font(7),
                       Qt::AlignHCenter | Qt::AlignVCenter, kCaption);
        }
    }

    void drawFooter(double top)
    {
        const double w = width();
        // A thin rule just below the footer's top. Under it, the program's name sits at the left
        // and the date of issue at the right of the same band.
        page_.line(0, top + 0.8, w, top + 0.8, kThinRule, kRule);
        const QRectF band(0, top + 1.2, w, kFooterHeight - 1.2);
        page_.text(band, Q(espelho_.program), page_.font(7), Qt::AlignLeft | Qt::AlignVCenter, kCaption);
        page_.text(band, QStringLiteral("Emitido em ") + Q(espelho_.issued), page_.font(7),
                   Qt::AlignRight | Qt::AlignVCenter, kCaption);
    }

    EspelhoCanvas& page_;
    const Espelho& espelho_;
    const EspelhoLayout& layout_;
};

} // namespace quorrin::report
