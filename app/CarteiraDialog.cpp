/*
 * Lists the client companies found in a carteira folder with their state in one competência, and
 * closes the chosen ones through a closer the caller passes in. refresh() rebuilds folders_ and
 * the table together, so table row i is folders_[i]; closeSelected() maps the chosen rows back to
 * folders_, calls the closer for each in row order, then refreshes. Enter in a line edit goes to
 * the default refresh button, Enter in the table goes to closeSelected() through the event filter,
 * and the carteira folder setting is read at construction and written after each successful read.
 */
#include "CarteiraDialog.h"

#include "CoreText.h"

#include "carteira/Situation.h"
#include "report/EspelhoPdf.h"
#include "timecard/Calendar.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>
#include <set>

using quorrin::gui::FromCore;
using quorrin::gui::ToCore;

namespace {

// The month before this one: the competência an office closes now.
QString LastMonth()
{
    using namespace std::chrono;
    // Subtracting a chrono month crosses the year: in January the result is December of the year
    // before.
    const year_month_day today = quorrin::report::Today();
    return FromCore(quorrin::CompetenciaText(year_month{today.year(), today.month()} - months{1}));
}

QTableWidgetItem* Cell(const QString& text)
{
    // Selectable and enabled but not editable, so the table can only be read and selected.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

CarteiraDialog::CarteiraDialog(QWidget* parent, CompanyCloser closeCompany)
    : QDialog(parent), closeCompany_(std::move(closeCompany))
{
    setObjectName(QStringLiteral("CarteiraDialog"));
    setWindowTitle(QStringLiteral("Carteira"));

    // The remembered folder and the month before this one are the starting values; the list is
    // read at once below only when a folder was remembered, so a first run opens empty and without
    // an error text.
    folder_ = new QLineEdit(QSettings().value(QLatin1String(kFolderSetting)).toString(), this);
    folder_->setObjectName(QStringLiteral("carteiraEdit"));
    folderButton_ = new QPushButton(QStringLiteral("Escolher…"), this);
    folderButton_->setObjectName(QStringLiteral("carteiraButton"));
    month_ = new QLineEdit(LastMonth(), this);
    month_->setObjectName(QStringLiteral("monthEdit"));
    // The mask only lets digits in, two before the slash and four after; ParseCompetencia still
    // decides whether the text is a month.
    month_->setInputMask(QStringLiteral("99/9999"));
    month_->setMaximumWidth(90);
    refreshButton_ = new QPushButton(QStringLiteral("Atualizar"), this);
    refreshButton_->setObjectName(QStringLiteral("refreshButton"));
    // Seven columns, filled by refresh() in this order; only the company name stretches, the
    // others fit their content.
    companies_ = new QTableWidget(0, 7, this);
    companies_->setObjectName(QStringLiteral("companyTable"));
    companies_->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Razão social"),
                                           QStringLiteral("CNPJ"), QStringLiteral("Trabalhadores"),
                                           QStringLiteral("Situação"), QStringLiteral("Dias a revisar"),
                                           QStringLiteral("Último fechamento")});
    companies_->setSelectionBehavior(QAbstractItemView::SelectRows);
    companies_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    companies_->verticalHeader()->hide();
    companies_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    companies_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The filter turns Enter in the table into closeSelected() before the table handles the key.
    companies_->installEventFilter(this);
    closeButton_ = new QPushButton(QStringLiteral("Fechar as selecionadas"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    auto* done = new QPushButton(QStringLiteral("Sair"), this);
    done->setObjectName(QStringLiteral("doneButton"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusLabel"));
    status_->setWordWrap(true);

    // Enter in the carteira or the competência reads the list again; in the list it
    // closes the selected companies (eventFilter). No other button takes it.
    for (QPushButton* button : {folderButton_, closeButton_, done})
        button->setAutoDefault(false);
    refreshButton_->setDefault(true);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_);
    folderRow->addWidget(folderButton_);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(month_);
    monthRow->addWidget(refreshButton_);
    monthRow->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Carteira:"), folderRow);
    form->addRow(QStringLiteral("Competência:"), monthRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(closeButton_);
    buttons->addWidget(done);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(companies_, 1);
    layout->addLayout(buttons);
    resize(900, 480);

    connect(folderButton_, &QPushButton::clicked, this, &CarteiraDialog::chooseFolder);
    connect(refreshButton_, &QPushButton::clicked, this, &CarteiraDialog::refresh);
    // Leaving either edit also reads the list again, so a typed folder or month shows without
    // pressing the button.
    connect(folder_, &QLineEdit::editingFinished, this, &CarteiraDialog::refresh);
    connect(month_, &QLineEdit::editingFinished, this, &CarteiraDialog::refresh);
    connect(closeButton_, &QPushButton::clicked, this, &CarteiraDialog::closeSelected);
    connect(done, &QPushButton::clicked, this, &QDialog::reject);
    // A double click closes the whole selection, not only the clicked row.
    connect(companies_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { closeSelected(); });
    if (!folder_->text().isEmpty())
        refresh();
}

void CarteiraDialog::chooseFolder()
{
    // The picker starts at the typed path; a cancelled picker returns an empty path and changes
    // nothing.
    const QString path = QFileDialog::getExistingDirectory(this, QStringLiteral("Carteira"), folder_->text());
    if (path.isEmpty())
        return;
    folder_->setText(QDir::toNativeSeparators(path));
    refresh();
}

void CarteiraDialog::refresh()
{
    // Both are emptied first, so each early return below leaves an empty table with the status
    // label telling why.
    companies_->setRowCount(0);
    folders_.clear();
    const QString folder = folder_->text().trimmed();
    const std::optional<std::chrono::year_month> month = quorrin::ParseCompetencia(ToCore(month_->text()));
    // An empty folder or a month that does not parse stops here, before the disk is read.
    if (folder.isEmpty() || !month) {
        status_->setText(QStringLiteral("Informe a pasta da carteira e a competência, como 06/2026."));
        return;
    }
    // A failure reading the folder shows the error's message as the status, and the folder is then
    // not remembered.
    try {
        folders_ = quorrin::carteira::CompanyFolders(ToCore(folder));
    } catch (const std::exception& error) {
        status_->setText(FromCore(error.what()));
        return;
    }
    QSettings().setValue(QLatin1String(kFolderSetting), folder);
    companies_->setRowCount(static_cast<int>(folders_.size()));
    int closed = 0;
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        const quorrin::carteira::CompanyStatus status = quorrin::carteira::StatusOf(folders_[i], *month);
        const int row = static_cast<int>(i);
        companies_->setItem(row, 0, Cell(FromCore(status.folder)));
        companies_->setItem(row, 1, Cell(FromCore(status.name)));
        companies_->setItem(row, 2, Cell(FromCore(status.taxId)));
        // A count the status does not have shows as an empty cell, not as zero.
        companies_->setItem(row, 3, Cell(status.workers ? QString::number(*status.workers) : QString()));
        QTableWidgetItem* situation = Cell(FromCore(std::string(SituationText(status.situation))));
        QStringList why;
        for (const std::string& reason : status.refusal)
            why << FromCore(reason);
        // The refusal reasons, one per line, become the situation cell's tip; with no reasons the
        // tip is empty.
        situation->setToolTip(why.join(QLatin1Char('\n')));
        companies_->setItem(row, 4, situation);
        companies_->setItem(row, 5, Cell(status.reviewDays ? QString::number(*status.reviewDays) : QString()));
        // The last close time shown is the summary file's modification time in that competência's
        // close folder, shown only for a company whose status holds a close time; the closed count
        // below uses the same test.
        const QFileInfo resumo(FromCore(quorrin::carteira::CloseFolderOf(folders_[i], *month)) + QLatin1Char('/') +
                               FromCore(std::string(quorrin::fechamento::kResumoFile)));
        const bool finished = status.closedAt.has_value();
        companies_->setItem(row, 6, Cell(finished ? resumo.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                  : QString()));
        closed += finished ? 1 : 0;
    }
    status_->setText(QStringLiteral("%1 de %2 empresas fechadas em %3.")
                         .arg(closed)
                         .arg(folders_.size())
                         .arg(FromCore(quorrin::CompetenciaText(*month))));
    // The first row becomes current when none is, so Enter in the table has a company to close
    // even with nothing selected.
    if (companies_->rowCount() > 0 && companies_->currentRow() < 0)
        companies_->setCurrentCell(0, 0);
}

void CarteiraDialog::closeSelected()
{
    // A month that does not parse closes nothing.
    const std::optional<std::chrono::year_month> month = quorrin::ParseCompetencia(ToCore(month_->text()));
    if (!month)
        return;
    // The std::set keeps the rows in ascending order and once each; with no selection the current
    // row alone is taken.
    std::set<int> rows;
    for (const QModelIndex& index : companies_->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty() && companies_->currentRow() >= 0)
        rows.insert(companies_->currentRow());
    // The folders as read, one close after the other; the list is read again after them.
    // A company that cannot be closed as its folder stands is told, and the next goes on.
    const std::vector<quorrin::carteira::CompanyFolder> folders = folders_;
    QStringList refused;
    for (const int row : rows) {
        // A row past the copied list is skipped; a company with listed problems is never handed to
        // the closer, and its name with its first problem is collected instead.
        if (row >= static_cast<int>(folders.size()))
            continue;
        const quorrin::carteira::CompanyFolder& company = folders[static_cast<std::size_t>(row)];
        if (!company.problems.empty()) {
            refused << FromCore(company.name + ": " + company.problems.front());
            continue;
        }
        closeCompany_(company, *month);
    }
    // The refresh rewrites the status text, so the refusals are set after it and replace the
    // closed count.
    refresh();
    if (!refused.isEmpty())
        status_->setText(refused.join(QLatin1Char('\n')));
}

bool CarteiraDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Return and the keypad's Enter both close the selection and are consumed; every other key,
    // and every other watched object, goes on to the base filter.
    if (watched == companies_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            closeSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
