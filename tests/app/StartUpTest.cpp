#include "WindowFixture.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

namespace {

using StartUp = WindowTest;

TEST_F(StartUp, WindowHasItsCaptionFixedClientAreaAndPosition)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorrin - Belvarin 2022 V3.00"));
    EXPECT_EQ(form->centralWidget()->size(), QSize(654, 588));
    EXPECT_EQ(form->StatusBar1->height(), 19);
    EXPECT_EQ(form->StatusBar1->geometry().top(), form->centralWidget()->geometry().bottom() + 1);
    EXPECT_EQ(form->height(), form->MainMenu1->height() + 607);
    EXPECT_EQ(form->width(), 654);
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->pos(), QPoint(453, 116));
}

TEST_F(StartUp, FocusIsInTheBlankJornadaUnderTheNoticePanel)
{
    EXPECT_EQ(focus(), form->edtJornada);
    EXPECT_EQ(form->edtJornada->clockText(), "  :  :  ");
    EXPECT_TRUE(form->Panel1->isVisible());
    EXPECT_FALSE(form->Panel12->isVisible());
    EXPECT_FALSE(form->BitBtn4->isVisible());
    EXPECT_FALSE(form->Memo1->isEnabled());
    EXPECT_EQ(form->Memo1->toPlainText(),
              QStringLiteral("Usar 00:00:01 para H.Extra 100% (Domingos e Feriados)\n"
                             "Usar 00:00:05 para H.Extra 50% (Sábados)\n\n"
                             "07:20 - Trabalho aos Sábados integral\n"
                             "08:00 - Trabalha 4 Horas aos Sábados\n"
                             "08:48 - Não trabalha aos Sábados"));

    form->E1->setFocus();
    EXPECT_FALSE(form->Panel1->isVisible());
    form->edtJornada->setFocus();
    EXPECT_TRUE(form->Panel1->isVisible());
}

TEST_F(StartUp, FieldsHoldTheirFirstTexts)
{
    EXPECT_EQ(form->edtDia->text(), QStringLiteral("01"));
    for (MaskedTimeEdit* field : {form->E1, form->S1, form->E1a, form->S1a, form->HT1, form->HNT1, form->HN1, form->HS1,
                                  form->Aus1, form->HE50, form->HE100})
        EXPECT_EQ(field->clockText(), "00:00:00") << field->objectName().toStdString();
    for (PlainEdit* total : {form->HorasDiretas, form->HorasNoturnas, form->HorasNormais, form->HorasTotais,
                             form->HExtra, form->edtHE50, form->edtHE100, form->Falta})
        EXPECT_EQ(total->text(), QStringLiteral("00:00:00")) << total->objectName().toStdString();
    EXPECT_EQ(form->HR1->text(), QStringLiteral("0:00"));
    EXPECT_EQ(form->RD1->text(), QStringLiteral("0:00"));
    EXPECT_EQ(form->edtSalario->text(), QStringLiteral("0,00"));
    EXPECT_EQ(form->StatusBar1Panel->text(),
              QStringLiteral("Desenvolvido por : Equipe Quorrin (contato@quorrin.com.br)"));
}

