/*
 * Tests the Folha page, the third tab. Its grid lists payroll lines with a description, a
 * reference, earnings and deductions, worked out from the salary, the recorded days and the page's
 * own fields. Helpers type the way the operator does, key by key into a shown page, so the page
 * recalculates as it would while being typed into. The tests cover the defaults, the live
 * recalculation and its worked amounts, the notices shown for values that do not read, the CPF and
 * CNPJ checks, keyboard order, layout, the masked competência, the export and import round trip,
 * and each line's calculation tooltip.
 */
#include "WindowFixture.h"

#include "FileDialogs.h"
#include "FolhaPage.h"
#include "SpreadsheetOpener.h"

#include "exchange/CardExport.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

class Folha : public WindowTest {
protected:
    // The Folha page is the widget named TabSheet3.
    FolhaPage* page() const { return find<FolhaPage>("TabSheet3"); }

    // The schedule fields run from Monday to Sunday. Index 0 is the one the card stores as
    // `schedule[0]`.
    static constexpr std::array<const char*, 7> kScheduleFields = {"edtHorarioSeg", "edtHorarioTer", "edtHorarioQua",
                                                                   "edtHorarioQui", "edtHorarioSex", "edtHorarioSab",
                                                                   "edtHorarioDom"};

    // Types into a field of a page, as the operator does: the page shown, the field's
    // text selected and replaced.
    void type(QWidget* pageOfField, QLineEdit* field, const QString& text)
    {
        // The page is shown first so that the field can take focus and receive the key events.
        find<QTabWidget>("PageControl1")->setCurrentWidget(pageOfField);
        field->setFocus();
        field->selectAll();
        // Backspace over the selection clears the field through a key event, not `setText`, so the
        // page reacts as it does to typing.
        QTest::keyClick(field, Qt::Key_Backspace);
        // Key by key with the character's text, so that accented letters type too.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    void typeOnPage(QLineEdit* field, const QString& text) { type(page(), field, text); }
    // The salary is on TabSheet2, the page the notice calls "Valores".
    void typeSalary(const QString& text) { type(find<QWidget>("TabSheet2"), find<PlainEdit>("edtSalario"), text); }

    // A day of 9 hours against a jornada of 8: one hour of overtime at 50 %.
    void recordDay(const char* dia)
    {
        // `edtDia` gives the day number under which the day is recorded.
        find<PlainEdit>("edtDia")->setText(QString::fromLatin1(dia));
        setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
        click(find<QPushButton>("BitBtn1"));
        click(find<QPushButton>("btnGravar"));
    }

    // `shownCell` takes the column before the row, so the arguments are swapped here. Row 0 holds
    // the headings.
    QString amount(int row, int column) const { return shownCell(find<CardGrid>("StringGrid3"), column, row); }
};

} // namespace

