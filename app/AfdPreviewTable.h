#pragma once

#include <QTableWidget>

namespace quorrin {
struct MonthCard;
namespace planejamento {
struct MonthPlan;
struct PlannedDay;
} // namespace planejamento
} // namespace quorrin

// The month as the AFD will fill it, one row per day: the date and weekday, the day's
// markings, the four times that go into the card, the jornada, the day's total,
// overtime and absence as the card will have them, and what becomes of the day. Days
// left for review are highlighted and say why.
class AfdPreviewTable : public QTableWidget {
    Q_OBJECT

public:
    enum Column { Date, Markings, E1, S1, E1a, S1a, Jornada, Total, Extra50, Extra100, Absence, Outcome, ColumnCount };

    explicit AfdPreviewTable(QWidget* parent = nullptr);

    // `filled` is the card the plan makes, for its figures; nullptr when the plan
    // cannot be recorded.
    void showPlan(const quorrin::planejamento::MonthPlan& plan, const quorrin::MonthCard* filled);

    // What the table shows of a day, for the dialog's summary and for tests.
    static QString outcomeText(const quorrin::planejamento::PlannedDay& day);
    static QString dateText(const quorrin::planejamento::MonthPlan& plan, const quorrin::planejamento::PlannedDay& day);

private:
    static QString zonesText(const quorrin::planejamento::PlannedDay& day);
    void showDay(int row, const quorrin::planejamento::MonthPlan& plan, const quorrin::planejamento::PlannedDay& day,
                 const quorrin::MonthCard* filled);
    void setText(int row, int column, const QString& text);
};
