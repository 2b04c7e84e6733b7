#pragma once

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

// The controls of the window, by the names they have always had; beside each, the
// caption it shows or the one of the label naming it. Tests find them by these object
// names.
struct TForm1Controls {
    // Top strip.
    QLabel* Label42 = nullptr; // "Jornada do DIA"
    MaskedTimeEdit* edtJornada = nullptr; // the jornada of the day
    QLabel* Label11 = nullptr; // "Dia"
    PlainEdit* edtDia = nullptr; // the day number
    QPushButton* BitBtn2 = nullptr; // "Limpar"

    // First and second work period.
    QGroupBox* gbprimeiro = nullptr; // "1º Horário"
    QLabel* Label2 = nullptr; // "Entrada"
    MaskedTimeEdit* E1 = nullptr; // first period's "Entrada"
    QLabel* Label3 = nullptr; // "Saída"
    MaskedTimeEdit* S1 = nullptr; // first period's "Saída"
    QGroupBox* gbsegundo = nullptr; // "2º Horário"
    QLabel* Label4 = nullptr; // "Entrada"
    MaskedTimeEdit* E1a = nullptr; // second period's "Entrada"
    QLabel* Label5 = nullptr; // "Saída"
    MaskedTimeEdit* S1a = nullptr; // second period's "Saída"

    // Day summary.
    QGroupBox* gbresumodia = nullptr; // "Resumo do DIA"
    QPushButton* BitBtn1 = nullptr; // "Calcula"
    QPushButton* btnGravar = nullptr; // "Gravar"
    QLabel* Label6 = nullptr; // "Horas Diretas Trabalhadas"
    MaskedTimeEdit* HT1 = nullptr; // "Horas Diretas Trabalhadas"
    QLabel* Label7 = nullptr; // "Horas Noturnas"
    QToolButton* SpeedButton2 = nullptr; // "?": shows the night panel
    MaskedTimeEdit* HNT1 = nullptr; // "Horas Noturnas"
    QLabel* Label8 = nullptr; // "Horas Diurnas"
    MaskedTimeEdit* HN1 = nullptr; // "Horas Diurnas"
    QLabel* Label21 = nullptr; // "H.Extra normal"
    MaskedTimeEdit* HE50 = nullptr; // "H.Extra normal"
    QLabel* Label20 = nullptr; // "HE DM e FD"
    MaskedTimeEdit* HE100 = nullptr; // "HE DM e FD"
    QLabel* Label9 = nullptr; // "Horas Totais"
    MaskedTimeEdit* HS1 = nullptr; // "Horas Totais"
    QLabel* Label1 = nullptr; // "Ausências"
    MaskedTimeEdit* Aus1 = nullptr; // "Ausências"

    // Night-detail panel.
    QFrame* Panel12 = nullptr; // the panel
    QToolButton* SpeedButton1 = nullptr; // "X": hides it
    QFrame* Panel9 = nullptr; // first period's heading
    QLabel* Label38 = nullptr; // "Horas Not"
    QLabel* Label39 = nullptr; // "1º Horario"
    PlainEdit* HR1 = nullptr; // night time of the first period
    QFrame* Panel8 = nullptr; // second period's heading
    QLabel* Label34 = nullptr; // "Horas Not"
    QLabel* Label35 = nullptr; // "2º Horario"
    PlainEdit* RD1 = nullptr; // night time of the second period

    // Notice panel.
    QFrame* Panel1 = nullptr; // the panel
    QLabel* Panel1Caption = nullptr; // "Avisos"
    QPushButton* BitBtn4 = nullptr; // "X"
    QPlainTextEdit* Memo1 = nullptr; // the notice on the marker jornadas

