/*
 * Checks the main window as it first opens: its caption, fixed size and position, where the focus
 * starts and which notice panel shows, each field's first text, that every line edit is bound to
 * the core exactly once, the grids' headings and sizes, control placement and stacking, fonts and
 * colours, the menus and their keys, and the Tab order. Each test works on the WindowTest
 * fixture's form and reaches controls by object name through find<>. Ink finds where a widget
 * paints something other than its background, and TabRound walks the focus chain from the jornada
 * until it comes back.
 */
#include "WindowFixture.h"

#include "ControlBindings.h"
#include "CoreText.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QFrame>
#include <QHelpEvent>
#include <QToolTip>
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

// The client area is 588 high and the status bar 19, so the form is the menu bar plus 607. Equal
// minimum and maximum sizes, with no maximize button, keep the window from being resized.
TEST_F(StartUp, WindowHasItsCaptionFixedClientAreaAndPosition)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorrin - Belvarin 2022 V3.00"));
    EXPECT_EQ(form->centralWidget()->size(), QSize(654, 588));
    EXPECT_EQ(find<QStatusBar>("StatusBar1")->height(), 19);
    // QRect::bottom() is the last row inside the rectangle, so a status bar starting at bottom() +
    // 1 sits right under the client area, with neither gap nor overlap.
    EXPECT_EQ(find<QStatusBar>("StatusBar1")->geometry().top(), form->centralWidget()->geometry().bottom() + 1);
    EXPECT_EQ(form->height(), find<QMenuBar>("MainMenu1")->height() + 607);
    EXPECT_EQ(form->width(), 654);
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->pos(), QPoint(453, 116));
}

TEST_F(StartUp, FocusIsInTheBlankJornadaUnderTheNoticePanel)
{
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("edtJornada"));
    // The blank mask keeps its separators, so an empty jornada reads as spaces around two colons.
    EXPECT_EQ(find<MaskedTimeEdit>("edtJornada")->clockText(), "  :  :  ");
    EXPECT_TRUE(find<QFrame>("Panel1")->isVisible());
    EXPECT_FALSE(find<QFrame>("Panel12")->isVisible());
    EXPECT_FALSE(find<QPushButton>("BitBtn4")->isVisible());
    EXPECT_FALSE(find<QPlainTextEdit>("Memo1")->isEnabled());
    EXPECT_EQ(find<QPlainTextEdit>("Memo1")->toPlainText(),
              QStringLiteral("Usar 00:00:01 para H.Extra 100% (Domingos e Feriados)\n"
                             "Usar 00:00:05 para H.Extra 50% (Sábados)\n\n"
                             "07:20 - Trabalho aos Sábados integral\n"
                             "08:00 - Trabalha 4 Horas aos Sábados\n"
                             "08:48 - Não trabalha aos Sábados"));

    // The focus moves to E1 and back, so that the panel is shown to follow focus changes and not
    // only the first state.
    find<MaskedTimeEdit>("E1")->setFocus();
    EXPECT_FALSE(find<QFrame>("Panel1")->isVisible());
    find<MaskedTimeEdit>("edtJornada")->setFocus();
    EXPECT_TRUE(find<QFrame>("Panel1")->isVisible());
}

TEST_F(StartUp, FieldsHoldTheirFirstTexts)
{
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("01"));
    for (MaskedTimeEdit* field :
         {find<MaskedTimeEdit>("E1"), find<MaskedTimeEdit>("S1"), find<MaskedTimeEdit>("E1a"),
          find<MaskedTimeEdit>("S1a"), find<MaskedTimeEdit>("HT1"), find<MaskedTimeEdit>("HNT1"),
          find<MaskedTimeEdit>("HN1"), find<MaskedTimeEdit>("HS1"), find<MaskedTimeEdit>("Aus1"),
          find<MaskedTimeEdit>("HE50"), find<MaskedTimeEdit>("HE100")})
        EXPECT_EQ(field->clockText(), "00:00:00") << field->objectName().toStdString();
    for (PlainEdit* total : {find<PlainEdit>("HorasDiretas"), find<PlainEdit>("HorasNoturnas"),
                             find<PlainEdit>("HorasNormais"), find<PlainEdit>("HorasTotais"), find<PlainEdit>("HExtra"),
                             find<PlainEdit>("edtHE50"), find<PlainEdit>("edtHE100"), find<PlainEdit>("Falta")})
        EXPECT_EQ(total->text(), QStringLiteral("00:00:00")) << total->objectName().toStdString();
    // The two rate fields use a shorter H:MM form and the salary a decimal comma, unlike the
    // HH:MM:SS totals above.
    EXPECT_EQ(find<PlainEdit>("HR1")->text(), QStringLiteral("0:00"));
    EXPECT_EQ(find<PlainEdit>("RD1")->text(), QStringLiteral("0:00"));
    EXPECT_EQ(find<PlainEdit>("edtSalario")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(find<QLabel>("StatusBar1Panel")->text(),
              QStringLiteral("Desenvolvido por : Equipe Quorrin (contato@quorrin.com.br)"));
}