TEST_F(Folha, PageFollowsTheValuesPageAndShowsThePayrollFromTheStart)
{
    ASSERT_EQ(find<QTabWidget>("PageControl1")->count(), 3);
    EXPECT_EQ(find<QTabWidget>("PageControl1")->tabText(2), QStringLiteral("Folha"));
    EXPECT_EQ(find<QTabWidget>("PageControl1")->widget(2), page());
    EXPECT_EQ(find<PlainEdit>("edtDivisor")->text(), QStringLiteral("220"));
    EXPECT_EQ(find<PlainEdit>("edtAdicional")->text(), QStringLiteral("20"));
    const QStringList headings = {QStringLiteral("Descrição"), QStringLiteral("Referência"),
                                  QStringLiteral("Proventos"), QStringLiteral("Descontos")};
    // Headings are in columns 1 to 4. Column 0 carries each line's tooltip.
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(shownCell(find<CardGrid>("StringGrid3"), column, 0), headings[column - 1]);
    EXPECT_EQ(amount(1, 1), QStringLiteral("Salário base"));
    // The base salary's reference is the divisor written as hours: 220 becomes 220:00:00.
    EXPECT_EQ(amount(1, 2), QStringLiteral("220:00:00"));
    EXPECT_EQ(amount(1, 3), QStringLiteral("0,00"));
    EXPECT_EQ(amount(10, 1), QStringLiteral("DSR descontado por faltas"));
    EXPECT_EQ(amount(13, 1), QStringLiteral("Líquido"));
    EXPECT_EQ(amount(13, 3), QStringLiteral("0,00"));
    // The apuração's settings start at their defaults, with no contractual schedule.
    EXPECT_EQ(find<PlainEdit>("edtToleranciaMarcacao")->text(), QStringLiteral("5"));
    EXPECT_EQ(find<PlainEdit>("edtToleranciaDiaria")->text(), QStringLiteral("10"));
    EXPECT_EQ(find<PlainEdit>("edtProrrogacao")->text(), QStringLiteral("Sim"));
    for (const char* day : kScheduleFields)
        EXPECT_EQ(find<PlainEdit>(day)->text(), QString()) << day;
    // "—" means the value cannot be known yet, here because no competência has been typed.
    EXPECT_EQ(find<QLabel>("DiasUteis")->text(), QStringLiteral("—"));
    EXPECT_TRUE(find<QLabel>("lblAviso")->text().startsWith(QStringLiteral("Informe a competência")));
}

