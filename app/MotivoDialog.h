#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QPushButton;

// "Motivo do ajuste": the one line that says why a day's clock markings were adjusted,
// asked when "Gravar" changes them. Enter confirms, an empty motivo is refused, and the
// motivos given before are offered to pick.
class MotivoDialog : public QDialog {
    Q_OBJECT

public:
    MotivoDialog(QWidget* parent, const QStringList& lastMotivos);

    // The motivo as typed, trimmed.
    QString motivo() const;
    QComboBox* motivoBox() const { return motivoBox_; }

    // Asks for the motivo of `day` ("05/11"); nullopt when the operator gives up.
    static std::optional<QString> ask(QWidget* parent, const QString& day, const QStringList& lastMotivos);

    void accept() override;

private:
    void updateButton();

    QComboBox* motivoBox_;
    QPushButton* okButton_;
};