// A field left out of the binding table would show text the commands never read, and
// never show what they write.
TEST_F(StartUp, EveryFieldIsBoundToTheCoreOnce)
{
    // Both lists are sorted and compared whole. A line edit with no binding, a binding with no
    // such line edit, or a control bound twice (its name then appears twice in bound) each make
    // the lists differ.
    QStringList bound;
    for (const ControlBinding& binding : kControlBindings)
        bound << quorrin::gui::FromCore(binding.control);
    bound.sort();
    QStringList fields;
    // findChildren searches the form's whole tree, so line edits nested in group boxes, panels and
    // tab pages all count.
    for (const QLineEdit* field : form->findChildren<QLineEdit*>())
        fields << field->objectName();
    fields.sort();
    EXPECT_EQ(fields, bound);
}

TEST_F(StartUp, GridsShowTheEmptyCardAndTheValuesSheetHeadings)
{
    EXPECT_EQ(find<QTabWidget>("PageControl1")->currentWidget(), find<QWidget>("TabSheet1"));
    EXPECT_EQ(find<QTabWidget>("PageControl1")->tabText(0), QStringLiteral("Cartão de Ponto"));
    EXPECT_EQ(find<QTabWidget>("PageControl1")->tabText(1), QStringLiteral("Valores"));

    const QStringList headings = {"Entrada", "Saída", "Entrada", "Saída",    "Direta", "Noturna",
                                  "Diurna",  "Total", "Extra50", "Extra100", "Ausente"};
    for (int column = 1; column <= 11; ++column)
        EXPECT_EQ(shownCell(find<CardGrid>("StringGrid1"), column, 0), headings[column - 1]);
    // The model counts 31 rows while shownCell reaches row 31, and column 0 holds the day numbers.
    // In the grid's own numbering, the heading row and the day column therefore lie outside the
    // model's rows and columns.
    EXPECT_EQ(find<CardGrid>("StringGrid1")->model()->rowCount(), 31);
    EXPECT_EQ(shownCell(find<CardGrid>("StringGrid1"), 0, 1), QStringLiteral("1"));
    EXPECT_EQ(shownCell(find<CardGrid>("StringGrid1"), 0, 31), QStringLiteral("31"));
    // Day 1 of a fresh card has all eleven time columns empty, and it is the current row.
    EXPECT_EQ(shownRow(1), QStringList(11, QString()));
    EXPECT_EQ(find<CardGrid>("StringGrid1")->currentRow(), 1);
    EXPECT_EQ(find<CardGrid>("StringGrid1")->toolTip(), QStringLiteral("Duplo clique para alterar"));

    EXPECT_EQ(find<CardGrid>("StringGrid2")->model()->rowCount(), 14);
    EXPECT_EQ(find<CardGrid>("StringGrid2")->model()->columnCount(), 4);
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(shownCell(find<CardGrid>("StringGrid2"), column, 0),
                  (QStringList{"Descrição", "Referência", "Proventos", "Descontos"}[column - 1]));
    EXPECT_EQ(shownCell(find<CardGrid>("StringGrid2"), 1, 1), QString());
}

