#include "MaskedTimeEdit.h"

#include "timecalc/MaskedTime.h"

namespace {
// The positions of the eight that hold digits; the others are the separators.
constexpr bool kDigitPosition[8] = {true, true, false, true, true, false, true, true};
}

MaskedTimeEdit::MaskedTimeEdit(QWidget* parent) : QLineEdit(parent), reading_(quorrin::kBlankTime)
{
    setMaxLength(8);
    showReading();
}

std::string MaskedTimeEdit::clockText() const { return reading_; }

void MaskedTimeEdit::setClockText(std::string_view text)
{
    std::string reading = quorrin::MaskTimeText(text);
    if (reading == reading_)
        return;
    reading_ = std::move(reading);
    showReading();
}

void MaskedTimeEdit::showReading()
{
    QString shown = QString::fromStdString(reading_);
    for (int i = 0; i < shown.size() && i < 8; ++i)
        if (kDigitPosition[i] && shown[i] == QLatin1Char(' '))
            shown[i] = QLatin1Char('_');
    QLineEdit::setText(shown);
}

void MaskedTimeEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit entered();
}

void MaskedTimeEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit exited();
}
