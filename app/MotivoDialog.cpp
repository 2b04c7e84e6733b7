/*
 * Builds the modal dialog that asks for the motivo of an adjustment: an editable combo box seeded
 * with earlier motivos, whose trimmed text both enables the OK button and decides whether the
 * dialog may close. ask() builds one, runs it modally and returns the trimmed text only when it
 * was accepted. Enter in the line, the OK button and the button box all pass through the
 * overridden accept(), which keeps the dialog open on an empty motivo.
 */
#include "MotivoDialog.h"

#include "timecard/CardMarking.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MotivoDialog::MotivoDialog(QWidget* parent, const QStringList& lastMotivos)
    : QDialog(parent),
      motivoBox_(new QComboBox(this)),
      okButton_(nullptr)
{
    setObjectName(QStringLiteral("MotivoDialog"));
    setWindowTitle(QStringLiteral("Motivo do ajuste"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Motivo do ajuste das marcações do relógio:"), this);
    label->setObjectName(QStringLiteral("prompt"));
    layout->addWidget(label);

    motivoBox_->setObjectName(QStringLiteral("motivo"));
    motivoBox_->setEditable(true);
    // The list holds only the motivos already given; what is typed stays out of it.
    motivoBox_->setInsertPolicy(QComboBox::NoInsert);
    motivoBox_->addItems(lastMotivos);
    // No item is picked at the start, so the line opens empty and OK stays disabled until a motivo
    // is typed or chosen.
    motivoBox_->setCurrentIndex(-1);
    motivoBox_->lineEdit()->setMaxLength(static_cast<int>(quorrin::kMaxMotivoCharacters));
    motivoBox_->setMinimumWidth(420);
    label->setBuddy(motivoBox_);
    layout->addWidget(motivoBox_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    okButton_->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &MotivoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &MotivoDialog::reject);
    connect(motivoBox_, &QComboBox::editTextChanged, this, &MotivoDialog::updateButton);
    // Enter in the line confirms, as on the window's fields.
    connect(motivoBox_->lineEdit(), &QLineEdit::returnPressed, this, &MotivoDialog::accept);
    // Run once by hand because the empty starting text has fired no editTextChanged, so OK begins
    // disabled.
    updateButton();
    motivoBox_->setFocus();
}

// A motivo of spaces only counts as empty: "   " trims to "".
QString MotivoDialog::motivo() const { return motivoBox_->currentText().trimmed(); }

void MotivoDialog::accept()
{
    // Enter in the line reaches here even while OK is disabled, so the empty check is repeated;
    // the dialog simply stays open.
    if (motivo().isEmpty())
        return;
    QDialog::accept();
}

void MotivoDialog::updateButton() { okButton_->setEnabled(!motivo().isEmpty()); }

std::optional<QString> MotivoDialog::ask(QWidget* parent, const QString& day, const QStringList& lastMotivos)
{
    MotivoDialog dialog(parent, lastMotivos);
    // Replaces the constructor's title, adding the day, e.g. "Motivo do ajuste — dia 05/11".
    dialog.setWindowTitle(QStringLiteral("Motivo do ajuste — dia %1").arg(day));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.motivo();
}