TEST_F(StartUp, GridColumnsAndRowsHaveTheirWidths)
{
    EXPECT_EQ(find<CardGrid>("StringGrid1")->cellWidth(0), 15);
    for (int column = 1; column <= 11; ++column)
        EXPECT_EQ(find<CardGrid>("StringGrid1")->cellWidth(column), 50);
    const QList<int> valueWidths = {50, 246, 80, 79, 81};
    for (int column = 0; column <= 4; ++column)
        EXPECT_EQ(find<CardGrid>("StringGrid2")->cellWidth(column), valueWidths[column]);
    // 15-pixel rows, one-pixel grid lines.
    EXPECT_EQ(find<CardGrid>("StringGrid1")->cellRect(1, 2).top() - find<CardGrid>("StringGrid1")->cellRect(1, 1).top(),
              16);
    EXPECT_EQ(find<CardGrid>("StringGrid1")->cellRect(1, 1).height(), 15);
    EXPECT_EQ(find<CardGrid>("StringGrid1")->horizontalHeader()->height(), 16);
    // The values sheet shows all its rows without scrolling.
    EXPECT_EQ(find<CardGrid>("StringGrid2")->geometry(), QRect(8, 8, 580, 244));
    // cellRect is in viewport coordinates, so the last row ending within the viewport's height
    // means the 244-pixel grid needs no vertical scrolling.
    EXPECT_LE(find<CardGrid>("StringGrid2")->cellRect(4, 14).bottom(),
              find<CardGrid>("StringGrid2")->viewport()->height());
    // StringGrid1 fills its tab page exactly.
    EXPECT_EQ(find<CardGrid>("StringGrid1")->size(), find<QWidget>("TabSheet1")->size());
}

// One expected position: an object name and the widget's geometry relative to its parent, as
// QWidget::geometry() reports it.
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
        {"Panel1", {8, 46, 641, 77}},
        {"Memo1", {8, 8, 625, 61}},
        {"PageControl1", {9, 123, 638, 393}},
        {"gbresumomes", {8, 518, 641, 72}},
        {"btnSoma", {26, 17, 89, 27}},
        {"btnExcel", {25, 44, 90, 21}},
        {"HorasNoturnas", {392, 30, 60, 17}},
        {"HExtra", {567, 47, 59, 17}},
    };
    for (const Placement& placement : placements) {
        auto* widget = form->findChild<QWidget*>(QLatin1String(placement.name));
        // ASSERT stops at the first name findChild cannot find, before a null widget's geometry is
        // read.
        ASSERT_NE(widget, nullptr) << placement.name;
        EXPECT_EQ(widget->geometry(), placement.geometry) << placement.name;
    }
    // A label may grow to fit its text in the substitute face; a right-aligned one keeps
    // its right edge.
    EXPECT_EQ(find<QLabel>("Label42")->pos(), QPoint(7, 4));
    EXPECT_GE(find<QLabel>("Label42")->width(), 74);
    EXPECT_EQ(find<QLabel>("Label6")->pos(), QPoint(80, 18));
    // Label6 may widen, but it must end before the field HT1 begins.
    EXPECT_LT(find<QLabel>("Label6")->geometry().right(), find<MaskedTimeEdit>("HT1")->x());
    // Laid out at x 308 with width 74, Label13's last pixel column is 308 + 74 − 1 = 381. A wider
    // text must grow it leftwards so that this edge stays put.
    EXPECT_EQ(find<QLabel>("Label13")->geometry().right(), 308 + 74 - 1);
    EXPECT_EQ(find<QLabel>("Label13")->y(), 30);
    // Overlaps: the night panel over the day summary, the notice panel over both.
    const QObjectList& layers = form->centralWidget()->children();
    // A parent's children list runs in stacking order, with later siblings painted over earlier
    // ones, so a higher index means drawn on top.
    EXPECT_GT(layers.indexOf(find<QFrame>("Panel12")), layers.indexOf(find<QGroupBox>("gbresumodia")));
    EXPECT_GT(layers.indexOf(find<QFrame>("Panel1")), layers.indexOf(find<QFrame>("Panel12")));
    EXPECT_GT(layers.indexOf(find<QFrame>("Panel1")), layers.indexOf(find<QTabWidget>("PageControl1")));
}

