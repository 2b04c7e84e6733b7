/*
 * Gathers one company's month close (registry, clock AFD files, competência, target folder, redo
 * choice, optional signing certificate with its password), runs fechamento::CloseMonth on a worker
 * thread and shows its outcome. startClose() checks the controls, fills request_, remembers the
 * choices per registry in QSettings and starts thread_; the thread writes result_ or failure_ and
 * reports progress through queued calls to showProgress(); on the thread's finish closeFinished()
 * releases the password and calls showResult(). request_, cancel_, result_, failure_ and
 * certificatePassword_ are shared with the thread, and the GUI reads result_ and failure_ only
 * after it has finished. Opening a worker's card from the summary accepts the dialog with
 * chosenCard_ set.
 */
#include "CloseDialog.h"

#include "CoreText.h"
#include "FileDialogs.h"
#include "ReviewDayLook.h"

#include "assinatura/Signature.h"
#include "report/EspelhoPdf.h"
#include "timecard/Calendar.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

using quorrin::gui::FromCore;
using quorrin::gui::ToCore;
namespace fechamento = quorrin::fechamento;

namespace {

// kSummaryColumns follows the last column and so counts them; it sizes the summary table.
enum SummaryColumn { kMatricula, kNome, kDiasARevisar, kLiquido, kSummaryColumns };

// The month before today's: the one an office closes.
QString LastMonth()
{
    using namespace std::chrono;
    const year_month_day today = quorrin::report::Today();
    return FromCore(quorrin::CompetenciaText(year_month{today.year(), today.month()} - months{1}));
}

// "1 trabalhador", "3 trabalhadores".
QString Count(std::size_t count, const char* one, const char* many)
{
    // Only a count of exactly one takes the singular: zero gives "0 trabalhadores".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

// Not editable; a highlighted cell, one of a worker with days to review, gets the review
// background and a bold font.
QTableWidgetItem* Cell(const QString& text, bool highlighted, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    if (highlighted) {
        item->setBackground(quorrin::gui::kReviewDayBackground);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
    }
    return item;
}

} // namespace

CloseDialog::CloseDialog(QWidget* parent, CardOpener openCard) : QDialog(parent), openCard_(std::move(openCard))
{
    setObjectName(QStringLiteral("CloseDialog"));
    setWindowTitle(QStringLiteral("Fechar o mês"));
    // The controls must exist before the layout places them and the connections use them.
    buildControls();
    buildLayout();
    connectControls();
    setEditing(true);
    // The dialog starts from the company closed last, with its choices.
    const QString last = QSettings().value(QLatin1String(kRegistrySetting)).toString();
    if (!last.isEmpty()) {
        registry_->setText(last);
        restoreCompany(last);
    }
}

// Fills the controls from the request and starts on the next turn of the event loop; startClose()
// then builds request_ anew from these controls, through the same checks as a click on the button.
void CloseDialog::startWith(const quorrin::fechamento::CloseRequest& request)
{
    registry_->setText(FromCore(request.registry));
    afds_->clear();
    for (const std::string& afd : request.afds)
        afds_->addItem(FromCore(afd));
    month_->setText(FromCore(quorrin::CompetenciaText(request.month)));
    folder_->setText(FromCore(request.folder));
    redo_->setChecked(request.redo);
    certificate_->setText(FromCore(request.certificate));
    QTimer::singleShot(0, this, &CloseDialog::startClose);
}

QString CloseDialog::companySettings(const QString& registry)
{
    // One group per registry, named by its path, which no settings key may hold as it is.
    return QLatin1String(kCompaniesSetting) + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(registry.toUtf8(), QCryptographicHash::Sha1).toHex());
}

void CloseDialog::restoreCompany(const QString& registry)
{
    QSettings settings;
    settings.beginGroup(companySettings(registry));
    // The folder key marks a company closed before; the month is taken only when one was saved.
    if (!settings.contains(QStringLiteral("pasta")))
        return; // a company never closed here keeps what the dialog holds
    afds_->clear();
    afds_->addItems(settings.value(QStringLiteral("afds")).toStringList());
    folder_->setText(settings.value(QStringLiteral("pasta")).toString());
    certificate_->setText(settings.value(QStringLiteral("certificado")).toString());
    const QString month = settings.value(QStringLiteral("competencia")).toString();
    if (!month.isEmpty())
        month_->setText(month);
}

