/*
 * Builds the Folha page as widgets at fixed positions on one content widget inside a vertically
 * scrolling area, and shows a card's results on it. The constructor stacks the groups, the payroll
 * grid and the notes from top to bottom, each placed from the bottom of the one above, then
 * forwards each field's edits as the page's edited signal. showCard sets the CNPJ and CPF/PIS
 * check labels and prices the card once with PriceCard. It copies the payroll texts into payroll_,
 * whose cells the grid draws through PayrollCellDelegate, and also fills each line's memória tip,
 * the totals, the month's day counts and the notes on missing values.
 */
#include "FolhaPage.h"

#include "Application.h"
#include "CardGrid.h"
#include "CompetenciaEdit.h"
#include "CoreText.h"
#include "PlainEdit.h"

#include "apuracao/TreatedPayroll.h"
#include "apuracao/TreatmentSettings.h"
#include "timecard/TaxId.h"
#include "timecard/PayParameters.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using quorrin::gui::FromCore;
using quorrin::gui::WindowFont;

namespace {

// Rows below the lines for total proventos, total descontos and líquido; with the headings in row
// 0, a card of N lines fills rows 1 to N and the totals rows N+1 to N+3.
constexpr int kTotalRows = 3;
constexpr int kPayrollRows = static_cast<int>(quorrin::kPayrollLineCount) + kTotalRows;
const QColor kGridLine(192, 192, 192);
const QColor kValid(0, 128, 0);
const QColor kInvalid(255, 0, 0);

// The payroll's cells: no current row, amounts and hours to the right, totals in bold.
class PayrollCellDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's parent and so owns it; the grid's palette and font are read at
    // every paint.
    explicit PayrollCellDelegate(CardGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect section = option.rect;
        // One pixel narrower and shorter than the section, so the fill spares the right and bottom
        // lines drawn next; each cell draws only those two lines, and its neighbours to the left
        // and above draw the other two.
        const QRect cell = section.adjusted(0, 0, -1, -1);
        painter->save();
        painter->fillRect(cell, grid_->palette().brush(QPalette::Base));
        painter->setPen(kGridLine);
        painter->drawLine(section.topRight(), section.bottomRight());
        painter->drawLine(section.bottomLeft(), section.bottomRight());
        // Long text is cut off at the cell and never paints over the grid line or the next cell.
        painter->setClipRect(cell);
        QFont font = grid_->font();
        font.setBold(index.row() >= static_cast<int>(quorrin::kPayrollLineCount));
        painter->setFont(font);
        painter->setPen(grid_->palette().color(QPalette::Text));
        const Qt::Alignment alignment = index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight;
        // The text is inset 2 pixels from the left and top and 3 from the right, on a single line.
        painter->drawText(cell.adjusted(2, 2, -3, 0), static_cast<int>(alignment | Qt::AlignTop | Qt::TextSingleLine),
                          index.data().toString());
        // Restoring undoes the pen, font and clip, so the next cell starts from the painter's own
        // settings.
        painter->restore();
    }

private:
    const CardGrid* grid_;
};

// The label widens to its text's advance when that is wider than `width`, so a width of 0 sizes it
// to the text; the apuração's lambda relies on this to place each field. The height is fixed at
// 13.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(WindowFont());
    label->setGeometry(left, top, std::max(width, label->fontMetrics().horizontalAdvance(text)), 13);
    return label;
}

// Every field is 21 pixels high; the constructor sets labels 4 pixels lower than their field so
// the texts line up.
PlainEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, const char* placeholder = "")
{
    auto* edit = new PlainEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(WindowFont());
    edit->setPlaceholderText(QString::fromUtf8(placeholder));
    edit->setGeometry(left, top, width, 21);
    return edit;
}

// The content's width: the page's, less the scroll bar.
constexpr int kContentWidth = 598;

// Groups start 8 pixels in and span the content width, with a bold 8 pt caption.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, int top, int height)
{
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setObjectName(QLatin1String(name));
    group->setFont(WindowFont(quorrin::gui::k8pt, true));
    group->setGeometry(8, top, kContentWidth, height);
    return group;
}

