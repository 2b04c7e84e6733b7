// The window's controls: where each one stands, how it looks, and the tab order.
#include "TForm1.h"

#include "Application.h"
#include "ButtonPictures.h"
#include "CardGrid.h"
#include "FolhaPage.h"
#include "MaskedTimeEdit.h"
#include "NoticeMemo.h"
#include "PlainEdit.h"
#include "WindowStyle.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using quorrin::gui::k10pt;
using quorrin::gui::k11pt;
using quorrin::gui::k14pt;
using quorrin::gui::k8pt;
using quorrin::gui::WindowFont;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kPaleGreen(192, 220, 192);
const QColor kCream(255, 251, 240);
const QColor kGreyText(109, 109, 109);

struct Look {
    int size = k8pt;
    bool bold = false;
    QColor colour = {}; // invalid: the system's text colour
};

template <class Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

void SetLook(QWidget* widget, const Look& look, QPalette::ColorRole textRole)
{
    widget->setFont(WindowFont(look.size, look.bold));
    if (look.colour.isValid()) {
        QPalette palette = widget->palette();
        palette.setColor(textRole, look.colour);
        widget->setPalette(palette);
    }
}

void SetBackground(QWidget* widget, const QColor& colour, QPalette::ColorRole role = QPalette::Window)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Labels size themselves to their text: with a substitute face the text may be a
// little wider than the box it was laid out in, and a right-aligned label keeps its
// right edge.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height,
                  const Look& look = {}, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    SetLook(label, look, QPalette::WindowText);
    label->setAlignment(alignment | Qt::AlignTop);
    const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
    const int shownWidth = std::max(width, textWidth);
    if (alignment & Qt::AlignRight)
        left += width - shownWidth;
    return Place(label, name, left, top, shownWidth, height);
}

// A slightly narrower setting of the same face, just enough for `text` to take no more
// than `width` pixels: the substitute face runs a little wider than the one the window
// was laid out for, and some texts must keep clear of their neighbours.
void CondenseToFit(QWidget* widget, const QString& text, int width)
{
    // Measured as the style measures a caption it centres, a pixel or two above the
    // plain advance.
    const auto measure = [&text](const QFont& font) {
        return QFontMetrics(font).boundingRect(QRect(0, 0, 1000, 100), Qt::TextShowMnemonic, text).width();
    };
    QFont font = widget->font();
    for (int stretch = 99; stretch >= 85 && measure(font) > width; --stretch)
        font.setStretch(stretch);
    widget->setFont(font);
}

// A label that keeps its laid-out box, its text condensed to fit: one standing close
// to the field it names.
QLabel* MakeFittedLabel(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height,
                        const Look& look = {})
{
    QLabel* label = MakeLabel(parent, name, text, left, top, width, height, look);
    CondenseToFit(label, label->text(), width);
    label->setGeometry(left, top, width, height);
    return label;
}

// Condenses a button's caption until its picture and text stand inside the focus
// rectangle with a pixel clear on each side, so the dots never cross the letters.
void FitCaptionInsideFocus(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect focus = button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
    // The style sets the picture 4 pixels before the text.
    const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    CondenseToFit(button, button->text(), focus.width() - 4 - picture);
}

void MakeFlat(QLineEdit* edit)
{
    WindowStyle::setFlatFrame(edit);
    // The eight positions of a time must fit the narrowest fields, so the text may run
    // into the edit's right-hand margin.
    edit->setTextMargins(0, 0, -2, 0);
}

MaskedTimeEdit* MakeTimeField(QWidget* parent, const char* name, int left, int top, int width, int height,
                              const Look& look = {})
{
    auto* field = new MaskedTimeEdit(parent);
    SetLook(field, look, QPalette::Text);
    // The substitute face's digits are a shade wider than those the fields were sized
    // for; a 97 % setting brings eight positions and the caret back inside 47 pixels.
    QFont font = field->font();
    font.setStretch(97);
    field->setFont(font);
    MakeFlat(field);
    return Place(field, name, left, top, width, height);
}

PlainEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height, const Look& look = {},
                    bool flat = true)
{
    auto* edit = new PlainEdit(parent);
    SetLook(edit, look, QPalette::Text);
    if (flat)
        MakeFlat(edit);
    return Place(edit, name, left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                        int height)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setFont(WindowFont());
    return Place(button, name, left, top, width, height);
}

