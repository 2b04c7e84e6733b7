/*
 * A dialog that imports one worker's month from an AFD file. The operator picks a worker and a
 * month, sets the jornadas, holidays and two choices, previews the card and accepts. The
 * constructor builds and fills the widgets before connecting them, then loads the chosen worker.
 * loadWorker asks loadMarkings_ for that worker's markings and lost markings, which markings_ and
 * lost_ keep, and may move to his latest month. refreshPreview turns the fields into options_,
 * plans the month into plan_ and fills a card only for the preview and totals. Typing restarts a
 * 250 ms timer that refreshes; importIfValid first flushes a pending refresh.
 */
#include "AfdImportDialog.h"

#include "AfdPreviewTable.h"
#include "CoreText.h"
#include "EnterKeyNavigator.h"
#include "MaskedTimeEdit.h"
#include "MessageBox.h"

#include "afd/Shifts.h"
#include "timecard/Calendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace quorrin::afd;
using namespace quorrin::planejamento;
using quorrin::gui::FromCore;
using quorrin::gui::ToCore;

// One int per month, counted from year 0, so the month box can hold it as item data and findData
// can find it: March 2024 gives 2024 * 12 + 3 - 1 = 24290.
int MonthKey(std::chrono::year_month month)
{
    return static_cast<int>(month.year()) * 12 + static_cast<int>(static_cast<unsigned>(month.month())) - 1;
}

// Reverses MonthKey: 24290 / 12 is 2024 and 24290 % 12 is 2, so month 3 of 2024.
std::chrono::year_month MonthOfKey(int key)
{
    return std::chrono::year{key / 12} / std::chrono::month{static_cast<unsigned>(key % 12 + 1)};
}

// "123.456.789-09  Ana Lima  (4 marcações, 1 repetida)"; a number that is no CPF or
// PIS is pointed out beside it.
QString WorkerText(const WorkerSummary& worker)
{
    // Printed as a CPF or a PIS according to the kind the file gave the worker.
    QString text = FromCore(TaxIdOf(worker.id, worker.kind).formatted());
    if (!worker.validId)
        text += QStringLiteral(" (") + FromCore(kInvalidId) + QLatin1Char(')');
    if (!worker.name.empty())
        text += QStringLiteral("  ") + FromCore(worker.name);
    return text + QStringLiteral("  (") + FromCore(worker.markingsText()) + QLatin1Char(')');
}

// The field is parented to the dialog, which owns and deletes it.
MaskedTimeEdit* JornadaField(const char* name, const std::string& text, QWidget* parent)
{
    auto* field = new MaskedTimeEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setClockText(text);
    field->setFixedWidth(80);
    return field;
}

} // namespace

AfdImportDialog::AfdImportDialog(const AfdContents& contents, const CardOptions& defaults, MarkingLoader loadMarkings,
                                 QWidget* parent, const std::string& workerId,
                                 std::optional<std::chrono::year_month> month)
    : QDialog(parent),
      contents_(contents),
      loadMarkings_(std::move(loadMarkings))
{
    setObjectName(QStringLiteral("AfdImportDialog"));
    setWindowTitle(QStringLiteral("Importar AFD do relógio de ponto"));
    // Widgets are filled before connectControls, so adding the first item to each box fires no
    // loadWorker or refreshPreview. loadWorker runs once at the end, when both boxes hold their
    // choice.
    buildControls(defaults);
    buildLayout();
    fillWorkers(workerId);
    fillMonths(month);
    fillSkippedLines();
    fillNotes();
    connectControls();
    letEnterMoveOn();
    loadWorker();
    workerBox_->setFocus();
    // Wide enough that the day's "Situação" reads beside the figures; a longer reason is
    // cut with "…" and read whole as the cell's tip.
    resize(980, 660);
}