// Where a widget paints anything but its background colour, within `area`.
QRect Ink(QWidget* widget, const QRect& area, QPalette::ColorRole background)
{
    // The widget is grabbed once, and each pixel of area is compared with the palette colour of
    // the given role. A pixel counts as ink when its red, green and blue differences add up to
    // more than 96: (200, 200, 200) against paper at (240, 240, 240) gives 120. Uniting 1×1
    // rectangles grows the bounding box of all ink. If no ink is found, the box stays a null
    // QRect, which callers reject with isValid().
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
    QLabel* label = find<QLabel>("Label21");
    EXPECT_EQ(label->geometry(), QRect(292, 22, 69, 13));
    EXPECT_EQ(label->font().family(), find<QLabel>("Label20")->font().family());
    const QRect text = Ink(label, label->rect(), QPalette::Window);
    ASSERT_TRUE(text.isValid());
    // The label's last pixel column is width − 1. Ink reaching it would mean the text runs to the
    // edge and is clipped, so the ink must end at least one column short.
    EXPECT_LT(text.right(), label->width() - 1) << "the text is cut at the label's edge";
    // Moved into the label's parent coordinates, the rightmost ink must leave a gap of at least
    // four pixels before HE50.
    EXPECT_LE(label->x() + text.right(), find<MaskedTimeEdit>("HE50")->x() - 4);

    QPushButton* button = find<QPushButton>("btnSoma");
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    // The style reports where it would draw this button's focus dots. Shrinking that rectangle by
    // one pixel on each side leaves only what lies within the dots.
    const QRect dots = button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
    const QRect inside = dots.adjusted(1, 1, -1, -1);
    const QRect content = Ink(button, inside, QPalette::Button);
    ASSERT_TRUE(content.isValid());
    // The extra one-pixel margin on the left and right means picture and text may not touch even
    // the inner edge of the dots.
    EXPECT_TRUE(inside.adjusted(1, 0, -1, 0).contains(content))
        << "picture and text " << content.left() << ".." << content.right() << ", focus dots " << dots.left() << ".."
        << dots.right();
}

