#pragma once

#include "timecard/CardDays.h"
#include "timecard/ReviewDay.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <string>
#include <vector>

// The view's side of a string grid's cell store. The store itself (the days or the
// values sheet of the month's card) stays the one truth; this model only shows it, by
// the store's own reading of a cell.
// Row 0 and column 0 of the store are the fixed heading row and label column, so they
// are offered as header data; store cell (c, r) of a day row is model index (r-1, c-1).
class CardModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A cell's text by the store's row and column; the rows and columns the store shows,
    // the heading row and the label column included.
    using CellReader = std::function<std::string(int row, int column)>;

    CardModel(CellReader cell, int rows, int columns, QObject* parent = nullptr);

    // The card's days to review, which must outlive the model: their rows are shown
    // with their own background and their markings and reason as the rows' tip.
    void setReviewDays(const std::vector<quorrin::ReviewDay>* days) { reviewDays_ = days; }
    // The card's days, which must outlive the model: a day justified, or outside the
    // employment, is shown with its own background and its reason as the row's tip.
    void setCardDays(const quorrin::CardDays* days) { cardDays_ = days; }
    // Each store row's tip (index 0 the heading row), which must outlive the model; an
    // empty one shows none.
    void setRowTips(const std::vector<QString>* tips) { rowTips_ = tips; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The store was written by a command: every cell and heading is shown afresh.
    void refresh();

private:
    const quorrin::ReviewDay* reviewDay(int storeRow) const;
    // "Atestado médico (CID J11)", "Fora do contrato"; empty for a day of neither.
    QString justification(int storeRow) const;

    CellReader cell_;
    int rows_;
    int columns_;
    const std::vector<quorrin::ReviewDay>* reviewDays_ = nullptr;
    const quorrin::CardDays* cardDays_ = nullptr;
    const std::vector<QString>* rowTips_ = nullptr;
};