TEST_F(Folha, RecalculatesAsTheOperatorTypesAndAsTheMonthTotalsRun)
{
    typeSalary(QStringLiteral("2200"));
    EXPECT_EQ(amount(1, 3), QStringLiteral("2.200,00")) << "the salary counts while it is typed";
    recordDay("02");
    // A 9 h day against the 8 h jornada gives one hour at 50 %.
    EXPECT_EQ(find<PlainEdit>("edtHE50")->text(), QStringLiteral("01:00:00"));
    // Wage 10,00: one hour at 50 % is 15,00; without a competência the DSR is not known.
    EXPECT_EQ(amount(2, 3), QStringLiteral("15,00"));
    EXPECT_EQ(amount(7, 3), QStringLiteral("—"));
    EXPECT_EQ(amount(11, 3), QStringLiteral("—"));

    typeOnPage(find<PlainEdit>("edtCompetencia"), QStringLiteral("12/2024"));
    // For the month typed, the page counts 25 working days and 6 Sundays or holidays.
    EXPECT_EQ(find<QLabel>("DiasUteis")->text(), QStringLiteral("25"));
    EXPECT_EQ(find<QLabel>("DomingosFeriados")->text(), QStringLiteral("6"));
    EXPECT_EQ(amount(7, 2), QStringLiteral("6 dom./fer. ÷ 25 dias úteis"));
    EXPECT_EQ(amount(7, 3), QStringLiteral("3,60")) << "15,00 ÷ 25 × 6";
    // The gross pay is 2.200,00 + 15,00 + 3,60 = 2.218,60. With nothing deducted, the net pay is
    // the same.
    EXPECT_EQ(amount(11, 3), QStringLiteral("2.218,60"));
    EXPECT_EQ(amount(13, 3), QStringLiteral("2.218,60"));
    EXPECT_EQ(find<QLabel>("lblAviso")->text(), QString());

    typeOnPage(find<PlainEdit>("edtFeriados"), QStringLiteral("24"));
    // The working days become 24 and the Sundays or holidays 7, so the DSR is 15,00 ÷ 24 × 7.
    EXPECT_EQ(find<QLabel>("DiasUteis")->text(), QStringLiteral("24"));
    EXPECT_EQ(amount(7, 3), QStringLiteral("4,38")) << "15,00 ÷ 24 × 7 = 4,375";

    recordDay("03");
    // A second 9 h day doubles the overtime to 30,00. The DSR becomes 30,00 ÷ 24 × 7 = 8,75, and
    // the net pay is 2.200,00 + 30,00 + 8,75 = 2.238,75.
    EXPECT_EQ(amount(2, 3), QStringLiteral("30,00"));
    EXPECT_EQ(amount(7, 3), QStringLiteral("8,75"));
    EXPECT_EQ(amount(13, 3), QStringLiteral("2.238,75"));
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(Folha, SalaryThatIsNoNumberShowsTheReasonInsteadOfValues)
{
    typeSalary(QStringLiteral("abc"));
    // Only the first line of the notice is compared.
    EXPECT_EQ(find<QLabel>("lblAviso")->text().section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("Salário (página Valores): \"abc\" não é um número; use vírgula nos centavos (2500,00)."));
    EXPECT_EQ(amount(1, 1), QStringLiteral("Salário base"));
    // When the salary does not read, the amounts are left blank rather than shown as "—", while
    // the descriptions remain.
    EXPECT_EQ(amount(1, 3), QString());
    EXPECT_EQ(amount(13, 3), QString());
    EXPECT_TRUE(boxTexts().isEmpty()) << "no box while the operator types";

    typeOnPage(find<PlainEdit>("edtDivisor"), QStringLiteral("0"));
    typeSalary(QStringLiteral("2500,00"));
    // With the salary valid again, the first line of the notice is the divisor's, since 0 is
    // outside 1 to 744.
    EXPECT_EQ(find<QLabel>("lblAviso")->text().section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("Divisor: deve ser de 1 a 744 horas."));
}

TEST_F(Folha, PointsOutAWrongCpfOrCnpjWithoutRefusingIt)
{
    const struct {
        QLineEdit* field;
        QLabel* check;
        const char* text;
        const char* shown;
    } cases[] = {
        {find<PlainEdit>("edtCpf"), find<QLabel>("lblCpfConferido"), "529.982.247-25", "válido"},
        {find<PlainEdit>("edtCpf"), find<QLabel>("lblCpfConferido"), "529.982.247-26", "inválido"},
        {find<PlainEdit>("edtCpf"), find<QLabel>("lblCpfConferido"), "", ""},
        {find<PlainEdit>("edtCnpj"), find<QLabel>("lblCnpjConferido"), "11.222.333/0001-81", "válido"},
        // The alphanumeric CNPJ, issued from July 2026, typed with its letters.
        {find<PlainEdit>("edtCnpj"), find<QLabel>("lblCnpjConferido"), "12.ABC.345/01DE-35", "válido"},
        {find<PlainEdit>("edtCnpj"), find<QLabel>("lblCnpjConferido"), "12.ABC.345/01DE-53", "inválido"},
        {find<PlainEdit>("edtCnpj"), find<QLabel>("lblCnpjConferido"), "11.222.333/0001-80", "inválido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        typeOnPage(c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(c.check->text(), QString::fromUtf8(c.shown)) << c.text;
        // The field keeps exactly what was typed, even when the check marks it "inválido".
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.text));
    }
    // The last case, an invalid CNPJ, is still stored in the card: it is pointed out but not
    // refused.
    EXPECT_EQ(form->monthCard().folha.cnpj, "11.222.333/0001-80");
}

TEST_F(Folha, KeyboardReachesThePageAndTabsThroughItsFields)
{
    QTabBar* tabs = find<QTabWidget>("PageControl1")->tabBar();
    tabs->setFocus();
    // Two Right presses move from the first tab to the third. Tab then leaves the tab bar for the
    // page's first field.
    QTest::keyClick(tabs, Qt::Key_Right);
    QTest::keyClick(tabs, Qt::Key_Right);
    ASSERT_EQ(find<QTabWidget>("PageControl1")->currentWidget(), page());
    QTest::keyClick(tabs, Qt::Key_Tab);
    EXPECT_EQ(focus(), find<PlainEdit>("edtEmpresa"));

    const QList<QWidget*> fields = page()->fields();
    // The loop starts at index 1 because the focus is already on the first field. Each Tab must
    // land on the next entry of `fields()`.
    for (qsizetype i = 1; i < fields.size(); ++i) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        EXPECT_EQ(focus(), fields[i]) << fields[i]->objectName().toStdString();
    }
    // The payroll is read, not worked in.
    EXPECT_EQ(find<CardGrid>("StringGrid3")->focusPolicy(), Qt::NoFocus);
}

