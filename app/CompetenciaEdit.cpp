/*
 * A month-and-year field kept under the MM/AAAA mask while its text fits, and unmasked when a
 * program-set text does not, so that text is shown whole. Leaving the field runs check, which pads
 * a one-digit month, accepts a blank or a competência the core can parse and puts the mask back,
 * or queues a message and takes the focus back.
 */
#include "CompetenciaEdit.h"

#include "CoreText.h"
#include "MessageBox.h"

#include "timecard/Calendar.h"

#include <QRegularExpression>

namespace {

const QString kMask = QStringLiteral("99/9999");

// What the mask can hold whole: nothing, or two digits, "/", four digits.
bool FitsTheMask(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d\\d/\\d{4})?$"));
    return shape.match(text).hasMatch();
}

} // namespace

CompetenciaEdit::CompetenciaEdit(QWidget* parent) : PlainEdit(parent)
{
    setMasked(true);
    connect(this, &PlainEdit::exited, this, &CompetenciaEdit::check);
}

void CompetenciaEdit::setMasked(bool masked)
{
    // Nothing to do when the mask is already on or off as asked.
    if (masked == !inputMask().isEmpty())
        return;
    // The text is taken before the mask changes, because changing the mask reformats what the
    // field shows.
    const QString kept = programText();
    setInputMask(masked ? kMask : QString());
    setText(kept);
}

void CompetenciaEdit::setProgramText(const QString& text)
{
    if (text == programText())
        return;
    // A text such as "junho/2026" turns the mask off so none of its characters are dropped;
    // "06/2026" or "" keeps it on.
    setMasked(FitsTheMask(text));
    setText(text);
}

QString CompetenciaEdit::programText() const
{
    const QString shown = text();
    // An empty masked field still shows the mask's "/".
    return !inputMask().isEmpty() && shown == QLatin1String("/") ? QString() : shown;
}

void CompetenciaEdit::check()
{
    QString typed = programText().trimmed();
    // A month typed with one digit before the bar: 6/2026 is June.
    static const QRegularExpression oneDigitMonth(QStringLiteral("^(\\d)/(\\d{4})$"));
    if (const QRegularExpressionMatch match = oneDigitMonth.match(typed); match.hasMatch())
        typed = QLatin1Char('0') + typed;
    if (typed.isEmpty() || quorrin::ParseCompetencia(quorrin::gui::ToCore(typed))) {
        // Only a changed text, such as "6/2026" padded to "06/2026", is written back and announced
        // as an edit.
        if (typed != programText()) {
            setMasked(true);
            setText(typed);
            emit textEdited(typed);
        }
        // Also brings the mask back after an unmasked text was cleared or typed into a fitting
        // one.
        setMasked(true);
        return;
    }
    // Told once the focus has settled where the operator sent it, then brought back.
    const QString message = QStringLiteral("Competência inválida: \"%1\". Digite o mês (01 a 12) e o ano com "
                                           "quatro dígitos, como 06/2026.")
                                .arg(typed);
    // Queued so the message comes after the focus has moved, and the focus is then taken back.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            MessageBox::information(window(), message);
            setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}
