/*
 * Offers a cell store, read through a CellReader callback, as a Qt table model, shifting each
 * index by one so that store row 0 and column 0 become header data. Backgrounds and tips come from
 * three optional sources the model does not own: the review days, the card days and per-row tips,
 * checked in that order.
 */
#include "CardModel.h"

#include "CoreText.h"
#include "ReviewDayLook.h"

#include "timecalc/HoursText.h"
#include "timecard/DayText.h"

using quorrin::gui::FromCore;

CardModel::CardModel(CellReader cell, int rows, int columns, QObject* parent)
    : QAbstractTableModel(parent),
      cell_(std::move(cell)),
      rows_(rows),
      columns_(columns)
{
}

// One row fewer than the store, because the heading row is a header and not data; a valid parent
// has no children, which keeps the table flat.
int CardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_ - 1; }

int CardModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_ - 1; }

QVariant CardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    // Model (r, c) reads store (r+1, c+1): index (0, 0) is the first day row's first value column.
    case Qt::DisplayRole: return FromCore(cell_(index.row() + 1, index.column() + 1));
    case Qt::BackgroundRole:
        // A review day's background wins over a justified or outside-contract one.
        if (reviewDay(index.row() + 1))
            return quorrin::gui::kReviewDayBackground;
        if (!justification(index.row() + 1).isEmpty())
            return quorrin::gui::kJustifiedDayBackground;
        return {};
    case Qt::ToolTipRole:
        if (const quorrin::ReviewDay* day = reviewDay(index.row() + 1))
            return quorrin::gui::ReviewDayToolTip(*day);
        if (const QString why = justification(index.row() + 1); !why.isEmpty())
            return why;
        // The tips are indexed by store row; a row past the list's end, or an empty tip, shows
        // none.
        if (const auto row = static_cast<std::size_t>(index.row() + 1);
            rowTips_ && row < rowTips_->size() && !(*rowTips_)[row].isEmpty())
            return (*rowTips_)[row];
        return {};
    default: return {};
    }
}

const quorrin::ReviewDay* CardModel::reviewDay(int storeRow) const
{
    return reviewDays_ ? quorrin::FindReviewDay(*reviewDays_, storeRow) : nullptr;
}

QString CardModel::justification(int storeRow) const
{
    // Only store rows from kFirstDay to kLastDay have a card day; any other row, or no card days
    // set, gives no text.
    if (!cardDays_ || storeRow < quorrin::kFirstDay || storeRow > quorrin::kLastDay)
        return {};
    const quorrin::CardDay& day = cardDays_->day(storeRow);
    // A day outside the contract shows that text even if it also carries a justification.
    if (day.status == quorrin::DayStatus::Outside)
        return QStringLiteral("Fora do contrato");
    if (!day.justification)
        return {};
    QString text = FromCore(quorrin::JustificationText(*day.justification));
    if (day.justification->seconds)
        text += QStringLiteral(", %1 justificadas").arg(FromCore(quorrin::HoursText(*day.justification->seconds)));
    return text;
}

QVariant CardModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return FromCore(cell_(0, section + 1));
    return FromCore(cell_(section + 1, 0));
}

Qt::ItemFlags CardModel::flags(const QModelIndex& index) const
{
    // Shown, never edited nor selected through Qt: the grid keeps its own current row.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void CardModel::refresh()
{
    // Skipped when the model is empty, where the corner indexes would not exist.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}