TEST_F(StartUp, FontsAndColoursFollowTheLayout)
{
    EXPECT_EQ(find<MaskedTimeEdit>("edtJornada")->font().pixelSize(), 13);
    EXPECT_EQ(find<PlainEdit>("edtDia")->font().pixelSize(), 19);
    EXPECT_TRUE(find<PlainEdit>("edtDia")->font().bold());
    EXPECT_EQ(find<PlainEdit>("edtDia")->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(find<QPlainTextEdit>("Memo1")->font().pixelSize(), 15);
    EXPECT_EQ(find<MaskedTimeEdit>("E1")->font().pixelSize(), 11);
    EXPECT_TRUE(find<QGroupBox>("gbprimeiro")->font().bold());
    EXPECT_FALSE(find<MaskedTimeEdit>("E1")->font().bold()); // not taken over from the bold group box
    EXPECT_FALSE(find<QLabel>("Label2")->font().bold());
    EXPECT_TRUE(find<MaskedTimeEdit>("HE50")->font().bold());
    EXPECT_EQ(find<MaskedTimeEdit>("HE50")->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(find<MaskedTimeEdit>("Aus1")->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(find<PlainEdit>("Falta")->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_TRUE(find<PlainEdit>("HorasTotais")->font().bold());
    EXPECT_EQ(find<QFrame>("Panel12")->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(find<QFrame>("Panel9")->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(find<QPlainTextEdit>("Memo1")->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(find<QToolButton>("SpeedButton2")->toolTip(), QStringLiteral("Ver composição das Horas Noturnas"));
    EXPECT_EQ(find<MaskedTimeEdit>("HE100")->toolTip(), QStringLiteral("Horas extras Domingos e Feriados"));
    // With no focus, the two speed buttons never take the focus, which is why the Tab rounds
    // checked below leave them out.
    EXPECT_EQ(find<QToolButton>("SpeedButton1")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(find<QToolButton>("SpeedButton2")->focusPolicy(), Qt::NoFocus);
}

TEST_F(StartUp, MenusHoldTheirItemsWithExportarTxtGreyed)
{
    QStringList items;
    // Separators have no text, so each one is recorded as "-". This lets the whole menu, separator
    // places included, be compared as one list.
    for (QAction* action : find<QMenu>("Importardados1")->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items,
              (QStringList{"Importar Excel", "Importar AFD…", "Dias a revisar…", "Fechar o mês…", "Carteira…", "Salvar cartão", "-",
                           "Exportar Excel", "Exportar TXT", "-", "Espelho de ponto (PDF)…", "Imprimir espelho…", "-",
                           "Sair"}));
    // "Menu", its M the accelerator Alt+M takes.
    EXPECT_EQ(find<QMenu>("Importardados1")->title(), QStringLiteral("&Menu"));
    EXPECT_FALSE(find<QAction>("ExportarTXT1")->isEnabled());
    EXPECT_TRUE(find<QAction>("ExportarExcal1")->isEnabled());

    const QList<QAction*> bar = find<QMenuBar>("MainMenu1")->actions();
    // The bar holds two actions: the Menu's own menuAction, and Sobre1, a plain action rather than
    // a submenu.
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0], find<QMenu>("Importardados1")->menuAction());
    EXPECT_EQ(bar[1], find<QAction>("Sobre1"));
    EXPECT_EQ(find<QAction>("Sobre1")->menu(), nullptr);

    items.clear();
    for (QAction* action : find<QMenu>("PopupMenu1")->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items,
              (QStringList{"Copiar para o dia seguinte", "Copiar para o restante do mês", "-",
                           "Zerar DIA (Sem expediente)", "-", "Faltou dia inteiro", "Justificar dia…", "-",
                           "DSR (Descanso Remunerado)"}));
}

// Alt+M opens "Menu"; Shift+F10 opens the card's pop-up menu on the current row, where
// its commands act, scrolled into sight.
TEST_F(StartUp, MenusOpenFromTheKeyboard)
{
    // The key goes to whichever widget has the focus. qWaitFor polls for up to 2000 ms because the
    // menu opens through the event loop.
    QTest::keyClick(focus(), Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == find<QMenu>("Importardados1"); },
                                2000));
    // The pop-up is closed before the next part, since an open pop-up takes the keyboard and mouse
    // input.
    QApplication::activePopupWidget()->close();
    settle();

    // The form is made the active window again so that the key clicks that follow reach its
    // focused widget.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* grid = find<CardGrid>("StringGrid1");
    grid->setFocus();
    // A click on day 12 sets the current row, and End then moves it to row 31, the card's last
    // day. The menu must open over that row once it is scrolled into sight.
    clickCell(grid, 3, 12);
    QTest::keyClick(grid, Qt::Key_End);
    ASSERT_EQ(grid->currentRow(), 31);
    QTest::keyClick(focus(), Qt::Key_F10, Qt::ShiftModifier);
    auto* popup = find<QMenu>("PopupMenu1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
    // The menu's top-left corner must land on the centre of the current row's first time cell,
    // mapped from viewport to screen coordinates.
    EXPECT_EQ(popup->pos(), grid->viewport()->mapToGlobal(grid->cellRect(1, 31).center()));
    popup->close();
}

// The notices shown while the jornada is typed lie over the day summary only: the
// pages' tabs and the card's first rows stay in sight, and a click on a tab (or on
// anything under the notices) works at once. The jornada's hint stays clear of the tabs.
TEST_F(StartUp, TheNoticesLeaveTheTabsAndTheFirstRowsInSight)
{
    auto* notices = find<QFrame>("Panel1");
    auto* pages = find<QTabWidget>("PageControl1");
    auto* grid = find<CardGrid>("StringGrid1");
    ASSERT_TRUE(notices->isVisible());
    // Maps a rectangle given in a widget's own coordinates to the screen, so rectangles from
    // different parents can be compared.
    const auto global = [](QWidget* widget, QRect rect) { return QRect(widget->mapToGlobal(rect.topLeft()), rect.size()); };
    const QRect over = global(notices, notices->rect());
    EXPECT_FALSE(over.intersects(global(pages->tabBar(), pages->tabBar()->rect())));
    EXPECT_FALSE(over.intersects(global(grid->viewport(), grid->cellRect(1, 1))));
    EXPECT_FALSE(over.intersects(global(find<MaskedTimeEdit>("edtJornada"), find<MaskedTimeEdit>("edtJornada")->rect())));

    QTabBar* tabs = pages->tabBar();
    // One click on the second tab must switch pages; the notice panel, lying clear of the tab bar,
    // cannot take that click.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(pages->currentWidget(), find<QWidget>("TabSheet2")) << "the first click";
    pages->setCurrentIndex(0);
    find<MaskedTimeEdit>("edtJornada")->setFocus();
    ASSERT_TRUE(notices->isVisible());
    // "Calcula" lies under the notices: a click reaches it.
    auto* calcula = find<QPushButton>("BitBtn1");
    // The next message box is answered OK in advance, so Calcula's warning about the empty jornada
    // does not block the test.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(calcula, Qt::LeftButton);
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("edtJornada")) << "Calcula ran and sent the focus back to the jornada";
    EXPECT_EQ(boxTexts(),
              QStringList{QStringLiteral("Digite a Jornada Diária para cálculo das horas extras e ausências!")});

    auto* jornada = find<MaskedTimeEdit>("edtJornada");
    // A ToolTip help event is sent directly, which shows the tip at once instead of after the
    // hover delay. The mouse is first moved to the same point.
    QTest::mouseMove(jornada, QPoint(20, 10));
    QHelpEvent help(QEvent::ToolTip, QPoint(20, 10), jornada->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(jornada, &help);
    QWidget* tip = nullptr;
    // The visible tip is a top-level widget of Qt's internal QTipLabel class, found by its class
    // name.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->geometry().intersects(global(tabs, tabs->rect())));
    // Hiding the tip keeps it from staying on screen after this test.
    QToolTip::hideText();
}

// The order Tab follows from the jornada on, until it comes back to the jornada.
QList<QWidget*> TabRound(TForm1& form)
{
    // Starting from the jornada, each Tab press records the new focus widget until the focus
    // returns there, so the jornada itself is never recorded. The 60-step cap ends the walk if the
    // round never closes, leaving 60 entries that match none of the expected lists.
    QList<QWidget*> visited;
    FindControl<MaskedTimeEdit>(&form, "edtJornada")->setFocus();
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == FindControl<MaskedTimeEdit>(&form, "edtJornada"))
            break;
        visited << now;
    }
    return visited;
}

TEST_F(StartUp, TabVisitsTheControlsInTheirOrder)
{
    TForm1& f = *form;
    QWidget* tabs = find<QTabWidget>("PageControl1")->tabBar();
    const QList<QWidget*> dayAndMonth = {
        find<PlainEdit>("edtDia"),      find<MaskedTimeEdit>("E1"),  find<MaskedTimeEdit>("S1"),
        find<MaskedTimeEdit>("E1a"),    find<MaskedTimeEdit>("S1a"), find<QPushButton>("BitBtn1"),
        find<QPushButton>("btnGravar"), find<MaskedTimeEdit>("HT1"), find<MaskedTimeEdit>("HNT1"),
        find<MaskedTimeEdit>("HN1"),    find<MaskedTimeEdit>("HS1"), find<MaskedTimeEdit>("Aus1"),
        find<MaskedTimeEdit>("HE100"),  find<MaskedTimeEdit>("HE50")};
    const QList<QWidget*> month = {
        find<PlainEdit>("HorasDiretas"), find<QPushButton>("btnSoma"),   find<PlainEdit>("HorasNoturnas"),
        find<PlainEdit>("HorasNormais"), find<PlainEdit>("HorasTotais"), find<PlainEdit>("HExtra"),
        find<PlainEdit>("Falta"),        find<QPushButton>("btnExcel"),  find<PlainEdit>("edtHE50"),
        find<PlainEdit>("edtHE100"),     find<QPushButton>("BitBtn2"),   tabs};

    // On the first page, the round passes the day and month controls and the tab bar, then enters
    // StringGrid1 on the page shown.
    EXPECT_EQ(TabRound(f), dayAndMonth + month + QList<QWidget*>({find<CardGrid>("StringGrid1")}));

    // After SpeedButton2Click, RD1 and then HR1 join the round right after HE50, before the month
    // totals.
    f.SpeedButton2Click();
    EXPECT_EQ(TabRound(f),
              dayAndMonth + QList<QWidget*>({find<PlainEdit>("RD1"), find<PlainEdit>("HR1")}) + month +
                  QList<QWidget*>({find<CardGrid>("StringGrid1")}));

    // After SpeedButton1Click, RD1 and HR1 leave the round. With TabSheet2 shown, StringGrid2 and
    // edtSalario take StringGrid1's place at the end.
    f.SpeedButton1Click();
    find<QTabWidget>("PageControl1")->setCurrentWidget(find<QWidget>("TabSheet2"));
    EXPECT_EQ(TabRound(f),
              dayAndMonth + month + QList<QWidget*>({find<CardGrid>("StringGrid2"), find<PlainEdit>("edtSalario")}));
}

} // namespace