void CloseDialog::rememberCompany()
{
    QSettings settings;
    // The trimmed registry becomes the one the next dialog starts from.
    settings.setValue(QLatin1String(kRegistrySetting), registry_->text().trimmed());
    settings.beginGroup(companySettings(registry_->text().trimmed()));
    QStringList afds;
    for (int i = 0; i < afds_->count(); ++i)
        afds << afds_->item(i)->text();
    settings.setValue(QStringLiteral("afds"), afds);
    settings.setValue(QStringLiteral("pasta"), folder_->text().trimmed());
    // The certificate's path only: its password is never kept.
    settings.setValue(QStringLiteral("certificado"), certificate_->text().trimmed());
    settings.setValue(QStringLiteral("competencia"), month_->text());
}

CloseDialog::~CloseDialog()
{
    // The close never outlives the dialog that shows it.
    if (thread_) {
        // The thread's work refers to this dialog's members, so the destructor asks the close to
        // stop through the flag it was given and waits for the thread to end before those members
        // go.
        cancel_ = true;
        thread_->wait();
    }
}

// True from the thread's creation until closeFinished() clears the pointer.
bool CloseDialog::running() const { return thread_ != nullptr; }

void CloseDialog::buildControls()
{
    // Returns the widget as QWidget*, so each call below casts it back to its own type.
    const auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    registry_ = static_cast<QLineEdit*>(named(new QLineEdit(this), "registryEdit"));
    registryButton_ =
        static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Escolher…"), this), "registryButton"));
    afds_ = static_cast<QListWidget*>(named(new QListWidget(this), "afdList"));
    afds_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    afds_->setMaximumHeight(90);
    addAfdButton_ =
        static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Adicionar…"), this), "addAfdButton"));
    removeAfdButton_ =
        static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Remover"), this), "removeAfdButton"));
    month_ = static_cast<QLineEdit*>(named(new QLineEdit(LastMonth(), this), "monthEdit"));
    month_->setInputMask(QStringLiteral("99/9999"));
    month_->setMaximumWidth(90);
    folder_ = static_cast<QLineEdit*>(named(new QLineEdit(this), "folderEdit"));
    folder_->setText(QSettings().value(QLatin1String(kFolderSetting)).toString());
    folderButton_ =
        static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Escolher…"), this), "folderButton"));
    redo_ = static_cast<QCheckBox*>(
        named(new QCheckBox(QStringLiteral("Refazer os cartões que já estão na pasta"), this), "redoBox"));
    certificate_ = static_cast<QLineEdit*>(named(new QLineEdit(this), "certificateEdit"));
    certificate_->setPlaceholderText(QStringLiteral("sem certificado, o AEJ não é assinado"));
    certificateButton_ =
        static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Escolher…"), this), "certificateButton"));
    password_ = static_cast<QLineEdit*>(named(new QLineEdit(this), "passwordEdit"));
    password_->setEchoMode(QLineEdit::Password);
    // Hints input methods to hide the text and to keep no predictions of it.
    password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    closeButton_ =
        static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Fechar o mês"), this), "closeButton"));
    closeButton_->setDefault(true);
    cancelButton_ = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Cancelar"), this), "cancelButton"));
    progress_ = static_cast<QProgressBar*>(named(new QProgressBar(this), "progressBar"));
    // A 0 to 1 range at 0 shows an empty bar until the first progress report sets the real range.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_ = static_cast<QLabel*>(named(new QLabel(this), "statusLabel"));
    status_->setWordWrap(true);
    // Columns follow SummaryColumn; only the name stretches, and cells are never edited.
    summary_ = static_cast<QTableWidget*>(named(new QTableWidget(0, kSummaryColumns, this), "summaryTable"));
    summary_->setHorizontalHeaderLabels({QStringLiteral("Matrícula"), QStringLiteral("Nome"),
                                         QStringLiteral("Dias a revisar"), QStringLiteral("Líquido")});
    summary_->horizontalHeader()->setSectionResizeMode(kNome, QHeaderView::Stretch);
    summary_->verticalHeader()->hide();
    summary_->setSelectionBehavior(QAbstractItemView::SelectRows);
    summary_->setSelectionMode(QAbstractItemView::SingleSelection);
    summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter turns Enter in the summary into opening the current worker's card.
    summary_->installEventFilter(this);
    summary_->setToolTip(QStringLiteral("Enter ou clique duplo abre o cartão do trabalhador."));
    review_ = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit(this), "reviewList"));
    review_->setReadOnly(true);
    review_->setMaximumHeight(110);
}

