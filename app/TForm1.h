#pragma once

#include "timecard/ClockDayShortcuts.h"

#include "ControlBindings.h"
#include "TForm1Controls.h"

#include "timecard/DayEntry.h"
#include "timecard/MonthCard.h"
#include "timecard/Recording.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <string_view>

namespace quorrin::report {
struct Espelho;
}

// The program's one window. Its controls keep their layout names; its commands are
// the handlers below, each a thin step between the controls and the core: read the
// controls into the month's card and the day being typed, run the command, write the
// controls back (also when the command stopped half-way, since the core leaves
// exactly what must stay written), and show the error if there was one. The two grids
// show the card's days and values sheet, which are their only store. The controls are
// the window's own: tests find them by object name.
class TForm1 : public QMainWindow, private TForm1Controls {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const quorrin::MonthCard& monthCard() const { return card_; }
    const quorrin::DayEntry& dayEntry() const { return entry_; }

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
    // "Justificar dia…": the reason, the whole day or hours, the document.
    void JustificarDia1Click();
    void Importardados2Click();
    void ImportarAFD1Click(); // in TForm1Afd.cpp
    // The days the clock's markings left open; the one chosen goes into the day fields.
    void DiasRevisar1Click();
    // The monthly close and the card written back to its file, in TForm1Close.cpp.
    void FecharMes1Click();
    void Carteira1Click();
    void SalvarCartao1Click();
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
    // Sair, the title bar's close and Alt+F4 alike: a card with work not yet saved is
    // let go only when the operator says so.
    void closeEvent(QCloseEvent* event) override;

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
    // A pop-up shortcut on the card's row, its refusal told in the informational box.
    void runShortcut(int row, const std::function<quorrin::ShortcutResult()>& shortcut);

    // Whether the card may be replaced by an import or dropped with the window: at once
    // when it is as it was last imported, saved or exported, else when the operator
    // answers "Sim".
    // The question is asked over `asking` (the window when null): a dialog asks it
    // before it closes, so that "Não" keeps what was chosen in it.
    enum class LetGo { Replace, Close };
    bool mayLetCardGo(LetGo how, QWidget* asking = nullptr);
    // Imports the card workbook at `path` as "Importar Excel" does, and remembers it
    // for "Salvar cartão"; false when the file holds no card or the operator keeps the
    // card there is. The question and a refusal are shown over `asking`.
    bool openCardFile(const QString& path, QWidget* asking = nullptr);
    // The window's title: the program's caption, then whose card of which month and
    // from which file, marked while it has work not yet saved.
    void showCardInTitle();
    // Opens the card's pop-up menu on the card's current row, as a right click there.
    void openPopupOnCurrentRow();

    quorrin::MonthCard card_;
    // The card as it was last imported, saved or exported (the empty card at start):
    // the card differs from it exactly when there is work that only the window holds.
    quorrin::MonthCard savedCard_;
    quorrin::DayEntry entry_;
    // The file the card was opened from; "Salvar cartão" writes it back there. Empty
    // for a card made in the window or from an AFD.
    QString cardFile_;
    BoundControls bound_;
    // The folder of the last export; the next one is offered there.
    QString lastExportFolder_;
    // The motivos of the last adjustments, the latest first, offered to pick again.
    static constexpr qsizetype kLastMotivos = 10;
    // A shortcut about to write over days that hold the clock's originals: the motivo
    // asked and the markings treated as "Gravar" treats them. False when the operator
    // cancels, and then nothing is written.
    bool treatShortcutMarkings(quorrin::Shortcut shortcut, int row);
    void rememberMotivo(const QString& motivo);
    // "05/06" for a row of a card with markings, else the row's number.
    QString dayLabel(int row) const;
    QStringList lastMotivos_;
    // Where to write the card's workbook, asked in the last export's folder under the
    // card's own name; empty when the operator cancels.
    QString askCardFile();
    // The page of the espelho de ponto of the card; false when it cannot be made, or
    // when the operator would rather not `action` ("gravar", "imprimir") a page that
    // lacks its identification.
    bool makeEspelho(quorrin::report::Espelho& espelho, const QString& action);
    // Where the last espelho was saved; the next one is offered there.
    QString lastEspelhoFolder_;
};
