#pragma once

#include <QTableWidget>

namespace quorrin::afd {
struct MonthPlan;
struct PlannedDay;
} // namespace quorrin::afd

// The month as the AFD will fill it, one row per day: the date and weekday, the day's
// markings, the four times that go into the card, the jornada and what becomes of the
// day. Days left for review are highlighted and say why.
class AfdPreviewTable : public QTableWidget {
    Q_OBJECT

public:
    enum Column { Date, Markings, E1, S1, E1a, S1a, Jornada, Outcome, ColumnCount };

    explicit AfdPreviewTable(QWidget* parent = nullptr);

    void showPlan(const quorrin::afd::MonthPlan& plan);

    // What the table shows of a day, for the dialog's summary and for tests.
    static QString outcomeText(const quorrin::afd::PlannedDay& day);
    static QString dateText(const quorrin::afd::MonthPlan& plan, const quorrin::afd::PlannedDay& day);

private:
    static QString zonesText(const quorrin::afd::PlannedDay& day);
    void showDay(int row, const quorrin::afd::MonthPlan& plan, const quorrin::afd::PlannedDay& day);
    void setText(int row, int column, const QString& text);
};