TEST_F(StartUp, GridsShowTheEmptyCardAndTheValuesSheetHeadings)
{
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("Cartão de Ponto"));
    EXPECT_EQ(form->PageControl1->tabText(1), QStringLiteral("Valores"));

    const QStringList headings = {"Entrada", "Saída", "Entrada", "Saída",    "Direta", "Noturna",
                                  "Diurna",  "Total", "Extra50", "Extra100", "Ausente"};
    for (int column = 1; column <= 11; ++column)
        EXPECT_EQ(shownCell(form->StringGrid1, column, 0), headings[column - 1]);
    EXPECT_EQ(form->StringGrid1->model()->rowCount(), 31);
    EXPECT_EQ(shownCell(form->StringGrid1, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(shownCell(form->StringGrid1, 0, 31), QStringLiteral("31"));
    EXPECT_EQ(shownRow(1), QStringList(11, QString()));
    EXPECT_EQ(form->StringGrid1->currentRow(), 1);
    EXPECT_EQ(form->StringGrid1->toolTip(), QStringLiteral("Duplo clique para alterar"));

    EXPECT_EQ(form->StringGrid2->model()->rowCount(), 14);
    EXPECT_EQ(form->StringGrid2->model()->columnCount(), 4);
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(shownCell(form->StringGrid2, column, 0),
                  (QStringList{"Descrição", "Referência", "Proventos", "Descontos"}[column - 1]));
    EXPECT_EQ(shownCell(form->StringGrid2, 1, 1), QString());
}

TEST_F(StartUp, GridColumnsAndRowsHaveTheirWidths)
{
    EXPECT_EQ(form->StringGrid1->cellWidth(0), 15);
    for (int column = 1; column <= 11; ++column)
        EXPECT_EQ(form->StringGrid1->cellWidth(column), 50);
    const QList<int> valueWidths = {50, 246, 80, 79, 81};
    for (int column = 0; column <= 4; ++column)
        EXPECT_EQ(form->StringGrid2->cellWidth(column), valueWidths[column]);
    // 15-pixel rows, one-pixel grid lines.
    EXPECT_EQ(form->StringGrid1->cellRect(1, 2).top() - form->StringGrid1->cellRect(1, 1).top(), 16);
    EXPECT_EQ(form->StringGrid1->cellRect(1, 1).height(), 15);
    EXPECT_EQ(form->StringGrid1->horizontalHeader()->height(), 16);
    // The values sheet shows all its rows without scrolling.
    EXPECT_EQ(form->StringGrid2->geometry(), QRect(8, 8, 580, 244));
    EXPECT_LE(form->StringGrid2->cellRect(4, 14).bottom(), form->StringGrid2->viewport()->height());
    EXPECT_EQ(form->StringGrid1->size(), form->TabSheet1->size());
}

struct Placement {
    const char* name;
    QRect geometry;
};

TEST_F(StartUp, ControlsStandWhereTheyWereLaidOut)
{
    const Placement placements[] = {
        {"edtJornada", {10, 18, 71, 22}},
        {"edtDia", {103, 18, 30, 26}},
        {"gbprimeiro", {145, 9, 201, 41}},
        {"E1", {57, 15, 47, 18}},
        {"S1a", {145, 16, 47, 18}},
        {"BitBtn2", {560, 13, 89, 36}},
        {"gbresumodia", {9, 50, 640, 73}},
        {"BitBtn1", {6, 20, 66, 19}},
        {"btnGravar", {7, 44, 65, 19}},
        {"SpeedButton2", {189, 34, 14, 14}},
        {"HE100", {366, 44, 59, 17}},
        {"Aus1", {510, 44, 59, 17}},
        {"Panel12", {227, 52, 140, 75}},
        {"SpeedButton1", {118, 1, 23, 14}},
        {"HR1", {5, 46, 67, 19}},
        {"RD1", {72, 46, 64, 19}},
        {"Panel1", {8, 46, 393, 139}},
        {"Memo1", {8, 8, 361, 121}},
        {"PageControl1", {9, 123, 638, 393}},
        {"gbresumomes", {8, 518, 641, 72}},
        {"btnSoma", {26, 17, 89, 27}},
        {"btnExcel", {25, 44, 90, 21}},
        {"HorasNoturnas", {392, 30, 60, 17}},
        {"HExtra", {567, 47, 59, 17}},
    };
    for (const Placement& placement : placements) {
        auto* widget = form->findChild<QWidget*>(QLatin1String(placement.name));
        ASSERT_NE(widget, nullptr) << placement.name;
        EXPECT_EQ(widget->geometry(), placement.geometry) << placement.name;
    }
    // A label may grow to fit its text in the substitute face; a right-aligned one keeps
    // its right edge.
    EXPECT_EQ(form->Label42->pos(), QPoint(7, 4));
    EXPECT_GE(form->Label42->width(), 74);
    EXPECT_EQ(form->Label6->pos(), QPoint(80, 18));
    EXPECT_LT(form->Label6->geometry().right(), form->HT1->x());
    EXPECT_EQ(form->Label13->geometry().right(), 308 + 74 - 1);
    EXPECT_EQ(form->Label13->y(), 30);
    // Overlaps: the night panel over the day summary, the notice panel over both.
    const QObjectList& layers = form->centralWidget()->children();
    EXPECT_GT(layers.indexOf(form->Panel12), layers.indexOf(form->gbresumodia));
    EXPECT_GT(layers.indexOf(form->Panel1), layers.indexOf(form->Panel12));
    EXPECT_GT(layers.indexOf(form->Panel1), layers.indexOf(form->PageControl1));
}

// Where a widget paints anything but its background colour, within `area`.
QRect Ink(QWidget* widget, const QRect& area, QPalette::ColorRole background)
{
    const QImage image = widget->grab().toImage();
    const QColor paper = widget->palette().color(background);
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - paper.red()) + std::abs(pixel.green() - paper.green()) +
                    std::abs(pixel.blue() - paper.blue()) >
                96)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// Crowded texts keep their laid-out boxes and fit them whole, in a narrower setting of
