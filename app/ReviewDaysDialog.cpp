/*
 * Fills a read-only table, one row selected at a time, from a copy of the card's review days: each
 * row holds the date, markings and reason on the review background. choose(), reached by the
 * default button, by Enter or by a double click, copies the current row's day into chosen_ and
 * accepts; the caller reads chosen() after exec(). dateText() turns a card row into a date label
 * through the card's competência and first day, falling back to the row number.
 */
#include "ReviewDaysDialog.h"

#include "CoreText.h"
#include "ReviewDayLook.h"

#include "timecard/Calendar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using quorrin::gui::FromCore;

ReviewDaysDialog::ReviewDaysDialog(const quorrin::MonthCard& card, QWidget* parent)
    : QDialog(parent),
      days_(card.reviewDays)
{
    setObjectName(QStringLiteral("ReviewDaysDialog"));
    setWindowTitle(QStringLiteral("Dias a revisar"));

    auto* note = new QLabel(QStringLiteral("Dias em que as marcações do relógio não formam os dois horários. Tecle "
                                           "Enter num dia para levar as marcações aos campos do dia."),
                            this);
    note->setWordWrap(true);

    // One row per review day; an empty list gives a table with no rows.
    table_ = new QTableWidget(static_cast<int>(days_.size()), 3, this);
    table_->setObjectName(QStringLiteral("reviewTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Marcações"), QStringLiteral("Motivo")});
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the buttons instead of walking its cells.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const quorrin::ReviewDay& day = days_[i];
        const QString texts[] = {dateText(card, day.row), FromCore(day.markings), FromCore(day.reason)};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setBackground(quorrin::gui::kReviewDayBackground);
            table_->setItem(static_cast<int>(i), column, item);
        }
    }
    // Starts on the first day so that Enter chooses it at once; with no days there is no such cell
    // and choose() later finds no current row.
    table_->setCurrentCell(0, 0);

    loadButton_ = new QPushButton(QStringLiteral("&Levar ao dia"), this);
    loadButton_->setObjectName(QStringLiteral("loadButton"));
    loadButton_->setDefault(true);
    loadButton_->setAutoDefault(true);
    auto* closeButton = new QPushButton(QStringLiteral("&Fechar"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Only "Levar ao dia" is the default, so Enter on the list loads a day rather than closing.
    closeButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(loadButton_);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    // Enter on the list reaches the default button; a double click chooses the day too.
    connect(table_, &QTableWidget::cellDoubleClicked, this, &ReviewDaysDialog::choose);
    connect(loadButton_, &QPushButton::clicked, this, &ReviewDaysDialog::choose);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    table_->setFocus();
    resize(560, 320);
}

void ReviewDaysDialog::choose()
{
    const int row = table_->currentRow();
    // No current row (-1) or a row beyond the copied days chooses nothing and leaves the dialog
    // open.
    if (row < 0 || row >= static_cast<int>(days_.size()))
        return;
    chosen_ = days_[static_cast<std::size_t>(row)];
    accept();
}

QString ReviewDaysDialog::dateText(const quorrin::MonthCard& card, int row)
{
    // An unreadable competência skips the calendar and falls to the "Dia NN" label.
    if (const auto month = quorrin::ParseCompetencia(card.folha.competencia)) {
        // A period from the 21st puts rows 21 to 31 in the month before.
        const quorrin::MonthCalendar calendar(*month, {}, card.folha.firstDay);
        // Keeps the first five characters of the date text, day and month, then the weekday
        // abbreviation, as in "05/11 qui".
        if (calendar.hasDate(row))
            return FromCore(quorrin::DateText(calendar.date(row)).substr(0, 5) + ' ' +
                            std::string(quorrin::WeekdayAbbreviation(calendar.weekday(row))));
    }
    // The row is padded to two digits: row 5 gives "Dia 05".
    return QStringLiteral("Dia %1").arg(row, 2, 10, QLatin1Char('0'));
}