    // Pages: the time card, the values sheet and the payroll.
    QTabWidget* PageControl1 = nullptr; // the pages
    QWidget* TabSheet1 = nullptr; // "Cartão de Ponto"
    CardGrid* StringGrid1 = nullptr; // the card's days
    QWidget* TabSheet2 = nullptr; // "Valores"
    CardGrid* StringGrid2 = nullptr; // the values sheet
    QLabel* Label18 = nullptr; // "Salário Base"
    PlainEdit* edtSalario = nullptr; // "Salário Base"
    FolhaPage* TabSheet3 = nullptr; // "Folha"

    // Month summary.
    QGroupBox* gbresumomes = nullptr; // "Resumo do MÊS"
    QPushButton* btnSoma = nullptr; // "Soma Cartão"
    QPushButton* btnExcel = nullptr; // "Excel"
    QLabel* Label12 = nullptr; // "Horas Diretas"
    PlainEdit* HorasDiretas = nullptr; // "Horas Diretas"
    QLabel* Label17 = nullptr; // "Ausências"
    PlainEdit* Falta = nullptr; // "Ausências"
    QLabel* Label14 = nullptr; // "Horas Diurnas"
    PlainEdit* HorasNormais = nullptr; // "Horas Diurnas"
    QLabel* Label13 = nullptr; // "Horas Noturnas"
    PlainEdit* HorasNoturnas = nullptr; // "Horas Noturnas"
    QLabel* Label15 = nullptr; // "Horas Totais"
    PlainEdit* HorasTotais = nullptr; // "Horas Totais"
    QLabel* Label19 = nullptr; // "H.E.50%"
    PlainEdit* edtHE50 = nullptr; // "H.E.50%"
    QLabel* Label22 = nullptr; // "H.E.100%"
    PlainEdit* edtHE100 = nullptr; // "H.E.100%"
    QLabel* Label16 = nullptr; // "Horas Extras"
    PlainEdit* HExtra = nullptr; // "Horas Extras"

    QStatusBar* StatusBar1 = nullptr; // the status bar
    QLabel* StatusBar1Panel = nullptr; // "Desenvolvido por : Equipe Quorrin (…)"

    // Main menu.
    QMenuBar* MainMenu1 = nullptr; // the menu bar
    QMenu* Importardados1 = nullptr; // "Menu"
    QAction* Importardados2 = nullptr; // "Importar Excel"
    QAction* ImportarAFD1 = nullptr; // "Importar AFD…"
    QAction* DiasRevisar1 = nullptr; // "Dias a revisar…"
    QAction* FecharMes1 = nullptr; // "Fechar o mês…"
    QAction* Carteira1 = nullptr; // "Carteira…"
    QAction* SalvarCartao1 = nullptr; // "Salvar cartão", Ctrl+S
    QAction* N4 = nullptr; // separator
    QAction* ExportarExcal1 = nullptr; // "Exportar Excel"
    QAction* ExportarTXT1 = nullptr; // "Exportar TXT"
    QAction* N6 = nullptr; // separator
    QAction* EspelhoPDF1 = nullptr; // "Espelho de ponto (PDF)…"
    QAction* ImprimirEspelho1 = nullptr; // "Imprimir espelho…"
    QAction* N5 = nullptr; // separator
    QAction* Sair1 = nullptr; // "Sair"
    QAction* Sobre1 = nullptr; // "Sobre"

    // Pop-up menu of both grids.
    QMenu* PopupMenu1 = nullptr; // the menu
    QAction* Copiarparaodiaseguinte1 = nullptr; // "Copiar para o dia seguinte"
    QAction* Copiarparaorestantedoms1 = nullptr; // "Copiar para o restante do mês"
    QAction* N1 = nullptr; // separator
    QAction* ZerarDIA1 = nullptr; // "Zerar DIA (Sem expediente)"
    QAction* N2 = nullptr; // separator
    QAction* Falta1 = nullptr; // "Faltou dia inteiro"
    QAction* JustificarDia1 = nullptr; // "Justificar dia…"
    QAction* N3 = nullptr; // separator
    QAction* DRSDescansoRemunerado1 = nullptr; // "DSR (Descanso Remunerado)"
};