// A speed button never takes the focus.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                             int height, bool bold = false)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(caption));
    button->setFont(WindowFont(k8pt, bold));
    button->setFocusPolicy(Qt::NoFocus);
    return Place(button, name, left, top, width, height);
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, int left, int top, int width, int height)
{
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setFont(WindowFont(k8pt, true));
    return Place(group, name, left, top, width, height);
}

// A panel with a raised outer and a lowered inner bevel.
QFrame* MakePanel(QWidget* parent, const char* name, int left, int top, int width, int height, const QColor& background)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Box | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);
    if (background.isValid())
        SetBackground(panel, background);
    else
        panel->setAutoFillBackground(true);
    return Place(panel, name, left, top, width, height);
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction* AddSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

void TForm1::buildTopStrip(QWidget* client)
{
    Label42 = MakeLabel(client, "Label42", "Jornada do DIA", 7, 4, 74, 13);
    edtJornada = MakeTimeField(client, "edtJornada", 10, 18, 71, 22, {k10pt});
    Label11 = MakeLabel(client, "Label11", "Dia", 106, 5, 20, 13, {k8pt, true});
    edtDia = MakeEdit(client, "edtDia", 103, 18, 30, 26, {k14pt, true, kBlue});
    BitBtn2 = MakeButton(client, "BitBtn2", "Limpar", 560, 13, 89, 36);
}

void TForm1::buildWorkPeriods(QWidget* client)
{
    gbprimeiro = MakeGroup(client, "gbprimeiro", "1º Horário", 145, 9, 201, 41);
    Label2 = MakeLabel(gbprimeiro, "Label2", "Entrada", 13, 16, 37, 13);
    E1 = MakeTimeField(gbprimeiro, "E1", 57, 15, 47, 18);
    Label3 = MakeLabel(gbprimeiro, "Label3", "Saída", 112, 16, 29, 13);
    S1 = MakeTimeField(gbprimeiro, "S1", 145, 15, 47, 18);

    gbsegundo = MakeGroup(client, "gbsegundo", "2º Horário", 358, 9, 201, 41);
    Label4 = MakeLabel(gbsegundo, "Label4", "Entrada", 12, 16, 37, 13);
    E1a = MakeTimeField(gbsegundo, "E1a", 57, 16, 47, 18);
    Label5 = MakeLabel(gbsegundo, "Label5", "Saída", 108, 16, 29, 13);
    S1a = MakeTimeField(gbsegundo, "S1a", 145, 16, 47, 18);
}

void TForm1::buildDaySummary(QWidget* client)
{
    gbresumodia = MakeGroup(client, "gbresumodia", "Resumo do DIA", 9, 50, 640, 73);
    QWidget* g = gbresumodia;
    BitBtn1 = MakeButton(g, "BitBtn1", "Calcula", 6, 20, 66, 19);
    btnGravar = MakeButton(g, "btnGravar", "Gravar", 7, 44, 65, 19);
    Label6 = MakeLabel(g, "Label6", "Horas Diretas Trabalhadas", 80, 18, 126, 13);
    HT1 = MakeTimeField(g, "HT1", 222, 19, 49, 18);
    Label7 = MakeLabel(g, "Label7", "Horas Noturnas", 80, 34, 74, 13);
    SpeedButton2 = MakeSpeedButton(g, "SpeedButton2", "?", 189, 34, 14, 14);
    SpeedButton2->setToolTip(QStringLiteral("Ver composição das Horas Noturnas"));
    HNT1 = MakeTimeField(g, "HNT1", 222, 35, 49, 18);
    Label8 = MakeLabel(g, "Label8", "Horas Diurnas", 80, 50, 67, 13);
    HN1 = MakeTimeField(g, "HN1", 222, 51, 49, 18);
    Label21 = MakeFittedLabel(g, "Label21", "H.Extra normal", 292, 22, 69, 13);
    HE50 = MakeTimeField(g, "HE50", 366, 20, 59, 17, {k8pt, true, kBlue});
    Label20 = MakeLabel(g, "Label20", "HE DM e FD", 292, 45, 61, 13);
    HE100 = MakeTimeField(g, "HE100", 366, 44, 59, 17, {k8pt, true, kBlue});
    HE100->setToolTip(QStringLiteral("Horas extras Domingos e Feriados"));
    Label9 = MakeLabel(g, "Label9", "Horas Totais", 436, 21, 60, 13);
    HS1 = MakeTimeField(g, "HS1", 510, 20, 59, 17, {k8pt, true});
    Label1 = MakeLabel(g, "Label1", "Ausências", 436, 45, 49, 13);
    Aus1 = MakeTimeField(g, "Aus1", 510, 44, 59, 17, {k8pt, true, kRed});
}