TEST_F(Folha, FitsThePageWithoutOverlaps)
{
    find<QTabWidget>("PageControl1")->setCurrentWidget(page());
    // `settle` lets the layouts run so that the geometries checked below are final.
    settle();
    const QRect area = page()->rect();
    // The page must be at least this large for the placement checks to mean anything.
    ASSERT_GE(area.width(), 620);
    ASSERT_GE(area.height(), 360);
    // The page scrolls up and down only: its content is as wide as what shows of it, and
    // the lines start on the part shown first.
    const QScrollArea* scroll = find<QScrollArea>("sbFolha");
    QWidget* content = find<QWidget>("FolhaContent");
    EXPECT_LE(content->width(), scroll->viewport()->width());
    EXPECT_LT(find<CardGrid>("StringGrid3")->geometry().top(), scroll->viewport()->height());
    // Every visible descendant must lie inside the content. Visibility is judged relative to the
    // content, not the screen.
    for (QWidget* widget : content->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(content) || widget->parentWidget() == nullptr)
            continue;
        const QRect placed(widget->mapTo(content, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(content->rect().contains(placed)) << widget->objectName().toStdString();
    }
    // Controls placed side by side in each group, and the groups, grid and notice on
    // the page, never cover one another.
    for (QWidget* container : {content, static_cast<QWidget*>(find<QGroupBox>("gbidentificacao")),
                               static_cast<QWidget*>(find<QGroupBox>("gbparametros")),
                               static_cast<QWidget*>(find<QGroupBox>("gbapuracao"))}) {
        QList<QWidget*> placed;
        // Only direct children with an object name are compared for overlap.
        for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->objectName().isEmpty())
                placed << child;
        // Each pair is compared once, with i less than j.
        for (qsizetype i = 0; i < placed.size(); ++i)
            for (qsizetype j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
                    << placed[i]->objectName().toStdString() << " / " << placed[j]->objectName().toStdString();
    }
    // Reaching a field below by the keyboard brings it into view.
    find<PlainEdit>("edtHorarioSab")->setFocus();
    QTest::keyClick(focus(), Qt::Key_Tab);
    settle();
    QWidget* last = find<PlainEdit>("edtHorarioDom");
    ASSERT_EQ(focus(), last);
    const QRect shown(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
}

// The apuração's settings are the card's: what the operator types there changes the
// lines at once, and a setting that does not read leaves its lines unknown and says why.
TEST_F(Folha, TheApuracaosSettingsTreatTheCardAsTheyAreTyped)
{
    typeSalary(QStringLiteral("2200,00"));
    typeOnPage(find<PlainEdit>("edtCompetencia"), QStringLiteral("12/2024"));
    // 08:06 to 17:00 against 8 h with an hour's lunch: 6 min short.
    find<PlainEdit>("edtDia")->setText(QStringLiteral("02"));
    setDay("08:00:00", "08:06:00", "12:00:00", "13:00:00", "17:00:00");
    click(find<QPushButton>("BitBtn1"));
    click(find<QPushButton>("btnGravar"));
    // Arriving at 08:06 leaves the day 6 min short.
    EXPECT_EQ(find<PlainEdit>("Falta")->text(), QStringLiteral("00:06:00"));
    EXPECT_EQ(amount(9, 2), QStringLiteral("00:00:00")) << "within the daily tolerance of 10 min";
    EXPECT_EQ(amount(9, 4), QStringLiteral("0,00"));

    typeOnPage(find<PlainEdit>("edtToleranciaDiaria"), QStringLiteral("0"));
    // The card keeps the setting as the text typed.
    EXPECT_EQ(form->monthCard().folha.treatment.toleranceDaily, "0");
    EXPECT_EQ(amount(9, 2), QStringLiteral("00:06:00"));
    // The wage is 2.200,00 ÷ 220 = 10,00 an hour, so 6 min comes to 1,00.
    EXPECT_EQ(amount(9, 4), QStringLiteral("1,00")) << "6 min × 10,00";

    // Against Monday to Friday 08:00-12:00 13:00-17:00 the 6 min are one marking off by
    // 6, more than the 5 per marking: they count whatever the daily tolerance.
    typeOnPage(find<PlainEdit>("edtToleranciaDiaria"), QStringLiteral("10"));
    typeOnPage(find<PlainEdit>("edtHorarioSeg"), QStringLiteral("08:00-12:00 13:00-17:00"));
    EXPECT_EQ(form->monthCard().folha.treatment.schedule[0], "08:00-12:00 13:00-17:00");
    EXPECT_EQ(amount(9, 4), QStringLiteral("1,00"));

    // An answer that does not read turns every line that depends on it into "—", down to the net
    // pay. The notice names the field and the value typed.
    typeOnPage(find<PlainEdit>("edtProrrogacao"), QStringLiteral("talvez"));
    EXPECT_EQ(amount(2, 3), QStringLiteral("—"));
    EXPECT_EQ(amount(9, 4), QStringLiteral("—"));
    EXPECT_EQ(amount(13, 3), QStringLiteral("—"));
    EXPECT_EQ(find<QLabel>("lblAviso")->text(),
              QStringLiteral("Prorrogação do horário noturno: \"talvez\": responda Sim ou Não."));
    EXPECT_TRUE(boxTexts().isEmpty()) << "no box while the operator types";
}

TEST_F(Folha, ExportThenImportRestoresTheWholeWindow)
{
    // The viewer stub always succeeds, so the export raises no box.
    SpreadsheetOpener::setOpener([](const QString&) { return true; });
    typeSalary(QStringLiteral("2200,00"));
    recordDay("02");
    recordDay("03");
    typeOnPage(find<PlainEdit>("edtEmpresa"), QStringLiteral("Padaria Pão Quente Ltda"));
    typeOnPage(find<PlainEdit>("edtCpf"), QStringLiteral("529.982.247-25"));
    typeOnPage(find<PlainEdit>("edtCompetencia"), QStringLiteral("12/2024"));
    // The divisor is typed with a decimal comma and must come back as typed.
    typeOnPage(find<PlainEdit>("edtDivisor"), QStringLiteral("220,5"));
    typeOnPage(find<PlainEdit>("edtFeriados"), QStringLiteral("24"));
    typeOnPage(find<PlainEdit>("edtToleranciaDiaria"), QStringLiteral("8"));
    typeOnPage(find<PlainEdit>("edtHorarioSab"), QStringLiteral("Folga"));
    // The card is captured before exporting, for comparison after import.
    const quorrin::MonthCard exported = form->monthCard();
    const QTemporaryDir dir;
    FileDialogs::setNextAnswer(dir.filePath(QStringLiteral("cartao.xlsx")));
    click(find<QPushButton>("btnExcel"));

    // A new form replaces the window, so the import starts from a blank card. The comparisons then
    // cover everything the export carried.
    form = std::make_unique<TForm1>();
    FileDialogs::setNextAnswer(dir.filePath(QStringLiteral("cartao.xlsx")));
    find<QAction>("Importardados2")->trigger();
    const quorrin::MonthCard& imported = form->monthCard();
    EXPECT_EQ(imported.folha, exported.folha);
    EXPECT_EQ(imported.salary, exported.salary);
    EXPECT_EQ(imported.totals, exported.totals);
    EXPECT_EQ(imported.values, exported.values);
    EXPECT_EQ(find<PlainEdit>("edtHorarioSab")->text(), QStringLiteral("Folga"));
    EXPECT_EQ(find<PlainEdit>("edtToleranciaDiaria")->text(), QStringLiteral("8"));
    EXPECT_EQ(find<PlainEdit>("edtEmpresa")->text(), QStringLiteral("Padaria Pão Quente Ltda"));
    // The DSR reference comes back with the 7 Sundays or holidays and the 24 working days typed
    // before the export.
    EXPECT_EQ(amount(7, 2), QStringLiteral("7 dom./fer. ÷ 24 dias úteis"));
    EXPECT_TRUE(boxTexts().isEmpty());
    SpreadsheetOpener::setOpener({});
}

// The competência is typed into a masked MM/AAAA field, as in the close dialog: six
// digits make the month, and one that cannot be is told when the field is left, the
// focus brought back.
TEST_F(Folha, TheCompetenciaIsAMaskedMonth)
{
    auto* competencia = find<PlainEdit>("edtCompetencia");
    // Six digits fill the MM/AAAA mask, and the bar is placed between them.
    typeOnPage(competencia, QStringLiteral("062026"));
    EXPECT_EQ(competencia->text(), QStringLiteral("06/2026"));
    find<PlainEdit>("edtDivisor")->setFocus();
    // `settle` lets the focus-out handling run before the card is checked.
    settle();
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(contents().card.folha.competencia, "06/2026");

    typeOnPage(competencia, QStringLiteral("6/2026"));
    find<PlainEdit>("edtDivisor")->setFocus();
    settle();
    EXPECT_EQ(competencia->text(), QStringLiteral("06/2026")) << "June, with one digit";

    typeOnPage(competencia, QStringLiteral("132026"));
    // Month 13 is refused when the field is left. `qWait` gives the box time to appear and take
    // the Ok answer, and the focus returns to the field.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<PlainEdit>("edtDivisor")->setFocus();
    QTest::qWait(50);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Competência inválida: \"13/2026\". Digite o mês (01 a 12) e o "
                                                     "ano com quatro dígitos, como 06/2026.")});
    EXPECT_EQ(focus(), competencia);

    // Blank, it holds nothing rather than the mask's bar.
    competencia->setText(QString());
    // `btnSoma` makes the card read the page again, so the blank field is stored as empty.
    click(find<QPushButton>("btnSoma"));
    EXPECT_EQ(contents().card.folha.competencia, "");
}