// Empty gives no text, Valid gives "válido" in green, and any other result gives "inválido" in
// red; the colour is set even for Empty, where no text shows it.
void ShowCheck(QLabel* label, quorrin::CheckDigits check)
{
    using quorrin::CheckDigits;
    label->setText(check == CheckDigits::Empty       ? QString()
                       : check == CheckDigits::Valid ? QStringLiteral("válido")
                                                     : QStringLiteral("inválido"));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, check == CheckDigits::Valid ? kValid : kInvalid);
    label->setPalette(palette);
}

} // namespace

// One row more than kPayrollRows for the headings, and five columns: column 0, never written here
// and 0 wide, then description, reference, proventos and descontos.
FolhaPage::FolhaPage(QWidget* parent) : QWidget(parent), payroll_(kPayrollRows + 1, 5)
{
    sbFolha = new QScrollArea(this);
    sbFolha->setObjectName(QStringLiteral("sbFolha"));
    sbFolha->setFrameShape(QFrame::NoFrame);
    // The vertical bar always shows, so the width left for the content never changes;
    // kContentWidth already leaves room for it, and the content's width is fixed, so no horizontal
    // bar is needed.
    sbFolha->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbFolha->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sbFolha);
    // Created without a parent; setWidget below makes the scroll area its parent.
    FolhaContent = new QWidget;
    FolhaContent->setObjectName(QStringLiteral("FolhaContent"));
    QWidget* const content = FolhaContent;

    // Identification sits at 4 and parameters at 74, each 66 high; the grid follows at 146.
    gbidentificacao = MakeGroup(content, "gbidentificacao", "Identificação", 4, 66);
    QWidget* g = gbidentificacao;
    lblEmpresa = MakeLabel(g, "lblEmpresa", QStringLiteral("Empresa"), 10, 20, 60);
    edtEmpresa = MakeEdit(g, "edtEmpresa", 76, 16, 280);
    lblCnpj = MakeLabel(g, "lblCnpj", QStringLiteral("CNPJ"), 368, 20, 30);
    edtCnpj = MakeEdit(g, "edtCnpj", 404, 16, 128, "00.000.000/0000-00");
    lblCnpjConferido = MakeLabel(g, "lblCnpjConferido", QString(), 538, 20, 56);
    lblTrabalhador = MakeLabel(g, "lblTrabalhador", QStringLiteral("Trabalhador"), 10, 43, 60);
    edtTrabalhador = MakeEdit(g, "edtTrabalhador", 76, 39, 280);
    lblCpf = MakeLabel(g, "lblCpf", QStringLiteral("CPF/PIS"), 360, 43, 40);
    edtCpf = MakeEdit(g, "edtCpf", 404, 39, 128, "000.000.000-00");
    lblCpfConferido = MakeLabel(g, "lblCpfConferido", QString(), 538, 43, 56);

    gbparametros = MakeGroup(content, "gbparametros", "Mês e parâmetros", 74, 66);
    g = gbparametros;
    lblCompetencia = MakeLabel(g, "lblCompetencia", QStringLiteral("Competência"), 10, 20, 60);
    edtCompetencia = new CompetenciaEdit(g);
    edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
    edtCompetencia->setFont(WindowFont());
    edtCompetencia->setGeometry(76, 16, 64, 21);
    lblDivisor = MakeLabel(g, "lblDivisor", QStringLiteral("Divisor (horas)"), 156, 20, 72);
    edtDivisor = MakeEdit(g, "edtDivisor", 234, 16, 52);
    lblAdicional = MakeLabel(g, "lblAdicional", QStringLiteral("Adicional noturno %"), 300, 20, 98);
    edtAdicional = MakeEdit(g, "edtAdicional", 404, 16, 44);
    lblFeriados = MakeLabel(g, "lblFeriados", QStringLiteral("Feriados do mês"), 10, 43, 60);
    edtFeriados = MakeEdit(g, "edtFeriados", 96, 39, 190, "dias, por exemplo 2,15");
    lblDiasUteis = MakeLabel(g, "lblDiasUteis", QStringLiteral("Dias úteis"), 300, 43, 50);
    DiasUteis = MakeLabel(g, "DiasUteis", QString(), 356, 43, 24);
    lblDomingos = MakeLabel(g, "lblDomingos", QStringLiteral("Domingos e feriados"), 404, 43, 98);
    DomingosFeriados = MakeLabel(g, "DomingosFeriados", QString(), 508, 43, 24);
    for (QLabel* value : {DiasUteis, DomingosFeriados})
        value->setFont(WindowFont(quorrin::gui::k8pt, true));
    lblDiasUteis->setToolTip(QStringLiteral("Dias que não são domingo nem feriado; os sábados contam"));
    lblDomingos->setToolTip(QStringLiteral("Feriados nacionais da competência e os feriados do mês digitados"));

    // Row 0 takes the headings in columns 1 to 4.
    for (int c = 0; c < 4; ++c)
        payroll_.setCell(0, c + 1, quorrin::kValuesHeadings[static_cast<std::size_t>(c)]);
    StringGrid3 = new CardGrid(content);
    StringGrid3->setObjectName(QStringLiteral("StringGrid3"));
    StringGrid3->setFont(WindowFont());
    StringGrid3->setCells(payroll_);
    StringGrid3->setRowTips(payrollTips_);
    // Column 0 gets no width, so only the four written columns show.
    StringGrid3->setColumnWidths({0, 250, 144, 100, 100});
    // The lines need no label column of their own.
    StringGrid3->verticalHeader()->hide();
    StringGrid3->setItemDelegate(new PayrollCellDelegate(StringGrid3));
    StringGrid3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown, not worked in: the fields are where the operator types.
    StringGrid3->setFocusPolicy(Qt::NoFocus);
    // Tall enough for the heading row and every line and total, each a row plus its grid line, so
    // the grid never needs its own scroll bar and the page scrolls instead.
    const int gridHeight = (kPayrollRows + 1) * (CardGrid::kRowHeight + CardGrid::kGridLine);
    StringGrid3->setGeometry(8, 146, kContentWidth, gridHeight);

    lblAviso = new QLabel(content);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setFont(WindowFont());
    lblAviso->setWordWrap(true);
    lblAviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The notes start 4 pixels below the grid and have 58 pixels for wrapped lines.
    const int avisoTop = 146 + gridHeight + 4;
    lblAviso->setGeometry(8, avisoTop, kContentWidth, 58);
    QPalette palette = lblAviso->palette();
    palette.setColor(QPalette::WindowText, kInvalid);
    lblAviso->setPalette(palette);

    // The settings under the lines: set once for a worker, looked at less than the lines.
    const int apuracaoTop = avisoTop + 62;
    constexpr int apuracaoHeight = 112;
    // The apuração group starts 62 pixels below the notes' top: their 58 pixels and a 4-pixel gap.
    gbapuracao = MakeGroup(content, "gbapuracao", "Apuração", apuracaoTop, apuracaoHeight);
    g = gbapuracao;
    // One line of label and field after another, each field where its label ends.
    int left = 10;
    // `left` advances along the line: the label starts at `left`, sized to its text, the field
    // starts 6 pixels after it, and the next label 16 after the field. A label 150 wide at 10 ends
    // at 159, its 32-wide field spans 165 to 196, and the next label starts at 212.
    const auto labelled = [&](const char* labelName, const QString& text, const char* editName, int width,
                              const char* placeholder, QLabel*& label, PlainEdit*& edit) {
        label = MakeLabel(g, labelName, text, left, 20, 0);
        edit = MakeEdit(g, editName, label->geometry().right() + 6, 16, width, placeholder);
        left = edit->geometry().right() + 16;
    };
    labelled("lblToleranciaMarcacao", QStringLiteral("Tolerância por marcação (min)"), "edtToleranciaMarcacao", 32, "",
             lblToleranciaMarcacao, edtToleranciaMarcacao);
    labelled("lblToleranciaDiaria", QStringLiteral("Tolerância diária (min)"), "edtToleranciaDiaria", 32, "",
             lblToleranciaDiaria, edtToleranciaDiaria);
    labelled("lblProrrogacao", QStringLiteral("Prorrogação do horário noturno"), "edtProrrogacao", 48, "Sim/Não",
             lblProrrogacao, edtProrrogacao);
    lblToleranciaMarcacao->setToolTip(QStringLiteral("Variação de cada marcação que não é descontada nem paga "
                                                     "(CLT art. 58 §1: até 5 minutos; 0 desliga)"));
    lblToleranciaDiaria->setToolTip(
        QStringLiteral("Soma das variações do dia que não é descontada nem paga (até 10 minutos; 0 desliga)"));
    lblProrrogacao->setToolTip(QStringLiteral("Quem trabalhou a noite toda e segue depois das 05:00 tem essas horas "
                                              "como noturnas (Súmula 60 do TST)"));
    lblHorario = MakeLabel(g, "lblHorario", QStringLiteral("Horário contratual"), 10, 43, 88);
    lblHorario->setToolTip(QStringLiteral("Os períodos de cada dia (08:00-12:00 13:00-17:48), Folga ou DSR; com "
                                          "intervalo pré-assinalado, 08:00-17:48 P12:00-13:00"));
    static constexpr std::array<const char*, 7> kDayLabels = {"lblHorarioSeg", "lblHorarioTer", "lblHorarioQua",
                                                              "lblHorarioQui", "lblHorarioSex", "lblHorarioSab",
                                                              "lblHorarioDom"};
    static constexpr std::array<const char*, 7> kDayEdits = {"edtHorarioSeg", "edtHorarioTer", "edtHorarioQua",
                                                             "edtHorarioQui", "edtHorarioSex", "edtHorarioSab",
                                                             "edtHorarioDom"};
    // Days 0 to 3 go on the line at 39 and days 4 to 6 on the line at 62, in columns 122 apart
    // starting at 104. Day 5 falls in column 1 at 226, with its 94-wide field at 250, ending 4
    // pixels before the next column.
    for (std::size_t day = 0; day < edtHorario.size(); ++day) {
        // Four weekdays on the first line, the other three under them.
        const int column = static_cast<int>(day % 4);
        const int top = day < 4 ? 39 : 62;
        const int dayLeft = 104 + column * 122;
        lblHorarioDia[day] =
            MakeLabel(g, kDayLabels[day], FromCore(quorrin::ScheduleDayName(day)), dayLeft, top + 4, 22);
        edtHorario[day] = MakeEdit(g, kDayEdits[day], dayLeft + 24, top, 94);
    }

    // The break's tolerance under the week: a setting of the day's break, not of the markings.
    lblToleranciaIntervalo =
        MakeLabel(g, "lblToleranciaIntervalo", QStringLiteral("Tolerância do intervalo (min)"), 10, 89, 0);
    // Placed under the week's second line, which ends at 83, and after its own label, as the
    // lambda places fields.
    edtToleranciaIntervalo =
        MakeEdit(g, "edtToleranciaIntervalo", lblToleranciaIntervalo->geometry().right() + 6, 85, 32);
    lblToleranciaIntervalo->setToolTip(
        QStringLiteral("Redução eventual do intervalo, somados início e fim, que não é paga como intervalo "
                       "suprimido (TST, IRR Tema 14: até 5 minutos; 0 paga toda redução)"));

    // The content keeps a fixed size, 8 pixels wider than the groups for their left margin and 6
    // below the apuração group, so the scroll area scrolls it instead of squeezing it.
    FolhaContent->setFixedSize(kContentWidth + 8, apuracaoTop + apuracaoHeight + 6);
    sbFolha->setWidget(FolhaContent);

    // Each field's textEdited becomes the page's edited signal.
    for (QWidget* field : fields())
        connect(static_cast<PlainEdit*>(field), &PlainEdit::textEdited, this, &FolhaPage::edited);
    // A field reached by Tab, Enter or the program scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && FolhaContent->isAncestorOf(now))
            sbFolha->ensureWidgetVisible(now);
    });
}