void AfdImportDialog::buildControls(const CardOptions& defaults)
{
    company_ = new QLabel(this);
    company_->setObjectName(QStringLiteral("company"));
    company_->setText(contents_.company.empty() ? QStringLiteral("(o arquivo não traz o nome da empresa)")
                                                : FromCore(contents_.company));
    workerBox_ = new QComboBox(this);
    workerBox_->setObjectName(QStringLiteral("workerBox"));
    monthBox_ = new QComboBox(this);
    monthBox_->setObjectName(QStringLiteral("monthBox"));
    weekdayJornada_ = JornadaField("weekdayJornada", defaults.weekdayJornada, this);
    saturdayJornada_ = JornadaField("saturdayJornada", defaults.saturdayJornada, this);
    restDayJornada_ = JornadaField("restDayJornada", defaults.restDayJornada, this);
    holidays_ = new QLineEdit(this);
    holidays_->setObjectName(QStringLiteral("holidays"));
    holidays_->setPlaceholderText(QStringLiteral("ex.: 16,17 (Carnaval), 4 (feriado municipal)"));
    // The page "Folha"'s list: the import writes it back as edited here.
    QStringList holidays;
    // Written as "16,17,4"; options() reads the text back with ParseDayList, so the list comes
    // back as edited.
    for (const int day : defaults.extraHolidays)
        holidays << QString::number(day);
    holidays_->setText(holidays.join(QLatin1Char(',')));
    blankWhenUnmarked_ = new QCheckBox(QStringLiteral("Dia de trabalho sem marcação fica em branco (sem falta)"), this);
    blankWhenUnmarked_->setObjectName(QStringLiteral("blankWhenUnmarked"));
    // Inverted: checked means an unmarked working day is not an absence.
    blankWhenUnmarked_->setChecked(!defaults.absenceWhenUnmarked);
    restDayAsDsr_ =
        new QCheckBox(QStringLiteral("Domingo ou feriado sem marcação como DSR (Descanso Remunerado)"), this);
    restDayAsDsr_->setObjectName(QStringLiteral("restDayAsDsr"));
    restDayAsDsr_->setChecked(defaults.restDayAsDsr);
    preview_ = new AfdPreviewTable(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    markerWarning_ = new QLabel(this);
    markerWarning_->setObjectName(QStringLiteral("markerWarning"));
    markerWarning_->setStyleSheet(QStringLiteral("color: #8a1c00; font-weight: bold;"));
    markerWarning_->setWordWrap(true);
    markerWarning_->hide();
    monthTotals_ = new QLabel(this);
    monthTotals_->setObjectName(QStringLiteral("monthTotals"));
    // Short enough that typing a clock text of six digits rebuilds the preview once.
    previewTimer_ = new QTimer(this);
    previewTimer_->setObjectName(QStringLiteral("previewTimer"));
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(250);
    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("fileNotes"));
    notes_->setWordWrap(true);
    skipped_ = new QPlainTextEdit(this);
    skipped_->setObjectName(QStringLiteral("skippedLines"));
    skipped_->setReadOnly(true);
    skipped_->setTabChangesFocus(true);
    skipped_->setMaximumHeight(70);
    // Click-only focus keeps Tab from stopping in this read-only list.
    skipped_->setFocusPolicy(Qt::ClickFocus);
    // Plain buttons in a fixed order: Enter from the last field reaches "Importar" first
    // on every desktop.
    importButton_ = new QPushButton(QStringLiteral("&Importar"), this);
    importButton_->setObjectName(QStringLiteral("importButton"));
    // The default button takes Enter when no other widget uses it.
    importButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
}

