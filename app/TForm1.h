#pragma once

#include "ControlBindings.h"

#include "timecard/DayEntry.h"
#include "timecard/MonthCard.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

class CardGrid;
class FolhaPage;
class MaskedTimeEdit;
class PlainEdit;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace quorrin::report {
struct Espelho;
}

// The program's one window. Its controls keep their layout names; its commands are
// the handlers below, each a thin step between the controls and the core: read the
// controls into the month's card and the day being typed, run the command, write the
// controls back (also when the command stopped half-way, since the core leaves
// exactly what must stay written), and show the error if there was one. The two grids
// show the card's days and values sheet, which are their only store.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const quorrin::MonthCard& monthCard() const { return card_; }
    const quorrin::DayEntry& dayEntry() const { return entry_; }

    // Top strip.
    QLabel* Label42;
    MaskedTimeEdit* edtJornada;
    QLabel* Label11;
    PlainEdit* edtDia;
    QPushButton* BitBtn2;

    // First and second work period.
    QGroupBox* gbprimeiro;
    QLabel* Label2;
    MaskedTimeEdit* E1;
    QLabel* Label3;
    MaskedTimeEdit* S1;
    QGroupBox* gbsegundo;
    QLabel* Label4;
    MaskedTimeEdit* E1a;
    QLabel* Label5;
    MaskedTimeEdit* S1a;

    // Day summary.
    QGroupBox* gbresumodia;
    QPushButton* BitBtn1;
    QPushButton* btnGravar;
    QLabel* Label6;
    MaskedTimeEdit* HT1;
    QLabel* Label7;
    QToolButton* SpeedButton2;
    MaskedTimeEdit* HNT1;
    QLabel* Label8;
    MaskedTimeEdit* HN1;
    QLabel* Label21;
    MaskedTimeEdit* HE50;
    QLabel* Label20;
    MaskedTimeEdit* HE100;
    QLabel* Label9;
    MaskedTimeEdit* HS1;
    QLabel* Label1;
    MaskedTimeEdit* Aus1;

    // Night-detail panel.
    QFrame* Panel12;
    QToolButton* SpeedButton1;
    QFrame* Panel9;
    QLabel* Label38;
    QLabel* Label39;
    PlainEdit* HR1;
    QFrame* Panel8;
    QLabel* Label34;
    QLabel* Label35;
    PlainEdit* RD1;

    // Notice panel.
    QFrame* Panel1;
    QLabel* Panel1Caption;
    QPushButton* BitBtn4;
    QPlainTextEdit* Memo1;

    // Pages: the time card, the values sheet and the payroll.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    CardGrid* StringGrid1;
    QWidget* TabSheet2;
    CardGrid* StringGrid2;
    QLabel* Label18;
    PlainEdit* edtSalario;
    FolhaPage* TabSheet3;

    // Month summary.
    QGroupBox* gbresumomes;
    QPushButton* btnSoma;
    QPushButton* btnExcel;
    QLabel* Label12;
    PlainEdit* HorasDiretas;
    QLabel* Label17;
    PlainEdit* Falta;
    QLabel* Label14;
    PlainEdit* HorasNormais;
    QLabel* Label13;
    PlainEdit* HorasNoturnas;
    QLabel* Label15;
    PlainEdit* HorasTotais;
    QLabel* Label19;
    PlainEdit* edtHE50;
    QLabel* Label22;
    PlainEdit* edtHE100;
    QLabel* Label16;
    PlainEdit* HExtra;

    QStatusBar* StatusBar1;
    QLabel* StatusBar1Panel;

    // Main menu.
    QMenuBar* MainMenu1;
    QMenu* Importardados1;
    QAction* Importardados2;
    QAction* ImportarAFD1;
    QAction* N4;
    QAction* ExportarExcal1;
    QAction* ExportarTXT1;
    QAction* N6;
    QAction* EspelhoPDF1;
    QAction* ImprimirEspelho1;
    QAction* N5;
    QAction* Sair1;
    QAction* Sobre1;

    // Pop-up menu of both grids.
    QMenu* PopupMenu1;
    QAction* Copiarparaodiaseguinte1;
    QAction* Copiarparaorestantedoms1;
    QAction* N1;
    QAction* ZerarDIA1;
    QAction* N2;
    QAction* Falta1;
    QAction* N3;
    QAction* DRSDescansoRemunerado1;

public slots:
    void edtJornadaEnter();
    void edtJornadaExit();
    void edtJornadaMouseMove();
    void edtDiaExit();
    void BitBtn1Click();
    void btnGravarClick();
    void BitBtn2Click();
    void BitBtn4Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void btnSomaClick();
    void btnExcelClick();
    void edtSalarioExit();
    // The salary or a field of the page "Folha" changed: the payroll is shown afresh.
    void FolhaChange();
    void StringGrid1DblClick();
    void Copiarparaodiaseguinte1Click();
    void Copiarparaorestantedoms1Click();
    void ZerarDIA1Click();
    void Falta1Click();
    void DRSDescansoRemunerado1Click();
    void Importardados2Click();
    void ImportarAFD1Click(); // in TForm1Afd.cpp
    void ExportarExcal1Click();
    // The espelho de ponto, in TForm1Espelho.cpp.
    void EspelhoPDF1Click();
    void ImprimirEspelho1Click();
    void Sair1Click();
    void Sobre1Click();

    // Every masked time field of the window, the jornada included, to "00:00:00".
    void ClearTimeFields();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout, in TForm1Layout.cpp.
    void buildTopStrip(QWidget* client);
    void buildWorkPeriods(QWidget* client);
    void buildDaySummary(QWidget* client);
    void buildNightPanel(QWidget* client);
    void buildNoticePanel(QWidget* client);
    void buildPages(QWidget* client);
    void buildMonthSummary(QWidget* client);
    void buildStatusBar();
    void buildMainMenu();
    void buildPopupMenu();
    void setTabOrderChain();
    void FormCreate();
    void connectHandlers();
    void connectEnterKey();

    // The bridge between the controls and the core.
    void readControls();
    void writeControls();
    // Runs one command of the core over the state and reports what it threw, at once
    // or (inside a focus change) once the focus has settled. False when it threw.
    enum class Report { Now, AfterFocusChange };
    bool run(const std::function<void()>& command, Report report = Report::Now);
    void showError(const QString& message, Report report);
    void showInformation(std::string_view message);

    quorrin::MonthCard card_;
    quorrin::DayEntry entry_;
    BoundControls bound_;
    // Where the last export was written; the next one is offered there.
    QString lastExport_;
    // The page of the espelho de ponto of the card; false when it cannot be made.
    bool makeEspelho(quorrin::report::Espelho& espelho);
    // Where the last espelho was saved; the next one is offered there.
    QString lastEspelhoFolder_;
};