QList<QWidget*> FolhaPage::fields() const
{
    // The order follows the layout: identification, parameters, the apuração's first line, the
    // week from Seg to Dom, then the break's tolerance.
    QList<QWidget*> fields = {edtEmpresa,
                              edtCnpj,
                              edtTrabalhador,
                              edtCpf,
                              edtCompetencia,
                              edtDivisor,
                              edtAdicional,
                              edtFeriados,
                              edtToleranciaMarcacao,
                              edtToleranciaDiaria,
                              edtProrrogacao};
    for (PlainEdit* day : edtHorario)
        fields << day;
    fields << edtToleranciaIntervalo;
    return fields;
}

void FolhaPage::showCard(const quorrin::MonthCard& card)
{
    showChecks(card.folha);
    showPayroll(card);
}

void FolhaPage::showChecks(const quorrin::FolhaFields& folha)
{
    ShowCheck(lblCnpjConferido, quorrin::CheckCnpj(folha.cnpj));
    ShowCheck(lblCpfConferido, quorrin::CheckCpfOrPis(folha.workerId));
}

void FolhaPage::showPayroll(const quorrin::MonthCard& card)
{
    // The page read once, the card treated and priced once under it.
    const quorrin::CardResult priced = quorrin::PriceCard(card);
    const quorrin::PayrollTexts texts = quorrin::PayrollTextsOf(priced.payroll);
    for (int row = 1; row <= static_cast<int>(quorrin::kPayrollLineCount); ++row) {
        const auto i = static_cast<std::size_t>(row - 1);
        // Without priced texts, each row keeps its fixed description and shows no amounts.
        const quorrin::PayrollTextLine line = texts.available()
            ? texts.lines[i]
            : quorrin::PayrollTextLine{std::string(quorrin::kPayrollDescriptions[i]), {}, {}, {}};
        payroll_.setCell(row, 1, line.descricao);
        payroll_.setCell(row, 2, line.referencia);
        payroll_.setCell(row, 3, line.proventos);
        payroll_.setCell(row, 4, line.descontos);
    }
    // Each line's memória de cálculo over its row: how it was worked out, day by day.
    payrollTips_.assign(static_cast<std::size_t>(kPayrollRows + 1), QString());
    // Without a priced payroll, every tip stays empty.
    if (priced.payroll.payroll)
        for (std::size_t i = 0; i < quorrin::kPayrollLineCount; ++i) {
            QStringList tip;
            for (const std::string& line :
                 quorrin::MemoriaLines(priced.payroll.payroll->lines[i], priced.context.calendar()))
                tip << FromCore(line);
            payrollTips_[i + 1] = tip.join(QLatin1Char('\n'));
        }
    // The totals follow the lines: proventos in column 3, descontos in column 4, and líquido in
    // the proventos column.
    const int totals = static_cast<int>(quorrin::kPayrollLineCount) + 1;
    payroll_.setCell(totals, 1, std::string(quorrin::kTotalProventos));
    payroll_.setCell(totals, 3, texts.totalProventos);
    payroll_.setCell(totals + 1, 1, std::string(quorrin::kTotalDescontos));
    payroll_.setCell(totals + 1, 4, texts.totalDescontos);
    payroll_.setCell(totals + 2, 1, std::string(quorrin::kLiquido));
    payroll_.setCell(totals + 2, 3, texts.liquido);
    StringGrid3->refresh();

    // The month's days, and why they are not known.
    const std::optional<quorrin::MonthCalendar>& calendar = priced.context.calendar();
    const std::optional<quorrin::PeriodDays> days =
        calendar ? std::optional(quorrin::CountDays(*calendar, *priced.context.contract)) : std::nullopt;
    // The day counts need the month's calendar; without it, both show the core's not-available
    // text.
    DiasUteis->setText(days ? QString::number(days->working) : FromCore(quorrin::kNotAvailable));
    DomingosFeriados->setText(days ? QString::number(days->rest) : FromCore(quorrin::kNotAvailable));
    const std::string& periodReason = priced.context.period.reason;
    QStringList notes;
    if (!texts.reason.empty())
        notes << FromCore(texts.reason);
    // The period's reason is added only when the payroll's reason does not already contain it, so
    // a payroll reason that quotes the period's sentence gives a single note.
    if (!periodReason.empty() && texts.reason.find(periodReason) == std::string::npos)
        notes << FromCore(periodReason);
    // An empty list clears the notes of the card shown before.
    lblAviso->setText(notes.join(QLatin1Char('\n')));
}