void AfdImportDialog::buildLayout()
{
    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("Empresa:"), company_);
    choices->addRow(QStringLiteral("&Trabalhador:"), workerBox_);
    choices->addRow(QStringLiteral("&Mês:"), monthBox_);

    auto* jornadas = new QHBoxLayout;
    const std::pair<const char*, MaskedTimeEdit*> fields[] = {{"Segunda a sexta:", weekdayJornada_},
                                                              {"Sábado:", saturdayJornada_},
                                                              {"Domingos e feriados:", restDayJornada_}};
    for (const auto& [caption, field] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(field);
        jornadas->addWidget(label);
        jornadas->addWidget(field);
    }
    jornadas->addStretch();
    choices->addRow(QStringLiteral("Jornadas:"), jornadas);
    // Empty-label row for the warning, hidden until showMarkerWarning finds something to say.
    choices->addRow(QString(), markerWarning_);
    choices->addRow(QStringLiteral("&Feriados do mês (dias):"), holidays_);
    choices->addRow(QString(), blankWhenUnmarked_);
    choices->addRow(QString(), restDayAsDsr_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    // Stretch 1: the preview takes all the height the other rows leave.
    layout->addWidget(preview_, 1);
    layout->addWidget(monthTotals_);
    layout->addWidget(status_);
    layout->addWidget(notes_);
    layout->addWidget(new QLabel(QStringLiteral("Linhas ignoradas do arquivo:"), this));
    layout->addWidget(skipped_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
}

void AfdImportDialog::fillWorkers(const std::string& workerId)
{
    // The card's own worker, when the page names one the file has, typed with its
    // dots and dash or without.
    const auto digits = [](std::string_view text) {
        std::string kept;
        for (const char c : text)
            if (c >= '0' && c <= '9')
                kept += c;
        return kept;
    };
    const std::string wanted = digits(workerId);
    for (const WorkerSummary& worker : contents_.workers) {
        // The item data holds the identifier, and item i matches contents_.workers[i], which
        // worker() relies on.
        workerBox_->addItem(WorkerText(worker), QVariant::fromValue<qulonglong>(worker.id));
        // With no worker id or no match, the box stays on the first worker added. If several
        // match, the last one wins.
        if (!wanted.empty() && digits(TaxIdOf(worker.id, worker.kind).formatted()) == wanted)
            workerBox_->setCurrentIndex(workerBox_->count() - 1);
    }
}

void AfdImportDialog::fillMonths(std::optional<std::chrono::year_month> month)
{
    // The items follow contents_.months in order, so the last one is taken as the latest.
    for (const std::chrono::year_month listed : contents_.months)
        monthBox_->addItem(FromCore(quorrin::CompetenciaText(listed)), MonthKey(listed));
    // Until the worker's markings are read, the latest month.
    monthBox_->setCurrentIndex(monthBox_->count() - 1);
    // True only when a month was given and the file lists it. Then showWorkersLastMonth leaves the
    // box alone.
    monthChosen_ = month && selectMonth(*month);
}

bool AfdImportDialog::selectMonth(std::chrono::year_month month)
{
    // findData answers -1 when the month is not listed, and the box then keeps its current month.
    const int index = monthBox_->findData(MonthKey(month));
    if (index < 0)
        return false;
    // Blocked so the change triggers no refreshPreview; loadWorker refreshes once afterwards.
    const QSignalBlocker quiet(monthBox_);
    monthBox_->setCurrentIndex(index);
    return true;
}

void AfdImportDialog::showWorkersLastMonth()
{
    // Leaves the box when the operator picked a month or when there are no markings. Otherwise
    // markings_ is not empty, so at least one shift exists.
    if (monthChosen_ || markings_.empty())
        return;
    // A shift belongs to the day it starts on.
    const std::vector<Shift> shifts = GroupShifts(markings_);
    // The last shift's first marking decides: a shift from 31 January 22:00 into 1 February
    // selects January.
    const std::chrono::year_month_day start{shifts.back().markings.front().date()};
    selectMonth(start.year() / start.month());
}

void AfdImportDialog::fillSkippedLines()
{
    QStringList lines;
    for (const SkippedLine& skipped : contents_.skipped)
        lines << FromCore(skipped.message());
    // skippedCount counts every skipped line, skipped only those kept with a message: 433 skipped
    // with 100 kept gives "… e mais 333 linhas ignoradas".
    const std::uint64_t untold = contents_.skippedCount - contents_.skipped.size();
    if (untold > 0)
        lines << (untold == 1 ? QStringLiteral("… e mais 1 linha ignorada")
                              : QStringLiteral("… e mais %1 linhas ignoradas").arg(untold));
    if (lines.isEmpty())
        lines << QStringLiteral("Nenhuma: todas as linhas do arquivo foram lidas.");
    skipped_->setPlainText(lines.join(QLatin1Char('\n')));
}

void AfdImportDialog::fillNotes()
{
    // What the file says of itself: a CRC of another variant than the layout's, a
    // trailer whose counts were not all read.
    QStringList notes;
    for (const std::string& note : contents_.notes())
        notes << FromCore(note);
    notes_->setText(notes.join(QLatin1Char('\n')));
    // The label takes no room when the file has no notes.
    notes_->setVisible(!notes.isEmpty());
}

void AfdImportDialog::connectControls()
{
    // A new worker reloads his markings; a new month only re-plans the ones already read.
    connect(workerBox_, &QComboBox::currentIndexChanged, this, &AfdImportDialog::loadWorker);
    connect(monthBox_, &QComboBox::currentIndexChanged, this, &AfdImportDialog::refreshPreview);
    // activated fires only on the operator's choice, not on setCurrentIndex, so a month he picked
    // survives later worker changes.
    connect(monthBox_, &QComboBox::activated, this, [this] { monthChosen_ = true; });
    for (MaskedTimeEdit* field : {weekdayJornada_, saturdayJornada_, restDayJornada_}) {
        connect(field, &QLineEdit::textChanged, this, &AfdImportDialog::typed);
        connect(
            field, &MaskedTimeEdit::rejectedExit, this,
            [this](const QString& message) { MessageBox::error(this, message); }, Qt::QueuedConnection);
    }
    connect(holidays_, &QLineEdit::textChanged, this, &AfdImportDialog::typed);
    connect(previewTimer_, &QTimer::timeout, this, &AfdImportDialog::refreshPreview);
    // Checkboxes refresh at once; only typed text waits for the timer.
    connect(blankWhenUnmarked_, &QCheckBox::toggled, this, &AfdImportDialog::refreshPreview);
    connect(restDayAsDsr_, &QCheckBox::toggled, this, &AfdImportDialog::refreshPreview);
    connect(importButton_, &QPushButton::clicked, this, &AfdImportDialog::importIfValid);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void AfdImportDialog::letEnterMoveOn()
{
    EnterKeyNavigator::letButtonsTakeEnter(this);
    auto* enter = new EnterKeyNavigator(this);
    enter->installOn({workerBox_, monthBox_, weekdayJornada_, saturdayJornada_, restDayJornada_, holidays_,
                      blankWhenUnmarked_, restDayAsDsr_, preview_});
}

void AfdImportDialog::loadWorker()
{
    // Cleared first, so a worker who cannot be loaded, or no worker at all, keeps nothing of the
    // previous one.
    markings_.clear();
    lost_.clear();
    if (workerBox_->currentIndex() >= 0) {
        const WorkerId id = worker().id;
        // The dialog answers inside the event loop: nothing may be thrown through it.
        try {
            const AfdContents read = loadMarkings_(id);
            markings_ = read.markingsOf(id);
            lost_ = read.lostMarkingsOf(id);
        } catch (const std::exception& error) {
            markings_.clear();
            lost_.clear();
            showStatus(FromCore(error.what()), true);
            importButton_->setEnabled(false);
            return;
        }
    }
    // The month must be set before refreshPreview plans it.
    showWorkersLastMonth();
    refreshPreview();
}

std::optional<CardOptions> AfdImportDialog::options()
{
    const auto holidays = quorrin::ParseDayList(ToCore(holidays_->text()));
    // The holidays text is the only field that can fail to parse here.
    if (!holidays)
        return std::nullopt;
    CardOptions options;
    options.weekdayJornada = weekdayJornada_->clockText();
    options.saturdayJornada = saturdayJornada_->clockText();
    options.restDayJornada = restDayJornada_->clockText();
    options.extraHolidays = *holidays;
    options.absenceWhenUnmarked = !blankWhenUnmarked_->isChecked();
    options.restDayAsDsr = restDayAsDsr_->isChecked();
    return options;
}

void AfdImportDialog::typed()
{
    showMarkerWarning();
    // start() restarts a running timer, so the preview is rebuilt 250 ms after the last keystroke.
    previewTimer_->start();
}

void AfdImportDialog::showMarkerWarning()
{
    // The warning text is always rebuilt but shown only when MarkerOvertime answers non-empty.
    const std::string_view overtime = MarkerOvertime(weekdayJornada_->clockText());
    markerWarning_->setText(QStringLiteral("Jornada de segunda a sexta %1: todas as horas de segunda a sexta serão "
                                           "extras a %2.")
                                .arg(weekdayJornada_->text(), FromCore(overtime)));
    markerWarning_->setVisible(!overtime.empty());
}

void AfdImportDialog::importIfValid()
{
    // What was typed last counts, even before its pause.
    if (previewTimer_->isActive())
        refreshPreview();
    if (!importButton_->isEnabled())
        return;
    // replaceQuestion_ is optional; when set, its false answer cancels the import.
    if (replaceQuestion_ && !replaceQuestion_(this))
        return;
    accept();
}

void AfdImportDialog::refreshPreview()
{
    // Stopped so a pending timeout does not rebuild the same preview again.
    previewTimer_->stop();
    showMarkerWarning();
    monthTotals_->clear();
    const std::optional<CardOptions> chosen = options();
    // Bad holidays leave plan_, options_ and the preview as they were, with import disabled.
    if (!chosen) {
        showStatus(QStringLiteral("Feriados: digite os dias do mês separados por vírgula (1 a 31)."), true);
        importButton_->setEnabled(false);
        return;
    }
    options_ = *chosen;
    plan_ = PlanMonth(markings_, month(), options_, lost_);
    // The card the import would make, by the same code, for its figures.
    quorrin::MonthCard card;
    // FillCard may throw; the plan is still shown, with no card and no totals.
    try {
        FillCard(plan_, card);
    } catch (const std::exception& error) {
        preview_->showPlan(plan_, nullptr);
        showStatus(FromCore(error.what()), true);
        importButton_->setEnabled(false);
        return;
    }
    preview_->showPlan(plan_, &card);
    const quorrin::MonthTotals& totals = card.totals;
    monthTotals_->setText(QStringLiteral("Totais do mês: Total %1   Extra50 %2   Extra100 %3   Ausente %4")
                              .arg(FromCore(totals.totalHours), FromCore(totals.overtime50),
                                   FromCore(totals.overtime100), FromCore(totals.absence)));
    std::size_t filled = 0;
    for (const PlannedDay& day : plan_.days)
        filled += day.plan == DayPlan::Filled ? 1 : 0;
    // Days to review make the status show as a problem.
    const std::size_t review = plan_.review().size();
    showStatus(
        QStringLiteral("%1 dias preenchidos pelas marcações; %2 para revisar%3")
            .arg(filled)
            .arg(review)
            .arg(review > 0 ? QStringLiteral(" (em destaque: ficam em branco no cartão).") : QStringLiteral(".")),
        review > 0);
    // A file with no workers still previews, but nothing can be imported.
    importButton_->setEnabled(workerBox_->currentIndex() >= 0);
}

void AfdImportDialog::showStatus(const QString& text, bool problem)
{
    status_->setText(text);
    status_->setStyleSheet(problem ? QStringLiteral("color: #8a1c00;") : QString());
}

const WorkerSummary& AfdImportDialog::worker() const
{
    // Called only with an item selected: at() would throw for index -1.
    return contents_.workers.at(static_cast<std::size_t>(workerBox_->currentIndex()));
}

// With no months listed, currentData is invalid and toInt gives 0, which MonthOfKey reads as
// January of year 0.
std::chrono::year_month AfdImportDialog::month() const { return MonthOfKey(monthBox_->currentData().toInt()); }
