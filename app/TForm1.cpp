#include "TForm1.h"

#include "Application.h"
#include "CardGrid.h"
#include "CoreText.h"
#include "EnterKeyNavigator.h"
#include "FileDialogs.h"
#include "FolhaPage.h"
#include "MaskedTimeEdit.h"
#include "MessageBox.h"
#include "JustifyDialog.h"
#include "MotivoDialog.h"
#include "PlainEdit.h"
#include "ReviewDaysDialog.h"
#include "SpreadsheetOpener.h"
#include "WindowPlacement.h"

#include "timecard/DailyCalculation.h"
#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"
#include "timecard/Product.h"
#include "timecard/Recording.h"
#include "timecard/ReviewDay.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

namespace {

const QString kCaption = QString::fromUtf8(quorrin::kProductCaption);

constexpr int kClientWidth = 654;
constexpr int kClientHeight = 607;
constexpr int kStatusBarHeight = 19;
constexpr QPoint kOpeningPosition(453, 116);

// A hint goes away after this long even if the pointer stays on the control.
constexpr int kHintHidePause = 2500;
// Where the toolkit sets a hint from the point it is shown at, below the pointer.
constexpr QPoint kToolTipOffset(2, 16);

const QString kJornadaHint = QStringLiteral("Usar 00:00:01 para H.Extra 100%\n"
                                            "Usar 00:00:05 para H.Extra 50%\n"
                                            "07:20 - Trabalho aos Sábados integral\n"
                                            "08:00 - Trabalha 4 Horas aos Sábados \n"
                                            "08:48 - Não trabalha aos Sábados");

// The system it is, by the same name and release as the caption, beside its developer.
const QString kAbout = QStringLiteral("Sistema Desenvolvido por: Equipe Quorrin (" QUORRIN_PRODUCT_NAME
                                      " " QUORRIN_PRODUCT_RELEASE ")\r"
                                      "Email: contato@quorrin.com.br\r"
                                      "https://quorrin.com.br");

} // namespace

using quorrin::gui::FromCore;
using quorrin::gui::ToCore;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    // Fixed border: the system menu, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(quorrin::gui::WindowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth, kClientHeight - kStatusBarHeight);
    setCentralWidget(client);

    buildTopStrip(client);
    buildWorkPeriods(client);
    buildDaySummary(client);
    buildNightPanel(client);
    buildPages(client);
    buildMonthSummary(client);
    buildNoticePanel(client);
    buildStatusBar();
    buildMainMenu();
    buildPopupMenu();
    // The night panel lies over the day summary; the notice panel over both and over
    // the top of the pages.
    Panel12->raise();
    Panel1->raise();

    bound_.find(*this);

    FormCreate();
    setTabOrderChain();
    connectHandlers();
    connectEnterKey();
    writeControls();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The opening position, unless the window would reach off the screen there (a
    // scaled screen): then as near to it as the whole window, title bar included, fits.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize outside = sizeHint() + QSize(2 * frame, style()->pixelMetric(QStyle::PM_TitleBarHeight) + frame);
    move(screen() ? PlaceInside(outside, screen()->availableGeometry(), kOpeningPosition) : kOpeningPosition);
    // The first control of the tab order gets the focus when the window is activated.
    edtJornada->setFocus();
}

// The grids show the card held in card_, which is gone before the base class
// destroys its children; closing the window then made the grids lay themselves out
// once more over the freed card. The controls go first, while the card is still here.
TForm1::~TForm1() { delete takeCentralWidget(); }