void TForm1::buildNightPanel(QWidget* client)
{
    Panel12 = MakePanel(client, "Panel12", 227, 52, 140, 75, kSilver);
    SpeedButton1 = MakeSpeedButton(Panel12, "SpeedButton1", "X", 118, 1, 23, 14, true);

    Panel9 = MakePanel(Panel12, "Panel9", 6, 15, 66, 32, kPaleGreen);
    Label38 = MakeLabel(Panel9, "Label38", "Horas Not", 3, 3, 58, 13, {k8pt, true});
    Label39 = MakeLabel(Panel9, "Label39", "1º Horario", 3, 15, 58, 13, {k8pt, true});
    HR1 = MakeEdit(Panel12, "HR1", 5, 46, 67, 19);

    Panel8 = MakePanel(Panel12, "Panel8", 73, 15, 63, 32, kPaleGreen);
    Label34 = MakeLabel(Panel8, "Label34", "Horas Not", 2, 3, 58, 13, {k8pt, true});
    Label35 = MakeLabel(Panel8, "Label35", "2º Horario", 2, 15, 58, 13, {k8pt, true});
    RD1 = MakeEdit(Panel12, "RD1", 72, 46, 64, 19);

    Panel12->hide();
}

void TForm1::buildNoticePanel(QWidget* client)
{
    // Over the day summary, as wide as it and no lower: the pages' tabs and the card's
    // first rows stay in sight and take a click at once while the jornada is typed. The
    // notice's six lines stand in two columns to fit. Nothing on it takes a click, which
    // reaches the control under it.
    Panel1 = MakePanel(client, "Panel1", 8, 46, 641, 77, QColor());
    Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The panel's caption, drawn in its centre behind the memo.
    Panel1Caption = new QLabel(QStringLiteral("Avisos"), Panel1);
    Panel1Caption->setObjectName(QStringLiteral("Panel1Caption"));
    Panel1Caption->setFont(WindowFont());
    Panel1Caption->setAlignment(Qt::AlignCenter);
    Panel1Caption->setGeometry(Panel1->rect());

    BitBtn4 = MakeButton(Panel1, "BitBtn4", "X", 618, 2, 21, 18);
    BitBtn4->hide();

    Memo1 = Place(new NoticeMemo(Panel1), "Memo1", 8, 8, 625, 61);
    // The substitute face runs wider than the one the notice was written for; a slightly
    // narrower setting keeps each notice on its own line at the same height.
    QFont memoFont = WindowFont(k11pt);
    memoFont.setStretch(93);
    Memo1->setFont(memoFont);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->document()->setDocumentMargin(2);
    Memo1->setPlainText(QStringLiteral("Usar 00:00:01 para H.Extra 100% (Domingos e Feriados)\n"
                                       "Usar 00:00:05 para H.Extra 50% (Sábados)\n"
                                       "\n"
                                       "07:20 - Trabalho aos Sábados integral\n"
                                       "08:00 - Trabalha 4 Horas aos Sábados\n"
                                       "08:48 - Não trabalha aos Sábados"));
    SetBackground(Memo1, kCream, QPalette::Base);
    // Disabled, as the notice is only read: the system's grey text, dark enough to read.
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, kGreyText);
    Memo1->setPalette(palette);
    Memo1->setEnabled(false);
}

