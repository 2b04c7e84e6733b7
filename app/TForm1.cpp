#include "TForm1.h"

#include "Application.h"
#include "CardGrid.h"
#include "EnterKeyNavigator.h"
#include "FileDialogs.h"
#include "FolhaPage.h"
#include "MaskedTimeEdit.h"
#include "MessageBox.h"
#include "PlainEdit.h"
#include "SpreadsheetOpener.h"

#include "timecard/DailyCalculation.h"
#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "timecard/Recording.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

namespace {

const QString kCaption = QStringLiteral("Quorrin - Belvarin 2022 V3.00");

constexpr int kClientWidth = 654;
constexpr int kClientHeight = 607;
constexpr int kStatusBarHeight = 19;
constexpr QPoint kOpeningPosition(453, 116);

// A hint goes away after this long even if the pointer stays on the control.
constexpr int kHintHidePause = 2500;

const QString kJornadaHint = QStringLiteral("Usar 00:00:01 para H.Extra 100%\n"
                                            "Usar 00:00:05 para H.Extra 50%\n"
                                            "07:20 - Trabalho aos Sábados integral\n"
                                            "08:00 - Trabalha 4 Horas aos Sábados \n"
                                            "08:48 - Não trabalha aos Sábados");

const QString kAbout = QStringLiteral("Sistema Desenvolvido por: Equipe Quorrin\r"
                                      "Email: contato@quorrin.com.br\r"
                                      "https://quorrin.com.br");

QString FromCore(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string ToCore(const QString& text) { return text.toStdString(); }

} // namespace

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

    // The month-total edits carry the names the core gives the totals.
    for (std::size_t i = 0; i < quorrin::kMonthTotalFields.size(); ++i)
        monthTotalEdits_[i] = findChild<PlainEdit*>(FromCore(quorrin::kMonthTotalFields[i].name));

    FormCreate();
    setTabOrderChain();
    connectHandlers();
    connectEnterKey();
    writeControls();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(kOpeningPosition);
    // The first control of the tab order gets the focus when the window is activated.
    edtJornada->setFocus();
}

// The grids show the card held in state_, which is gone before the base class
// destroys its children; closing the window then made the grids lay themselves out
// once more over the freed card. The controls go first, while the card is still here.
TForm1::~TForm1() { delete takeCentralWidget(); }