void TForm1::connectHandlers()
{
    connect(edtJornada, &MaskedTimeEdit::entered, this, &TForm1::edtJornadaEnter);
    connect(edtJornada, &MaskedTimeEdit::exited, this, &TForm1::edtJornadaExit);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (edtJornada->hasFocus())
            edtJornadaEnter();
    });
    edtJornada->setMouseTracking(true);
    // A masked field that refuses to be left reports it once the focus has settled.
    for (MaskedTimeEdit* field : findChildren<MaskedTimeEdit*>())
        connect(
            field, &MaskedTimeEdit::rejectedExit, this,
            [this](const QString& message) { MessageBox::error(this, message); }, Qt::QueuedConnection);
    connect(edtDia, &PlainEdit::exited, this, &TForm1::edtDiaExit);
    connect(edtSalario, &PlainEdit::exited, this, &TForm1::edtSalarioExit);
    connect(edtSalario, &PlainEdit::textEdited, this, &TForm1::FolhaChange);
    connect(TabSheet3, &FolhaPage::edited, this, &TForm1::FolhaChange);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(btnGravar, &QPushButton::clicked, this, &TForm1::btnGravarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(btnSoma, &QPushButton::clicked, this, &TForm1::btnSomaClick);
    connect(btnExcel, &QPushButton::clicked, this, &TForm1::btnExcelClick);
    connect(StringGrid1, &CardGrid::gridDoubleClicked, this, &TForm1::StringGrid1DblClick);

    connect(Importardados2, &QAction::triggered, this, &TForm1::Importardados2Click);
    connect(ImportarAFD1, &QAction::triggered, this, &TForm1::ImportarAFD1Click);
    connect(DiasRevisar1, &QAction::triggered, this, &TForm1::DiasRevisar1Click);
    connect(FecharMes1, &QAction::triggered, this, &TForm1::FecharMes1Click);
    connect(Carteira1, &QAction::triggered, this, &TForm1::Carteira1Click);
    connect(SalvarCartao1, &QAction::triggered, this, &TForm1::SalvarCartao1Click);
    connect(ExportarExcal1, &QAction::triggered, this, &TForm1::ExportarExcal1Click);
    connect(EspelhoPDF1, &QAction::triggered, this, &TForm1::EspelhoPDF1Click);
    connect(ImprimirEspelho1, &QAction::triggered, this, &TForm1::ImprimirEspelho1Click);
    connect(Sair1, &QAction::triggered, this, &TForm1::Sair1Click);
    connect(Sobre1, &QAction::triggered, this, &TForm1::Sobre1Click);

    connect(Copiarparaodiaseguinte1, &QAction::triggered, this, &TForm1::Copiarparaodiaseguinte1Click);
    connect(Copiarparaorestantedoms1, &QAction::triggered, this, &TForm1::Copiarparaorestantedoms1Click);
    connect(ZerarDIA1, &QAction::triggered, this, &TForm1::ZerarDIA1Click);
    connect(Falta1, &QAction::triggered, this, &TForm1::Falta1Click);
    connect(JustificarDia1, &QAction::triggered, this, &TForm1::JustificarDia1Click);
    connect(DRSDescansoRemunerado1, &QAction::triggered, this, &TForm1::DRSDescansoRemunerado1Click);
    // Shift+F10 opens the card's pop-up menu from the keyboard, as desktops do, on the
    // current row its commands act on.
    auto* popup = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    popup->setObjectName(QStringLiteral("PopupMenu1Shortcut"));
    popup->setContext(Qt::WindowShortcut);
    connect(popup, &QShortcut::activated, this, &TForm1::openPopupOnCurrentRow);

    // The jornada's hint follows the mouse; the hinted controls keep a hint shown for
    // a limited time.
    for (QObject* watched : {static_cast<QObject*>(edtJornada), static_cast<QObject*>(SpeedButton2),
                             static_cast<QObject*>(HE100), static_cast<QObject*>(StringGrid1->viewport()),
                             static_cast<QObject*>(StringGrid1->horizontalHeader()->viewport()),
                             static_cast<QObject*>(StringGrid1->verticalHeader()->viewport())})
        watched->installEventFilter(this);
}

