#pragma once

// The core's headers use C++20 library headers that the meta-object compiler cannot
// read; it needs nothing from them.
#ifndef Q_MOC_RUN
#include "timecard/MonthCard.h"
#endif

#include <QDialog>

#include <optional>

class QPushButton;
class QTableWidget;

// "Menu › Dias a revisar…": the card's days that the clock's markings left open, one a
// row with its date, its markings and why. Enter or a double click on a day chooses
// it, so that its markings go into the day fields to be worked out and recorded.
class ReviewDaysDialog : public QDialog {
    Q_OBJECT

public:
    ReviewDaysDialog(const quorrin::MonthCard& card, QWidget* parent = nullptr);

    // The chosen day, once the dialog was accepted.
    std::optional<quorrin::ReviewDay> chosen() const { return chosen_; }

    QTableWidget* table() const { return table_; }

    // "05/11 qui" when the card's competência is known, "Dia 05" otherwise.
    static QString dateText(const quorrin::MonthCard& card, int row);

private:
    void choose();

    std::vector<quorrin::ReviewDay> days_;
    std::optional<quorrin::ReviewDay> chosen_;
    QTableWidget* table_ = nullptr;
    QPushButton* loadButton_ = nullptr;
};
