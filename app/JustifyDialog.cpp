/*
 * Builds a form for justifying one day: a reason chosen from the built-in reasons, either the
 * whole day or an hour range, and a document text. justification() reads the widgets each time it
 * is called. updateButton() runs on every hour edit and radio toggle, and enables OK only while
 * that read succeeds. ask() runs the dialog modally and returns nullopt on cancel.
 */
#include "JustifyDialog.h"

#include "CoreText.h"

#include "timecard/AbsenceReason.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using quorrin::gui::FromCore;
using quorrin::gui::ToCore;

namespace {

// "08:00" as minutes of the day; nullopt for anything else.
std::optional<int> Minutes(const QString& text)
{
    // Accepts hours 00–23 and minutes 00–59 after trimming, so "23:59" gives 23*60+59 = 1439,
    // while "24:00" or "7:30" give nullopt.
    static const QRegularExpression clock(QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9])$"));
    const QRegularExpressionMatch match = clock.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

} // namespace

JustifyDialog::JustifyDialog(QWidget* parent, const QString& day)
    : QDialog(parent),
      reasonBox_(new QComboBox(this)),
      wholeDay_(new QRadioButton(QStringLiteral("Dia inteiro"), this)),
      hours_(new QRadioButton(QStringLiteral("Horas:"), this)),
      from_(new QLineEdit(this)),
      to_(new QLineEdit(this)),
      document_(new QLineEdit(this)),
      okButton_(nullptr)
{
    setObjectName(QStringLiteral("JustifyDialog"));
    setWindowTitle(QStringLiteral("Justificar dia %1").arg(day));
    auto* layout = new QFormLayout(this);

    reasonBox_->setObjectName(QStringLiteral("motivo"));
    for (const quorrin::AbsenceReason& reason : quorrin::BuiltInReasons())
        reasonBox_->addItem(FromCore(reason.name));
    layout->addRow(QStringLiteral("&Motivo:"), reasonBox_);

    wholeDay_->setObjectName(QStringLiteral("diaInteiro"));
    hours_->setObjectName(QStringLiteral("horas"));
    from_->setObjectName(QStringLiteral("de"));
    to_->setObjectName(QStringLiteral("ate"));
    for (QLineEdit* edit : {from_, to_}) {
        // The mask lets any digits through, including "99:99"; the range check is left to
        // Minutes().
        edit->setInputMask(QStringLiteral("99:99"));
        edit->setMaximumWidth(60);
    }
    // Starts on the whole day, so the initial updateButton() call below disables the hour fields.
    wholeDay_->setChecked(true);
    auto* period = new QHBoxLayout;
    period->addWidget(wholeDay_);
    period->addWidget(hours_);
    period->addWidget(from_);
    period->addWidget(new QLabel(QStringLiteral("às"), this));
    period->addWidget(to_);
    layout->addRow(QStringLiteral("Período:"), period);

    document_->setObjectName(QStringLiteral("documento"));
    document_->setPlaceholderText(QStringLiteral("CID ou número do atestado"));
    layout->addRow(QStringLiteral("&Documento:"), document_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Stored so that updateButton() can enable and disable OK.
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    okButton_->setDefault(true);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Checks again on accept, so a rejected reading never closes the dialog even if OK was
        // triggered.
        if (justification())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QLineEdit* edit : {from_, to_})
        connect(edit, &QLineEdit::textChanged, this, &JustifyDialog::updateButton);
    connect(hours_, &QRadioButton::toggled, this, &JustifyDialog::updateButton);
    updateButton();
}

std::optional<quorrin::Justification> JustifyDialog::justification() const
{
    const std::string name = ToCore(reasonBox_->currentText());
    // Looks the reason up again by the text shown; a name the table no longer has yields nullopt.
    const std::optional<quorrin::AbsenceReason> reason = quorrin::BuiltInReason(name);
    if (!reason)
        return std::nullopt;
    quorrin::Justification justification;
    justification.reason = reason->name;
    justification.rules = reason->rules;
    justification.document = ToCore(document_->text().trimmed());
    if (hours_->isChecked()) {
        const std::optional<int> from = Minutes(from_->text());
        const std::optional<int> to = Minutes(to_->text());
        // Equal times are refused rather than read as zero hours or as a whole day.
        if (!from || !to || *from == *to)
            return std::nullopt;
        // A range that crosses midnight wraps around: 22:00 (1320) to 06:00 (360) gives 360 + 1440
        // − 1320 = 480 minutes, stored as 28800 seconds.
        const int minutes = *to > *from ? *to - *from : *to + 24 * 60 - *from;
        // Widens to 64 bits before multiplying; for a whole day, seconds keeps the default from
        // Justification.
        justification.seconds = std::int64_t{minutes} * 60;
    }
    return justification;
}

void JustifyDialog::updateButton()
{
    from_->setEnabled(hours_->isChecked());
    to_->setEnabled(hours_->isChecked());
    // Builds the full justification just to test it, so OK follows exactly what accepting would
    // check.
    okButton_->setEnabled(justification().has_value());
}

std::optional<quorrin::Justification> JustifyDialog::ask(QWidget* parent, const QString& day)
{
    JustifyDialog dialog(parent, day);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Reads the widgets again after exec(), which returns a value because the accept lambda only
    // accepts on success.
    return dialog.justification();
}