// the same face: "H.Extra normal" stays clear of the field HE50 beside it, and the
// picture and text of "Soma Cartão" stay inside the button's focus dots.
TEST_F(StartUp, CrowdedTextsFitTheirBoxesClearOfTheirNeighbours)
{
    QLabel* label = form->Label21;
    EXPECT_EQ(label->geometry(), QRect(292, 22, 69, 13));
    EXPECT_EQ(label->font().family(), form->Label20->font().family());
    const QRect text = Ink(label, label->rect(), QPalette::Window);
    ASSERT_TRUE(text.isValid());
    EXPECT_LT(text.right(), label->width() - 1) << "the text is cut at the label's edge";
    EXPECT_LE(label->x() + text.right(), form->HE50->x() - 4);

    QPushButton* button = form->btnSoma;
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    const QRect dots = button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
    const QRect inside = dots.adjusted(1, 1, -1, -1);
    const QRect content = Ink(button, inside, QPalette::Button);
    ASSERT_TRUE(content.isValid());
    EXPECT_TRUE(inside.adjusted(1, 0, -1, 0).contains(content))
        << "picture and text " << content.left() << ".." << content.right() << ", focus dots " << dots.left() << ".."
        << dots.right();
}

TEST_F(StartUp, FontsAndColoursFollowTheLayout)
{
    EXPECT_EQ(form->edtJornada->font().pixelSize(), 13);
    EXPECT_EQ(form->edtDia->font().pixelSize(), 19);
    EXPECT_TRUE(form->edtDia->font().bold());
    EXPECT_EQ(form->edtDia->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(form->Memo1->font().pixelSize(), 15);
    EXPECT_EQ(form->E1->font().pixelSize(), 11);
    EXPECT_TRUE(form->gbprimeiro->font().bold());
    EXPECT_FALSE(form->E1->font().bold()); // not taken over from the bold group box
    EXPECT_FALSE(form->Label2->font().bold());
    EXPECT_TRUE(form->HE50->font().bold());
    EXPECT_EQ(form->HE50->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(form->Aus1->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(form->Falta->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_TRUE(form->HorasTotais->font().bold());
    EXPECT_EQ(form->Panel12->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(form->Panel9->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(form->Memo1->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(form->SpeedButton2->toolTip(), QStringLiteral("Ver composição das Horas Noturnas"));
    EXPECT_EQ(form->HE100->toolTip(), QStringLiteral("Horas extras Domingos e Feriados"));
    EXPECT_EQ(form->SpeedButton1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form->SpeedButton2->focusPolicy(), Qt::NoFocus);
}

TEST_F(StartUp, MenusHoldTheirItemsWithExportarTxtGreyed)
{
    QStringList items;
    for (QAction* action : form->Importardados1->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items,
              (QStringList{"Importar Excel", "Importar AFD…", "-", "Exportar Excel", "Exportar TXT", "-",
                           "Espelho de ponto (PDF)…", "Imprimir espelho…", "-", "Sair"}));
    EXPECT_EQ(form->Importardados1->title(), QStringLiteral("Menu"));
    EXPECT_FALSE(form->ExportarTXT1->isEnabled());
    EXPECT_TRUE(form->ExportarExcal1->isEnabled());

    const QList<QAction*> bar = form->MainMenu1->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0], form->Importardados1->menuAction());
    EXPECT_EQ(bar[1], form->Sobre1);
    EXPECT_EQ(form->Sobre1->menu(), nullptr);

    items.clear();
    for (QAction* action : form->PopupMenu1->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items,
              (QStringList{"Copiar para o dia seguinte", "Copiar para o restante do mês", "-",
                           "Zerar DIA (Sem expediente)", "-", "Faltou dia inteiro", "-", "DSR (Descanso Remunerado)"}));
}

// The order Tab follows from the jornada on, until it comes back to the jornada.
QList<QWidget*> TabRound(TForm1& form)
{
    QList<QWidget*> visited;
    form.edtJornada->setFocus();
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == form.edtJornada)
            break;
        visited << now;
    }
    return visited;
}

TEST_F(StartUp, TabVisitsTheControlsInTheirOrder)
{
    TForm1& f = *form;
    QWidget* tabs = f.PageControl1->tabBar();
    const QList<QWidget*> dayAndMonth = {f.edtDia, f.E1,   f.S1,  f.E1a, f.S1a,  f.BitBtn1, f.btnGravar,
                                         f.HT1,    f.HNT1, f.HN1, f.HS1, f.Aus1, f.HE100,   f.HE50};
    const QList<QWidget*> month = {f.HorasDiretas, f.btnSoma,  f.HorasNoturnas, f.HorasNormais, f.HorasTotais, f.HExtra,
                                   f.Falta,        f.btnExcel, f.edtHE50,       f.edtHE100,     f.BitBtn2,     tabs};

    EXPECT_EQ(TabRound(f), dayAndMonth + month + QList<QWidget*>({f.StringGrid1}));

    f.SpeedButton2Click();
    EXPECT_EQ(TabRound(f), dayAndMonth + QList<QWidget*>({f.RD1, f.HR1}) + month + QList<QWidget*>({f.StringGrid1}));

    f.SpeedButton1Click();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    EXPECT_EQ(TabRound(f), dayAndMonth + month + QList<QWidget*>({f.StringGrid2, f.edtSalario}));
}

} // namespace