void TForm1::buildPages(QWidget* client)
{
    PageControl1 = Place(new QTabWidget(client), "PageControl1", 9, 123, 638, 393);
    PageControl1->setFont(WindowFont());
    // The row of tabs takes the focus at its own place in the tab order, so the page
    // control must not hand it the focus a second time after the last page control.
    PageControl1->setFocusProxy(nullptr);
    PageControl1->setFocusPolicy(Qt::NoFocus);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    StringGrid1 = new CardGrid(TabSheet1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setFont(WindowFont());
    StringGrid1->setToolTip(QStringLiteral("Duplo clique para alterar"));
    auto* fill = new QVBoxLayout(TabSheet1);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(StringGrid1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Cartão de Ponto"));

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    StringGrid2 = Place(new CardGrid(TabSheet2), "StringGrid2", 8, 8, 580, 244);
    StringGrid2->setFont(WindowFont());
    Label18 = MakeLabel(TabSheet2, "Label18", "Salário Base", 8, 264, 62, 13);
    edtSalario = MakeEdit(TabSheet2, "edtSalario", 80, 260, 89, 21, {}, false);
    PageControl1->addTab(TabSheet2, QStringLiteral("Valores"));

    TabSheet3 = new FolhaPage;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Folha"));

    PageControl1->setCurrentWidget(TabSheet1);
}

void TForm1::buildMonthSummary(QWidget* client)
{
    gbresumomes = MakeGroup(client, "gbresumomes", "Resumo do MÊS", 8, 518, 641, 72);
    QWidget* g = gbresumomes;
    btnSoma = MakeButton(g, "btnSoma", "Soma Cartão", 26, 17, 89, 27);
    btnSoma->setIcon(quorrin::gui::SumPicture());
    btnExcel = MakeButton(g, "btnExcel", "Excel", 25, 44, 90, 21);
    btnExcel->setIcon(quorrin::gui::SpreadsheetPicture());
    for (QPushButton* button : {btnSoma, btnExcel}) {
        button->setIconSize(QSize(16, 16));
        FitCaptionInsideFocus(button);
    }

    Label12 = MakeLabel(g, "Label12", "Horas Diretas", 132, 23, 64, 13);
    HorasDiretas = MakeEdit(g, "HorasDiretas", 203, 21, 60, 17);
    Label17 = MakeLabel(g, "Label17", "Ausências", 142, 43, 49, 13, {}, Qt::AlignRight);
    Falta = MakeEdit(g, "Falta", 203, 41, 60, 17, {k8pt, true, kRed});
    Label14 = MakeLabel(g, "Label14", "Horas Diurnas", 308, 14, 67, 13, {}, Qt::AlignRight);
    HorasNormais = MakeEdit(g, "HorasNormais", 392, 12, 60, 17);
    Label13 = MakeLabel(g, "Label13", "Horas Noturnas", 308, 30, 74, 13, {}, Qt::AlignRight);
    HorasNoturnas = MakeEdit(g, "HorasNoturnas", 392, 30, 60, 17);
    Label15 = MakeLabel(g, "Label15", "Horas Totais", 308, 47, 73, 13, {k8pt, true}, Qt::AlignRight);
    HorasTotais = MakeEdit(g, "HorasTotais", 392, 48, 60, 17, {k8pt, true});
    Label19 = MakeLabel(g, "Label19", "H.E.50%", 518, 13, 41, 13);
    edtHE50 = MakeEdit(g, "edtHE50", 567, 11, 59, 17, {k8pt, true, kBlue});
    Label22 = MakeLabel(g, "Label22", "H.E.100%", 512, 31, 47, 13);
    edtHE100 = MakeEdit(g, "edtHE100", 567, 29, 59, 17, {k8pt, true, kBlue});
    Label16 = MakeLabel(g, "Label16", "Horas Extras", 487, 48, 73, 13, {k8pt, true});
    HExtra = MakeEdit(g, "HExtra", 567, 47, 59, 17, {k8pt, true, kBlue});
}

void TForm1::buildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(19);
    StatusBar1->setFont(WindowFont());
    StatusBar1Panel = new QLabel(QStringLiteral("Desenvolvido por : Equipe Quorrin (contato@quorrin.com.br)"));
    StatusBar1Panel->setObjectName(QStringLiteral("StatusBar1Panel"));
    StatusBar1Panel->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(StatusBar1Panel, 1);
    setStatusBar(StatusBar1);
}

void TForm1::buildMainMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setFont(WindowFont());
    // Alt+M opens it, its M underlined as desktops show an accelerator.
    Importardados1 = MainMenu1->addMenu(QStringLiteral("&Menu"));
    Importardados1->setObjectName(QStringLiteral("Importardados1"));
    Importardados1->setFont(WindowFont());
    Importardados2 = AddItem(Importardados1, "Importardados2", "Importar Excel");
    ImportarAFD1 = AddItem(Importardados1, "ImportarAFD1", "Importar AFD…");
    DiasRevisar1 = AddItem(Importardados1, "DiasRevisar1", "Dias a revisar…");
    FecharMes1 = AddItem(Importardados1, "FecharMes1", "Fechar o mês…");
    Carteira1 = AddItem(Importardados1, "Carteira1", "Carteira…");
    SalvarCartao1 = AddItem(Importardados1, "SalvarCartao1", "Salvar cartão");
    SalvarCartao1->setShortcut(QKeySequence::Save);
    SalvarCartao1->setShortcutContext(Qt::WindowShortcut);
    N4 = AddSeparator(Importardados1, "N4");
    ExportarExcal1 = AddItem(Importardados1, "ExportarExcal1", "Exportar Excel");
    ExportarTXT1 = AddItem(Importardados1, "ExportarTXT1", "Exportar TXT");
    ExportarTXT1->setEnabled(false);
    N6 = AddSeparator(Importardados1, "N6");
    EspelhoPDF1 = AddItem(Importardados1, "EspelhoPDF1", "Espelho de ponto (PDF)…");
    ImprimirEspelho1 = AddItem(Importardados1, "ImprimirEspelho1", "Imprimir espelho…");
    N5 = AddSeparator(Importardados1, "N5");
    Sair1 = AddItem(Importardados1, "Sair1", "Sair");
    // "Sobre" sits on the menu bar itself and acts when clicked.
    Sobre1 = MainMenu1->addAction(QStringLiteral("Sobre"));
    Sobre1->setObjectName(QStringLiteral("Sobre1"));
}

