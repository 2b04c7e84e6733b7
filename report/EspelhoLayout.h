#pragma once

#include "Espelho.h"
#include "EspelhoCanvas.h"

#include <QColor>

#include <array>

// The espelho's page laid out: its measures and the vertical places of its parts.
namespace quorrin::report {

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

// The day rows' text (the canvas shrinks a text down to kSmallestPoints).
constexpr double kBodyPoints = 9;
constexpr double kPayrollPoints = 8.5;
constexpr double kOccurrencePoints = 7;
// A month's sum is never cut: beside the markings' column a month of three-digit hours
// needs the size the markings themselves go down to.
constexpr double kSmallestTotal = 5.5;

// A day to review: its markings take the first four clock columns, its mark the rest.
constexpr int kReviewSpan = 4;

inline const QColor kRule(0x80, 0x80, 0x80);
inline const QColor kRestDayShade(0xDE, 0xDE, 0xDE);

inline constexpr std::array<const char*, 11> kTimeHeadings = {
    "Entrada", "Saída", "Entrada", "Saída", "Direta", "Noturna", "Diurna", "Total", "50 %", "100 %", "Ausente"};

// The vertical places of the page, worked out for one paint rectangle.
struct EspelhoLayout {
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

} // namespace quorrin::report