void TForm1::connectEnterKey()
{
    // A focused button takes Enter as its own click; in the day fields and on
    // "Calcula" Enter moves on along the tab order, so a day is typed without the mouse.
    EnterKeyNavigator::letButtonsTakeEnter(this);
    auto* enter = new EnterKeyNavigator(this);
    enter->installOn({edtJornada, edtDia, E1, S1, E1a, S1a, HT1, HNT1, HN1, HS1, Aus1, HE100, HE50, BitBtn1});
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtJornada && event->type() == QEvent::MouseMove)
        edtJornadaMouseMove();
    if (event->type() == QEvent::ToolTip && watched == StringGrid1->viewport()) {
        // A day to review tells its reason and markings instead of the grid's hint.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex day = StringGrid1->indexAt(help->pos());
        const QString tip = day.data(Qt::ToolTipRole).toString();
        if (!tip.isEmpty()) {
            const QRect row = StringGrid1->cellRect(1, day.row() + 1).united(StringGrid1->cellRect(11, day.row() + 1));
            QToolTip::showText(help->globalPos(), tip, StringGrid1->viewport(), row);
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) {
        for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
            if (widget != edtJornada && widget != SpeedButton2 && widget != HE100 && widget != StringGrid1)
                continue;
            if (widget->toolTip().isEmpty())
                break;
            QPoint at = static_cast<QHelpEvent*>(event)->globalPos();
            // The jornada's hint stands right under the field, over the day summary as the
            // notices do, clear of the pages' tabs that it would keep a click from.
            if (widget == edtJornada)
                at = edtJornada->mapToGlobal(QPoint(0, edtJornada->height())) - kToolTipOffset;
            QToolTip::showText(at, widget->toolTip(), widget, {}, kHintHidePause);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (mayLetCardGo(LetGo::Close))
        event->accept();
    else
        event->ignore();
}

bool TForm1::mayLetCardGo(LetGo how, QWidget* asking)
{
    readControls();
    if (card_ == savedCard_)
        return true;
    return MessageBox::confirm(asking ? asking : this,
                               how == LetGo::Close
                                   ? QStringLiteral("Sair sem salvar?")
                                   : QStringLiteral("O cartão tem alterações que não foram salvas. Substituir?"));
}

void TForm1::readControls() { bound_.read(card_, entry_); }

void TForm1::writeControls()
{
    bound_.write(card_, entry_);
    StringGrid1->refresh();
    StringGrid2->refresh();
    TabSheet3->showCard(card_);
    showCardInTitle();
}

void TForm1::showCardInTitle()
{
    // At start, and for as long as there is no card to name, the caption alone.
    QStringList parts;
    for (const std::string& part : {card_.folha.worker, card_.folha.competencia})
        if (const QString text = FromCore(part).trimmed(); !text.isEmpty())
            parts << text;
    if (!cardFile_.isEmpty())
        parts << QFileInfo(cardFile_).fileName();
    QString title = kCaption;
    if (!parts.isEmpty())
        title += QStringLiteral(" — ") + parts.join(QStringLiteral(" — "));
    if (card_ != savedCard_)
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

bool TForm1::run(const std::function<void()>& command, Report report)
{
    readControls();
    QString failure;
    bool ok = true;
    try {
        command();
    } catch (const std::exception& error) {
        ok = false;
        failure = FromCore(error.what());
    } catch (...) {
        ok = false;
        failure = QStringLiteral("Erro inesperado");
    }
    writeControls();
    if (!ok)
        showError(failure, report);
    return ok;
}

void TForm1::showError(const QString& message, Report report)
{
    if (report == Report::Now) {
        MessageBox::error(this, message);
        return;
    }
    // Not inside the focus change: the box would take the focus while it moves.
    QMetaObject::invokeMethod(
        this, [this, message] { MessageBox::error(this, message); }, Qt::QueuedConnection);
}

void TForm1::showInformation(std::string_view message) { MessageBox::information(this, FromCore(message)); }

// The notices lie over the top of the pages; the page "Folha" has the card's
// identification there, which they would hide while it is being read or typed.
void TForm1::edtJornadaEnter() { Panel1->setVisible(PageControl1->currentWidget() != TabSheet3); }

void TForm1::edtJornadaExit() { Panel1->hide(); }

void TForm1::edtJornadaMouseMove() { edtJornada->setToolTip(kJornadaHint); }

void TForm1::edtDiaExit()
{
    if (!quorrin::IsDayMissing(ToCore(edtDia->text())))
        return;
    // The reminder waits until the focus has reached the control the operator chose.
    QMetaObject::invokeMethod(
        this, [this] { showInformation(quorrin::kMsgDayMissing); }, Qt::QueuedConnection);
}

void TForm1::BitBtn1Click()
{
    quorrin::DayResult result{};
    if (!run([&] { result = quorrin::CalculateDay(entry_.fields); }))
        return;
    if (result == quorrin::DayResult::JornadaMissing) {
        showInformation(quorrin::kMsgJornadaMissing);
        edtJornada->setFocus();
        return;
    }
    btnGravar->setFocus();
}

void TForm1::btnGravarClick()
{
    quorrin::RecordResult result{};
    std::string missingDay;
    if (!run([&] {
            result = quorrin::RecordDay(card_, entry_);
            if (result == quorrin::RecordResult::MissingDay)
                missingDay = quorrin::MissingDayMessage(card_, quorrin::StrToInt(entry_.dayNumber));
        }))
        return;
    // A day whose times differ from the clock's markings is recorded with the motivo of
    // the adjustment; without one the day stays typed, waiting.
    if (result == quorrin::RecordResult::MotivoNeeded) {
        const std::optional<std::chrono::year_month_day> date =
            quorrin::MarkedDateOfRow(card_, quorrin::StrToInt(entry_.dayNumber));
        const QString day = date ? QStringLiteral("%1/%2")
                                       .arg(static_cast<unsigned>(date->day()), 2, 10, QLatin1Char('0'))
                                       .arg(static_cast<unsigned>(date->month()), 2, 10, QLatin1Char('0'))
                                 : FromCore(entry_.dayNumber);
        const std::optional<QString> motivo = MotivoDialog::ask(this, day, lastMotivos_);
        if (!motivo) {
            btnGravar->setFocus();
            return;
        }
        if (!run([&] { result = quorrin::RecordDay(card_, entry_, ToCore(*motivo)); }))
            return;
        if (result == quorrin::RecordResult::Recorded)
            rememberMotivo(*motivo);
    }
    if (result == quorrin::RecordResult::InvalidDay)
        showInformation(quorrin::kMsgInvalidDay);
    if (result == quorrin::RecordResult::MissingDay)
        showInformation(missingDay);
    edtDia->setFocus();
}

void TForm1::BitBtn2Click() { ClearTimeFields(); }

void TForm1::BitBtn4Click() { Panel1->hide(); }

void TForm1::SpeedButton1Click() { Panel12->hide(); }

void TForm1::SpeedButton2Click() { Panel12->show(); }

void TForm1::btnSomaClick()
{
    run([&] { quorrin::RunMonthTotals(card_); });
}

void TForm1::btnExcelClick()
{
    const QString path = askCardFile();
    if (path.isEmpty())
        return;
    if (!run([&] { quorrin::ExportCard(card_, ToCore(path)); }))
        return;
    savedCard_ = card_;
    showCardInTitle();
    if (!SpreadsheetOpener::open(path))
        MessageBox::information(this,
                                QStringLiteral("O cartão foi gravado em \"%1\".\r"
                                               "Nenhum programa de planilhas foi encontrado para abri-lo.")
                                    .arg(path));
}

QString TForm1::askCardFile()
{
    readControls();
    if (lastExportFolder_.isEmpty())
        lastExportFolder_ = FileDialogs::startFolder();
    // Named after the worker and the month, so that the next worker's card is not
    // offered the file of the one before.
    const QString path =
        FileDialogs::saveWorkbook(this, lastExportFolder_ + QLatin1Char('/') + FromCore(quorrin::CardFileName(card_)));
    if (!path.isEmpty())
        lastExportFolder_ = QFileInfo(path).absolutePath();
    return path;
}

void TForm1::edtSalarioExit()
{
    run([&] { quorrin::ReformatSalary(card_.salary); }, Report::AfterFocusChange);
}

void TForm1::FolhaChange()
{
    readControls();
    TabSheet3->showCard(card_);
    showCardInTitle();
}

void TForm1::StringGrid1DblClick()
{
    const int row = StringGrid1->currentRow();
    // A day the clock's markings left open has no times on the card yet: its markings
    // come into the day fields, as "Dias a revisar…" brings them.
    run([&] {
        if (const quorrin::ReviewDay* review = quorrin::FindReviewDay(card_.reviewDays, row))
            quorrin::LoadReviewDay(*review, entry_);
        else
            quorrin::LoadDay(card_, row, entry_);
    });
    edtJornada->setFocus();
}

void TForm1::rememberMotivo(const QString& motivo)
{
    lastMotivos_.removeAll(motivo);
    lastMotivos_.prepend(motivo);
    while (lastMotivos_.size() > kLastMotivos)
        lastMotivos_.removeLast();
}

QString TForm1::dayLabel(int row) const
{
    const std::optional<std::chrono::year_month_day> date = quorrin::MarkedDateOfRow(card_, row);
    return date ? QStringLiteral("%1/%2")
                      .arg(static_cast<unsigned>(date->day()), 2, 10, QLatin1Char('0'))
                      .arg(static_cast<unsigned>(date->month()), 2, 10, QLatin1Char('0'))
                : QString::number(row);
}

bool TForm1::treatShortcutMarkings(quorrin::Shortcut shortcut, int row)
{
    bool needed = false;
    if (!run([&] { needed = quorrin::ShortcutNeedsMotivo(card_, shortcut, row); }))
        return false;
    if (!needed)
        return true; // a card typed by hand, or the clock's markings already the day's
    const int day = shortcut == quorrin::Shortcut::CopyToNextDay || shortcut == quorrin::Shortcut::CopyToRestOfMonth
        ? row + 1
        : row;
    const std::optional<QString> motivo = MotivoDialog::ask(this, dayLabel(day), lastMotivos_);
    if (!motivo)
        return false;
    bool treated = false;
    if (!run([&] { treated = quorrin::TreatShortcutMarkings(card_, shortcut, row, ToCore(*motivo)); }))
        return false;
    if (treated)
        rememberMotivo(*motivo);
    return treated;
}

void TForm1::Copiarparaodiaseguinte1Click()
{
    const int row = StringGrid1->currentRow();
    if (!treatShortcutMarkings(quorrin::Shortcut::CopyToNextDay, row))
        return;
    runShortcut(row, [&] { return quorrin::CopyToNextDay(card_, row); });
}

void TForm1::Copiarparaorestantedoms1Click()
{
    const int row = StringGrid1->currentRow();
    if (!treatShortcutMarkings(quorrin::Shortcut::CopyToRestOfMonth, row))
        return;
    runShortcut(row, [&] { return quorrin::CopyToRestOfMonth(card_, row); });
}

void TForm1::ZerarDIA1Click()
{
    const int row = StringGrid1->currentRow();
    if (!treatShortcutMarkings(quorrin::Shortcut::ZeroDay, row))
        return;
    run([&] { quorrin::ZeroDay(card_, row); });
}

void TForm1::Falta1Click()
{
    const int row = StringGrid1->currentRow();
    // On a day of the clock's markings a blank jornada is refused before any motivo is
    // asked, so that the markings are never treated for a day left unwritten.
    bool blankJornada = false;
    if (!run([&] {
            blankJornada = quorrin::ShortcutNeedsMotivo(card_, quorrin::Shortcut::MarkAbsence, row) &&
                quorrin::IsMissingJornada(quorrin::MaskTimeText(entry_.fields.jornada.text()));
        }))
        return;
    if (blankJornada) {
        showInformation(quorrin::kMsgInvalidJornada);
        return;
    }
    if (!treatShortcutMarkings(quorrin::Shortcut::MarkAbsence, row))
        return;
    runShortcut(row, [&] { return quorrin::MarkAbsence(card_, entry_.fields.jornada.text(), row); });
}

void TForm1::JustificarDia1Click()
{
    const int row = StringGrid1->currentRow();
    if (row < quorrin::kFirstDay || row > quorrin::kLastDay)
        return;
    const std::optional<quorrin::Justification> justification = JustifyDialog::ask(this, dayLabel(row));
    if (!justification)
        return;
    quorrin::ShortcutResult result{};
    if (run([&] { result = quorrin::JustifyDay(card_, row, entry_.fields.jornada.text(), *justification); }) &&
        result == quorrin::ShortcutResult::InvalidJornada)
        showInformation(quorrin::kMsgInvalidJornada);
}

void TForm1::DRSDescansoRemunerado1Click()
{
    const int row = StringGrid1->currentRow();
    runShortcut(row, [&] { return quorrin::MarkRestDay(card_, entry_.fields.jornada.text(), row); });
}

void TForm1::runShortcut(int row, const std::function<quorrin::ShortcutResult()>& shortcut)
{
    quorrin::ShortcutResult result{};
    std::string missingDay;
    if (!run([&] {
            result = shortcut();
            if (result == quorrin::ShortcutResult::MissingDay)
                missingDay = quorrin::MissingDayMessage(card_, row);
        }))
        return;
    if (result == quorrin::ShortcutResult::InvalidJornada)
        showInformation(quorrin::kMsgInvalidJornada);
    if (result == quorrin::ShortcutResult::MissingDay)
        showInformation(missingDay);
}

void TForm1::Importardados2Click()
{
    const QString path = FileDialogs::openWorkbook(this);
    if (path.isEmpty())
        return;
    // A sheet that does not hold a card is told in the informational box; a file that
    // is not a workbook at all, in the error box. Either way the card stays as it was.
    openCardFile(path);
}

bool TForm1::openCardFile(const QString& path, QWidget* asking)
{
    // The file is read aside, so that the question comes only when the card would go.
    quorrin::ImportResult result;
    quorrin::MonthCard imported;
    readControls();
    QString failure;
    try {
        imported = card_;
        result = quorrin::ImportCard(ToCore(path), imported);
    } catch (const std::exception& error) {
        failure = FromCore(error.what());
    }
    if (!failure.isEmpty()) {
        MessageBox::error(asking ? asking : this, failure);
        return false;
    }
    if (result.refused) {
        MessageBox::information(asking ? asking : this, FromCore(result.message()));
        return false;
    }
    if (!mayLetCardGo(LetGo::Replace, asking))
        return false;
    std::vector<std::string> notices;
    run([&] {
        card_ = std::move(imported);
        notices = quorrin::MissingDayNotices(card_);
    });
    savedCard_ = card_;
    cardFile_ = path;
    showCardInTitle();
    // A day the month does not have stays on the card as the file holds it, out of the
    // totals: the operator is told which.
    if (!notices.empty()) {
        QStringList lines;
        for (const std::string& notice : notices)
            lines << FromCore(notice);
        MessageBox::information(asking ? asking : this, lines.join(QLatin1Char('\n')));
    }
    return true;
}

void TForm1::DiasRevisar1Click()
{
    readControls();
    if (card_.reviewDays.empty()) {
        MessageBox::information(this, QStringLiteral("Não há dias a revisar neste cartão."));
        return;
    }
    ReviewDaysDialog dialog(card_, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return;
    // As the double click on a day: its markings into the day fields, the focus on
    // the jornada to work it out.
    run([&] { quorrin::LoadReviewDay(*dialog.chosen(), entry_); });
    edtJornada->setFocus();
}

void TForm1::ExportarExcal1Click() { btnExcel->click(); }

void TForm1::Sair1Click() { close(); }

void TForm1::Sobre1Click() { MessageBox::information(this, kAbout); }

void TForm1::openPopupOnCurrentRow()
{
    // The values sheet shows the same menu, acting on the card's current row; the page
    // "Folha" has no rows to act on.
    CardGrid* grid = PageControl1->currentWidget() == TabSheet1   ? StringGrid1
                     : PageControl1->currentWidget() == TabSheet2 ? StringGrid2
                                                                  : nullptr;
    if (grid == nullptr)
        return;
    const int row = grid == StringGrid1 ? StringGrid1->currentRow() : 1;
    grid->setFocus(Qt::ShortcutFocusReason);
    if (grid->hasFocus())
        grid->openPopupAt(row);
}

void TForm1::ClearTimeFields()
{
    for (MaskedTimeEdit* field : findChildren<MaskedTimeEdit*>())
        field->setClockText(quorrin::kZeroTime);
}