void TForm1::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setFont(WindowFont());
    Copiarparaodiaseguinte1 = AddItem(PopupMenu1, "Copiarparaodiaseguinte1", "Copiar para o dia seguinte");
    Copiarparaorestantedoms1 = AddItem(PopupMenu1, "Copiarparaorestantedoms1", "Copiar para o restante do mês");
    N1 = AddSeparator(PopupMenu1, "N1");
    ZerarDIA1 = AddItem(PopupMenu1, "ZerarDIA1", "Zerar DIA (Sem expediente)");
    N2 = AddSeparator(PopupMenu1, "N2");
    Falta1 = AddItem(PopupMenu1, "Falta1", "Faltou dia inteiro");
    JustificarDia1 = AddItem(PopupMenu1, "JustificarDia1", "Justificar dia…");
    N3 = AddSeparator(PopupMenu1, "N3");
    DRSDescansoRemunerado1 = AddItem(PopupMenu1, "DRSDescansoRemunerado1", "DSR (Descanso Remunerado)");
}

// The order in which Tab (and the Enter key) visits the controls; a control that is
// hidden, disabled or inside a hidden container is skipped.
void TForm1::setTabOrderChain()
{
    // One line per place of the window, in the order Enter follows; the page "Folha"
    // last, in its own order.
    // clang-format off
    QList<QWidget*> chain = {
        edtJornada, edtDia, E1, S1, E1a, S1a,
        BitBtn1, btnGravar, HT1, HNT1, HN1, HS1, Aus1, HE100, HE50,
        RD1, HR1,
        HorasDiretas, btnSoma, HorasNoturnas, HorasNormais, HorasTotais, HExtra, Falta, btnExcel, edtHE50, edtHE100,
        BitBtn2,
        PageControl1->tabBar(), StringGrid1,
        StringGrid2, edtSalario,
    };
    // clang-format on
    chain << TabSheet3->fields();
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// The window's creation hook: the two grids over the card's days and values sheet.
void TForm1::FormCreate()
{
    StringGrid1->setCells(card_.days);
    StringGrid1->setReviewDays(card_.reviewDays);
    StringGrid1->setColumnWidths({15, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50});
    StringGrid1->setPopupMenu(PopupMenu1, true);

    StringGrid2->setCells(card_.values);
    StringGrid2->setColumnWidths({50, 246, 80, 79, 81});
    StringGrid2->setPopupMenu(PopupMenu1);
    StringGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