void CloseDialog::buildLayout()
{
    auto* form = new QFormLayout;
    auto* registryRow = new QHBoxLayout;
    registryRow->addWidget(registry_, 1);
    registryRow->addWidget(registryButton_);
    form->addRow(QStringLiteral("Cadastro da empresa:"), registryRow);
    auto* afdRow = new QHBoxLayout;
    afdRow->addWidget(afds_, 1);
    auto* afdButtons = new QVBoxLayout;
    afdButtons->addWidget(addAfdButton_);
    afdButtons->addWidget(removeAfdButton_);
    afdButtons->addStretch();
    afdRow->addLayout(afdButtons);
    form->addRow(QStringLiteral("AFDs dos relógios:"), afdRow);
    form->addRow(QStringLiteral("Competência (MM/AAAA):"), month_);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(folderButton_);
    form->addRow(QStringLiteral("Pasta do fechamento:"), folderRow);
    form->addRow(QString(), redo_);
    auto* certificateRow = new QHBoxLayout;
    certificateRow->addWidget(certificate_, 1);
    certificateRow->addWidget(certificateButton_);
    form->addRow(QStringLiteral("Certificado A1 (AEJ):"), certificateRow);
    form->addRow(QStringLiteral("Senha do certificado:"), password_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addWidget(closeButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addWidget(summary_, 1);
    layout->addWidget(review_);
    resize(640, 560);
}

void CloseDialog::connectControls()
{
    connect(registryButton_, &QPushButton::clicked, this, &CloseDialog::chooseRegistry);
    connect(addAfdButton_, &QPushButton::clicked, this, &CloseDialog::addAfds);
    // Deleting a list item also takes it out of the list, so this removes every selected AFD.
    connect(removeAfdButton_, &QPushButton::clicked, this, [this] { qDeleteAll(afds_->selectedItems()); });
    connect(folderButton_, &QPushButton::clicked, this, &CloseDialog::chooseFolder);
    connect(certificateButton_, &QPushButton::clicked, this, &CloseDialog::chooseCertificate);
    connect(closeButton_, &QPushButton::clicked, this, &CloseDialog::startClose);
    connect(cancelButton_, &QPushButton::clicked, this, &CloseDialog::reject);
    // A double click anywhere on a row opens that row's card.
    connect(summary_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openCard(row); });
}

void CloseDialog::chooseRegistry()
{
    const QString path = FileDialogs::openWorkbook(this);
    if (path.isEmpty())
        return;
    registry_->setText(path);
    // A newly chosen registry brings back its own remembered choices, if it has any.
    restoreCompany(path);
}

void CloseDialog::addAfds()
{
    // A company's clocks are chosen together, each file once.
    for (const QString& path : FileDialogs::openAfds(this))
        if (afds_->findItems(path, Qt::MatchExactly).isEmpty())
            afds_->addItem(path);
}

void CloseDialog::chooseFolder()
{
    const QString path = FileDialogs::chooseFolder(this, folder_->text());
    if (!path.isEmpty())
        folder_->setText(path);
}

void CloseDialog::chooseCertificate()
{
    const QString path = FileDialogs::openCertificate(this);
    if (!path.isEmpty())
        certificate_->setText(path);
}

bool CloseDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == summary_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter with no current row is left to the dialog.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && summary_->currentRow() >= 0) {
            openCard(summary_->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CloseDialog::setEditing(bool editing)
{
    // cancelButton_, the summary and the review text are not in this list, so Cancelar stays
    // usable while the close runs.
    for (QWidget* control : std::initializer_list<QWidget*>{registry_, registryButton_, afds_, addAfdButton_,
                                                            removeAfdButton_, month_, folder_, folderButton_, redo_,
                                                            certificate_, certificateButton_, password_, closeButton_})
        control->setEnabled(editing);
}

void CloseDialog::startClose()
{
    // What is missing is told beside the buttons, and nothing starts.
    QStringList missing;
    // Every missing item is gathered before returning: with no registry and no AFD the label reads
    // "Informe o cadastro da empresa, o AFD de ao menos um relógio."
    if (registry_->text().trimmed().isEmpty())
        missing << QStringLiteral("o cadastro da empresa");
    if (afds_->count() == 0)
        missing << QStringLiteral("o AFD de ao menos um relógio");
    const std::optional<std::chrono::year_month> month = quorrin::ParseCompetencia(ToCore(month_->text()));
    if (!month)
        missing << QStringLiteral("a competência, como 06/2026");
    if (folder_->text().trimmed().isEmpty())
        missing << QStringLiteral("a pasta do fechamento");
    if (!missing.isEmpty()) {
        status_->setText(QStringLiteral("Informe ") + missing.join(QStringLiteral(", ")) + QLatin1Char('.'));
        return;
    }

    // Cleared whole, so nothing of an earlier close's request is carried over.
    request_ = {};
    request_.registry = ToCore(registry_->text().trimmed());
    for (int i = 0; i < afds_->count(); ++i)
        request_.afds.push_back(ToCore(afds_->item(i)->text()));
    request_.month = *month;
    // cleanPath normalises separators and drops a trailing slash, so the folder reads the same in
    // the request, the summary text and earlierDocuments().
    request_.folder = ToCore(QDir::cleanPath(folder_->text().trimmed()));
    request_.redo = redo_->isChecked();
    // The password goes from the line to the close's buffer and leaves the line.
    request_.certificate = ToCore(certificate_->text().trimmed());
    if (!request_.certificate.empty()) {
        // The typed bytes are zeroed once copied; certificatePassword_ owns the password and
        // request_ points at it, so it must live until the thread ends.
        QByteArray typed = password_->text().toUtf8();
        certificatePassword_ =
            quorrin::assinatura::Password(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
        typed.fill('\0');
        request_.password = &certificatePassword_;
    }
    // Cleared on every start, with or without a certificate; a failed check below asks for it
    // again.
    password_->clear();
    // Checked before any setting is saved or the thread starts, so a refused certificate leaves
    // the dialog as it was, apart from the cleared password.
    if (!request_.certificate.empty() && !certificateOpens())
        return;
    // A card of another month in the folder is refused in the dialog's own words.
    request_.redoWords = "marque \"" + ToCore(redo_->text()) + "\"";
    // The choices are saved only after the checks passed.
    QSettings().setValue(QLatin1String(kFolderSetting), folder_->text().trimmed());
    rememberCompany();
    // earlierDocuments() compares file times with this to tell what a cancelled close did not
    // rewrite.
    started_ = QDateTime::currentDateTime();

    setEditing(false);
    summary_->setRowCount(0);
    review_->clear();
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setText(QStringLiteral("Fechando…"));
    cancel_ = false;
    // Cleared before the thread starts, so closeFinished() cannot show an earlier run's result or
    // error.
    result_.reset();
    failure_.clear();
    // No exception leaves the close's thread: the error is kept and shown when it ends.
    thread_ = QThread::create([this] {
        fechamento::CloseHooks hooks;
        hooks.cancel = &cancel_;
        // Runs on the worker thread: done and total are copied into a call queued to the dialog's
        // thread, where showProgress() touches the widgets.
        hooks.progress = [this](const fechamento::CloseProgress& progress) {
            const std::size_t done = progress.done();
            const std::size_t total = progress.total;
            QMetaObject::invokeMethod(
                this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
        };
        // The report is dated with today's date, and goOn is handed on unchanged.
        hooks.drawEspelhos = [](const std::string& path, const quorrin::PricedCardFeed& next,
                                const std::string& caepfCno, const std::function<bool()>& goOn) {
            return quorrin::report::WriteEspelhoBook(path, next, quorrin::report::Today(), caepfCno, goOn);
        };
        try {
            result_ = std::make_unique<fechamento::CloseResult>(fechamento::CloseMonth(request_, hooks));
        } catch (const std::exception& error) {
            failure_ = FromCore(error.what());
        } catch (...) {
            failure_ = QStringLiteral("Erro inesperado");
        }
    });
    // Parented to the dialog, so it is deleted with it if closeFinished() never ran.
    thread_->setParent(this);
    // finished is emitted on the worker thread and the dialog lives on the GUI thread, so
    // closeFinished() runs queued on the GUI thread.
    connect(thread_, &QThread::finished, this, &CloseDialog::closeFinished);
    thread_->start();
}

bool CloseDialog::certificateOpens()
{
    // The same signature the close makes at its end, of a word: a wrong password, a
    // file that is no certificate or one expired is known before a file is written.
    quorrin::assinatura::SignResult tried;
    try {
        // An exception from the signing is kept as its refusal, so both ways end in the same
        // message.
        tried = quorrin::assinatura::SignDetached("AEJ", request_.certificate, certificatePassword_);
    } catch (const std::exception& error) {
        tried.refusal = error.what();
    }
    if (!tried.refused())
        return true;
    // On refusal the password is wiped and focus goes to its field; the caller returns before
    // saving or starting anything.
    certificatePassword_ = {};
    request_.password = nullptr;
    status_->setText(QStringLiteral("O certificado \"%1\" não foi aberto: %2 Digite a senha de novo.")
                         .arg(FromCore(request_.certificate), FromCore(tried.refusal)));
    password_->setFocus();
    return false;
}

void CloseDialog::showProgress(std::size_t done, std::size_t total)
{
    // A progress call still queued when closeFinished() has run finds thread_ null and is dropped;
    // a total of 0 would make an empty range.
    if (!thread_ || total == 0)
        return;
    progress_->setRange(0, static_cast<int>(total));
    progress_->setValue(static_cast<int>(done));
    status_->setText(QStringLiteral("Fechando %1/%2…").arg(done).arg(total));
}

void CloseDialog::closeFinished()
{
    // deleteLater, because this slot runs in answer to the thread's own finished signal.
    thread_->deleteLater();
    thread_ = nullptr;
    // The password lives only while the close runs.
    certificatePassword_ = {};
    request_.password = nullptr;
    setEditing(true);
    // A failure is shown in place of any result, since result_ is then not set.
    if (!failure_.isEmpty()) {
        status_->setText(QStringLiteral("O fechamento parou: ") + failure_);
        return;
    }
    showResult(*result_);
}

void CloseDialog::showResult(const fechamento::CloseResult& result)
{
    using Outcome = fechamento::CloseResult::Outcome;
    // The review text lists refusals, review entries, notes, AEJ problems under their heading,
    // then the unsigned-AEJ message, in that order.
    QStringList problems;
    for (const std::string& why : result.refusal)
        problems << FromCore(why);
    for (const fechamento::ReviewEntry& entry : result.review)
        problems << FromCore(entry.text());
    for (const std::string& note : result.notes)
        problems << FromCore(note);
    if (!result.aejProblems.empty())
        problems << QStringLiteral("O AEJ não foi gravado:");
    for (const std::string& problem : result.aejProblems)
        problems << FromCore(problem);
    if (!result.signatureRefusal.empty())
        problems << FromCore(quorrin::assinatura::UnsignedAejMessage(request_.certificate, result.signatureRefusal));
    review_->setPlainText(problems.join(QLatin1Char('\n')));

    // A refused close writes no rows; a cancelled one also names files left from an earlier close.
    if (result.outcome == Outcome::Refused) {
        status_->setText(QStringLiteral("O fechamento foi recusado; nenhum arquivo foi gravado."));
        return;
    }
    if (result.outcome == Outcome::Cancelled) {
        status_->setText(QStringLiteral("Fechamento cancelado: os arquivos já terminados ficam na pasta.") +
                         earlierDocuments());
        return;
    }
    progress_->setRange(0, 1);
    progress_->setValue(1);
    summary_->setRowCount(static_cast<int>(result.workers.size()));
    // Sums the days to review over all workers; the warnings count below is the number of review
    // entries instead.
    std::size_t reviewDays = 0;
    for (std::size_t i = 0; i < result.workers.size(); ++i) {
        const fechamento::ClosedWorker& worker = result.workers[i];
        const bool toReview = worker.reviewDays > 0;
        reviewDays += worker.reviewDays;
        const int row = static_cast<int>(i);
        summary_->setItem(row, kMatricula, Cell(FromCore(worker.matricula), toReview));
        summary_->setItem(row, kNome, Cell(FromCore(worker.name), toReview));
        summary_->setItem(row, kDiasARevisar, Cell(QString::number(worker.reviewDays), toReview, Qt::AlignRight));
        summary_->setItem(row, kLiquido, Cell(FromCore(worker.liquidoText()), toReview, Qt::AlignRight));
        // The card's file is kept on the first column; openCard() joins it to the request's
        // folder.
        summary_->item(row, kMatricula)->setData(Qt::UserRole, FromCore(worker.card));
    }
    summary_->resizeColumnToContents(kMatricula);
    if (!result.workers.empty()) {
        // Focus on the summary lets Enter open the first worker's card at once.
        summary_->setCurrentCell(0, kNome);
        summary_->setFocus();
    }
    QString summary;
    // An earlier close's signature no longer signs the AEJ written now: said first,
    // before the operator hands the folder on as signed.
    if (!result.removedSignature.empty())
        summary = QStringLiteral("A assinatura anterior do AEJ (%1) foi apagada: não vale para o AEJ gravado agora, "
                                 "que ficou sem assinatura.\n")
                      .arg(QFileInfo(FromCore(result.removedSignature)).fileName());
    // With 3 workers holding 2 days to review and 1 review entry, this reads "Mês fechado: 3
    // trabalhadores, 2 dias a revisar, 1 aviso."
    summary += QStringLiteral("Mês fechado: %1, %2, %3. Arquivos em \"%4\".")
                   .arg(Count(result.workers.size(), "trabalhador", "trabalhadores"),
                        Count(reviewDays, "dia a revisar", "dias a revisar"),
                        Count(result.review.size(), "aviso", "avisos"), FromCore(request_.folder));
    status_->setText(summary);
}

QString CloseDialog::earlierDocuments() const
{
    // What the close writes after the cards; those it did not reach are the earlier
    // close's, which no longer agree with the cards written now.
    const QDir folder(FromCore(request_.folder));
    // The three fixed files and every AEJ text and signature file in the folder, sorted by name,
    // are checked; an empty result leaves the cancel message unchanged.
    QStringList earlier;
    QStringList names = {FromCore(fechamento::kEspelhosFile), FromCore(fechamento::kResumoFile),
                         FromCore(fechamento::kEventosFile)};
    names += folder.entryList({QStringLiteral("AEJ_*.txt"), QStringLiteral("AEJ_*.txt.p7s")}, QDir::Files,
                              QDir::Name);
    for (const QString& name : names) {
        const QFileInfo file(folder.filePath(name));
        // Only a file older than this run's start is named, so one rewritten before the cancel is
        // left out.
        if (file.exists() && file.lastModified() < started_)
            earlier << name;
    }
    if (earlier.isEmpty())
        return {};
    return QStringLiteral("\nSão do fechamento anterior, de antes destes cartões: %1.")
        .arg(earlier.join(QStringLiteral(", ")));
}

void CloseDialog::openCard(int row)
{
    const QTableWidgetItem* item = summary_->item(row, kMatricula);
    // Ignored while a close runs, and for a row without a cell.
    if (!item || running())
        return;
    const QString card = QDir(FromCore(request_.folder)).filePath(item->data(Qt::UserRole).toString());
    // The caller's opener may refuse the card, which leaves the dialog open.
    if (openCard_ && !openCard_(card))
        return;
    // The chosen card is kept and the dialog accepted.
    chosenCard_ = card;
    accept();
}

void CloseDialog::reject()
{
    // "Cancelar" while the close runs stops it between two workers; the dialog stays
    // to tell what was kept.
    if (thread_) {
        // Only the flag is set; the dialog closes later by a second Cancelar or Escape, once the
        // thread has ended.
        cancel_ = true;
        status_->setText(QStringLiteral("Cancelando…"));
        return;
    }
    QDialog::reject();
}