// Each payroll line tells over its row how it was worked out, and the break's tolerance
// is a field of the apuração like the others.
TEST_F(Folha, EachLineShowsItsMemoriaAsItsTip)
{
    // The break tolerance starts at 5.
    EXPECT_EQ(find<PlainEdit>("edtToleranciaIntervalo")->text(), QStringLiteral("5"));
    typeSalary(QStringLiteral("2200"));
    recordDay("02");
    typeOnPage(find<PlainEdit>("edtCompetencia"), QStringLiteral("12/2024"));
    const QAbstractItemModel* model = find<CardGrid>("StringGrid3")->model();
    // Lines are numbered from 1, so line n is model row n − 1. Its tooltip is stored on column 0.
    const auto tip = [&](int line) { return model->data(model->index(line - 1, 0), Qt::ToolTipRole).toString(); };
    // The tooltip gives the rule, the data used, the day's hours and the calculation: 1 h ×
    // 2.200,00 ÷ 220 × 1,5 = 15,00.
    EXPECT_EQ(tip(2), QStringLiteral("Horas extras 50 %: 15,00\n"
                                     "  Regra: horas extras a 50 % (CF art. 7º, XVI; CLT art. 59, §1º)\n"
                                     "  Dado: salário 2.200,00\n"
                                     "  Dado: divisor 220\n"
                                     "  Horas extras 50 % — 02/12/2024: 01:00:00\n"
                                     "  Cálculo: 01:00:00 × 2.200,00 ÷ 220 × 1,5 = 15,00 (arredondado ao centavo)"));
    EXPECT_TRUE(tip(7).contains(QStringLiteral("15,00 × 6 dom./fer. ÷ 25 dias úteis = 3,60"))) << tip(7).toStdString();
    EXPECT_EQ(model->data(model->index(12, 0), Qt::ToolTipRole), QVariant()) << "the totals have no memória";

    // 0 pays every minute a break falls short.
    typeOnPage(find<PlainEdit>("edtToleranciaIntervalo"), QStringLiteral("0"));
    // The card keeps the break tolerance as the text typed.
    EXPECT_EQ(form->monthCard().folha.treatment.breakTolerance, "0");
}
