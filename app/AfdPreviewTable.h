#pragma once

#include <QTableWidget>

namespace quorrin {
struct MonthCard;
namespace afd {
struct MonthPlan;
struct PlannedDay;
} // namespace afd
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
    void showPlan(const quorrin::afd::MonthPlan& plan, const quorrin::MonthCard* filled);

    // What the table shows of a day, for the dialog's summary and for tests.
    static QString outcomeText(const quorrin::afd::PlannedDay& day);
    static QString dateText(const quorrin::afd::MonthPlan& plan, const quorrin::afd::PlannedDay& day);

private:
    static QString zonesText(const quorrin::afd::PlannedDay& day);
    void showDay(int row, const quorrin::afd::MonthPlan& plan, const quorrin::afd::PlannedDay& day,
                 const quorrin::MonthCard* filled);
    void setText(int row, int column, const QString& text);
};
