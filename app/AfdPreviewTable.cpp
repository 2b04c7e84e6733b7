/*
 * Fills a read-only table with one row per day of a month plan. showPlan sizes the table to the
 * plan's days and hands each one to showDay, which writes every cell as a new item, takes the four
 * card figures from the filled card when there is one, and colours review days and rest-day dates.
 * outcomeText and dateText are static, so the same wording can be produced without a table, and
 * zonesText builds the tooltip of the markings column.
 */
#include "AfdPreviewTable.h"

#include "CoreText.h"
#include "ReviewDayLook.h"

#include "planejamento/MonthPlan.h"
#include "timecard/MonthCard.h"
#include "timecard/Calendar.h"

#include <QHeaderView>

namespace {

using quorrin::planejamento::DayPlan;
using quorrin::planejamento::PlannedDay;
using quorrin::gui::FromCore;

// Used only for the date cell of a rest day; the other cells of that row keep the default text
// colour.
const QColor kRestDayText(150, 40, 40);

} // namespace

// The table starts with no rows and showPlan sets the count. Header labels must stay in the order
// of the Column enum, which also fixes the column count.
AfdPreviewTable::AfdPreviewTable(QWidget* parent) : QTableWidget(0, ColumnCount, parent)
{
    setObjectName(QStringLiteral("previewTable"));
    setHorizontalHeaderLabels({QStringLiteral("Dia"), QStringLiteral("Marcações"), QStringLiteral("Entrada"),
                               QStringLiteral("Saída"), QStringLiteral("Entrada"), QStringLiteral("Saída"),
                               QStringLiteral("Jornada"), QStringLiteral("Total"), QStringLiteral("Extra50"),
                               QStringLiteral("Extra100"), QStringLiteral("Ausente"), QStringLiteral("Situação")});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    // The reason of a day for review takes what is left of the width.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(Outcome, QHeaderView::Stretch);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table: the arrows scroll it.
    setTabKeyNavigation(false);
    setWordWrap(false);
}

// Only Review adds the plan's reason after its prefix, and Empty is told apart by restDay. A value
// the switch does not name gives an empty string.
QString AfdPreviewTable::outcomeText(const PlannedDay& day)
{
    switch (day.plan) {
    case DayPlan::Filled: return QStringLiteral("Preenchido");
    case DayPlan::Review: return QStringLiteral("Revisar: ") + FromCore(day.reason);
    case DayPlan::Absence: return QStringLiteral("Faltou dia inteiro");
    case DayPlan::RestDay: return QStringLiteral("DSR (Descanso Remunerado)");
    case DayPlan::Empty: return day.restDay ? QStringLiteral("Descanso") : QStringLiteral("Em branco");
    }
    return {};
}

QString AfdPreviewTable::dateText(const quorrin::planejamento::MonthPlan& plan, const PlannedDay& day)
{
    // Day and month are zero-padded to two digits, so day 5 of March gives "05/03" followed by the
    // weekday's abbreviation.
    return QStringLiteral("%1/%2 %3")
        .arg(day.day, 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(plan.month.month()), 2, 10, QLatin1Char('0'))
        .arg(FromCore(quorrin::WeekdayAbbreviation(day.weekday)));
}

void AfdPreviewTable::showPlan(const quorrin::planejamento::MonthPlan& plan, const quorrin::MonthCard* filled)
{
    // Setting the row count first drops the extra rows of a longer month shown before; every
    // remaining row is then rewritten in full.
    setRowCount(static_cast<int>(plan.days.size()));
    for (std::size_t i = 0; i < plan.days.size(); ++i)
        showDay(static_cast<int>(i), plan, plan.days[i], filled);
}

void AfdPreviewTable::showDay(int row, const quorrin::planejamento::MonthPlan& plan, const PlannedDay& day,
                              const quorrin::MonthCard* filled)
{
    setText(row, Date, dateText(plan, day));
    setText(row, Markings, FromCore(day.markingsText()));
    item(row, Markings)->setToolTip(zonesText(day));
    // E1 through S1a are four consecutive enum values, so column - E1 indexes day.times from 0 to
    // 3.
    for (int column = E1; column <= S1a; ++column)
        setText(row, column, FromCore(day.times[static_cast<std::size_t>(column - E1)]));
    setText(row, Jornada, FromCore(day.jornada));
    using quorrin::CardColumn;
    const std::pair<int, CardColumn> figures[] = {{Total, CardColumn::Total},
                                                  {Extra50, CardColumn::Extra50},
                                                  {Extra100, CardColumn::Extra100},
                                                  {Absence, CardColumn::Ausente}};
    // Without a filled card these four cells stay empty rather than being worked out from the
    // plan.
    for (const auto& [column, cardColumn] : figures)
        setText(row, column, filled ? FromCore(filled->days.cell(day.day, cardColumn)) : QString());
    setText(row, Outcome, outcomeText(day));
    // A long reason is cut at the table's edge: the pointer reads it whole.
    item(row, Outcome)->setToolTip(outcomeText(day));
    // Every column of the row was set above, so item() finds a cell in each. A review day tints
    // the whole row; a rest day colours only its date.
    for (int column = 0; column < ColumnCount; ++column) {
        QTableWidgetItem* cell = item(row, column);
        if (day.plan == DayPlan::Review)
            cell->setBackground(quorrin::gui::kReviewDayBackground);
        if (day.restDay && column == Date)
            cell->setForeground(kRestDayText);
    }
}

QString AfdPreviewTable::zonesText(const PlannedDay& day)
{
    // The clock's time zone is shown, never applied: the card takes the time as marked.
    QStringList markings;
    // Each marking takes one line: its clock text, then the zone in parentheses when ZoneText
    // gives one. A day without markings gets an empty tooltip.
    for (const quorrin::afd::ClockMarking& marking : day.markings) {
        const std::string zone = quorrin::afd::ZoneText(marking);
        markings << FromCore(quorrin::afd::ClockText(marking)) +
                (zone.empty() ? QString() : QStringLiteral(" (fuso %1)").arg(FromCore(zone)));
    }
    return markings.join(QLatin1Char('\n'));
}

void AfdPreviewTable::setText(int row, int column, const QString& text)
{
    // setItem hands the new item to the table, which replaces whatever item was in the cell.
    auto* cell = new QTableWidgetItem(text);
    setItem(row, column, cell);
}