void TForm1::connectHandlers()
{
    connect(edtJornada, &MaskedTimeEdit::entered, this, &TForm1::edtJornadaEnter);
    connect(edtJornada, &MaskedTimeEdit::exited, this, &TForm1::edtJornadaExit);
    edtJornada->setMouseTracking(true);
    // A masked field that refuses to be left reports it once the focus has settled.
    for (const auto& [field, member] : timeFields())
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
    connect(ExportarExcal1, &QAction::triggered, this, &TForm1::ExportarExcal1Click);
    connect(EspelhoPDF1, &QAction::triggered, this, &TForm1::EspelhoPDF1Click);
    connect(ImprimirEspelho1, &QAction::triggered, this, &TForm1::ImprimirEspelho1Click);
    connect(Sair1, &QAction::triggered, this, &TForm1::Sair1Click);
    connect(Sobre1, &QAction::triggered, this, &TForm1::Sobre1Click);

    connect(Copiarparaodiaseguinte1, &QAction::triggered, this, &TForm1::Copiarparaodiaseguinte1Click);
    connect(Copiarparaorestantedoms1, &QAction::triggered, this, &TForm1::Copiarparaorestantedoms1Click);
    connect(ZerarDIA1, &QAction::triggered, this, &TForm1::ZerarDIA1Click);
    connect(Falta1, &QAction::triggered, this, &TForm1::Falta1Click);
    connect(DRSDescansoRemunerado1, &QAction::triggered, this, &TForm1::DRSDescansoRemunerado1Click);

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
    if (event->type() == QEvent::ToolTip) {
        for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
            if (widget != edtJornada && widget != SpeedButton2 && widget != HE100 && widget != StringGrid1)
                continue;
            if (widget->toolTip().isEmpty())
                break;
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget, {},
                               kHintHidePause);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

std::array<std::pair<MaskedTimeEdit*, TForm1::TimeFieldOf>, 12> TForm1::timeFields() const
{
    using quorrin::DayFields;
    return {{{edtJornada, &DayFields::jornada},
             {E1, &DayFields::e1},
             {S1, &DayFields::s1},
             {E1a, &DayFields::e1a},
             {S1a, &DayFields::s1a},
             {HT1, &DayFields::ht1},
             {HNT1, &DayFields::hnt1},
             {HN1, &DayFields::hn1},
             {HS1, &DayFields::hs1},
             {Aus1, &DayFields::aus1},
             {HE50, &DayFields::he50},
             {HE100, &DayFields::he100}}};
}

void TForm1::readControls()
{
    for (const auto& [field, member] : timeFields())
        (state_.day.*member).set(field->clockText());
    state_.day.hr1 = ToCore(HR1->text());
    state_.day.rd1 = ToCore(RD1->text());
    state_.dia = ToCore(edtDia->text());
    for (std::size_t i = 0; i < quorrin::kMonthTotalFields.size(); ++i)
        state_.totals.*quorrin::kMonthTotalFields[i].text = ToCore(monthTotalEdits_[i]->text());
    state_.salario = ToCore(edtSalario->text());
    TabSheet3->readFields(state_.folha);
}

void TForm1::writeControls()
{
    for (const auto& [field, member] : timeFields())
        field->setClockText((state_.day.*member).text());
    HR1->setProgramText(FromCore(state_.day.hr1));
    RD1->setProgramText(FromCore(state_.day.rd1));
    edtDia->setProgramText(FromCore(state_.dia));
    for (std::size_t i = 0; i < quorrin::kMonthTotalFields.size(); ++i)
        monthTotalEdits_[i]->setProgramText(FromCore(state_.totals.*quorrin::kMonthTotalFields[i].text));
    edtSalario->setProgramText(FromCore(state_.salario));
    StringGrid1->refresh();
    StringGrid2->refresh();
    TabSheet3->showState(state_);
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
        failure = QString::fromUtf8(error.what());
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

void TForm1::edtJornadaEnter() { Panel1->show(); }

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
    if (!run([&] { result = quorrin::CalculateDay(state_.day); }))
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
    if (!run([&] { result = quorrin::RecordDay(state_); }))
        return;
    if (result == quorrin::RecordResult::InvalidDay)
        showInformation(quorrin::kMsgInvalidDay);
    edtDia->setFocus();
}

void TForm1::BitBtn2Click() { ClearTimeFields(); }

void TForm1::BitBtn4Click() { Panel1->hide(); }

void TForm1::SpeedButton1Click() { Panel12->hide(); }

void TForm1::SpeedButton2Click() { Panel12->show(); }

void TForm1::btnSomaClick()
{
    run([&] { quorrin::RunMonthTotals(state_); });
}

void TForm1::btnExcelClick()
{
    if (lastExport_.isEmpty())
        lastExport_ = FileDialogs::startFolder() + QStringLiteral("/Cartao de Ponto.xlsx");
    const QString path = FileDialogs::saveWorkbook(this, lastExport_);
    if (path.isEmpty())
        return;
    lastExport_ = path;
    if (!run([&] { quorrin::ExportCard(state_, ToCore(path)); }))
        return;
    if (!SpreadsheetOpener::open(path))
        MessageBox::information(this,
                                QStringLiteral("O cartão foi gravado em \"%1\".\r"
                                               "Nenhum programa de planilhas foi encontrado para abri-lo.")
                                    .arg(path));
}

void TForm1::edtSalarioExit()
{
    run([&] { quorrin::ReformatSalary(state_.salario); }, Report::AfterFocusChange);
}

void TForm1::FolhaChange()
{
    readControls();
    TabSheet3->showState(state_);
}

void TForm1::StringGrid1DblClick()
{
    const int row = StringGrid1->currentRow();
    run([&] { quorrin::LoadDay(state_, row); });
    edtJornada->setFocus();
}

void TForm1::Copiarparaodiaseguinte1Click()
{
    const int row = StringGrid1->currentRow();
    run([&] { quorrin::CopyToNextDay(state_, row); });
}

void TForm1::Copiarparaorestantedoms1Click()
{
    const int row = StringGrid1->currentRow();
    run([&] { quorrin::CopyToRestOfMonth(state_, row); });
}

void TForm1::ZerarDIA1Click()
{
    const int row = StringGrid1->currentRow();
    run([&] { quorrin::ZeroDay(state_, row); });
}

void TForm1::Falta1Click()
{
    const int row = StringGrid1->currentRow();
    quorrin::ShortcutResult result{};
    if (run([&] { result = quorrin::MarkAbsence(state_, row); }) && result == quorrin::ShortcutResult::InvalidJornada)
        showInformation(quorrin::kMsgInvalidJornada);
}

void TForm1::DRSDescansoRemunerado1Click()
{
    const int row = StringGrid1->currentRow();
    quorrin::ShortcutResult result{};
    if (run([&] { result = quorrin::MarkRestDay(state_, row); }) && result == quorrin::ShortcutResult::InvalidJornada)
        showInformation(quorrin::kMsgInvalidJornada);
}

void TForm1::Importardados2Click()
{
    const QString path = FileDialogs::openWorkbook(this);
    if (path.isEmpty())
        return;
    // A sheet that does not hold a card is told in the informational box; a file that
    // is not a workbook at all, in the error box. Either way the card stays as it was.
    quorrin::ImportResult result;
    if (run([&] { result = quorrin::ImportCard(ToCore(path), state_); }) && result.refused)
        MessageBox::information(this, FromCore(result.message()));
}

void TForm1::ExportarExcal1Click() { btnExcel->click(); }

void TForm1::Sair1Click() { close(); }

void TForm1::Sobre1Click() { MessageBox::information(this, kAbout); }

void TForm1::ClearTimeFields()
{
    for (MaskedTimeEdit* field : findChildren<MaskedTimeEdit*>())
        field->setClockText(quorrin::kZeroTime);
}
