#pragma once

#include "timecard/CardDay.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Justificar dia…": the reason, from the table the program knows; the whole day or
// its hours (from, to); the document (the atestado's CID or number).
class JustifyDialog : public QDialog {
    Q_OBJECT

public:
    JustifyDialog(QWidget* parent, const QString& day);

    // The justification as given; nullopt while the hours do not read.
    std::optional<quorrin::Justification> justification() const;

    // Asks for the day's justification; nullopt when the operator cancels.
    static std::optional<quorrin::Justification> ask(QWidget* parent, const QString& day);

private:
    void updateButton();

    QComboBox* reasonBox_;
    QRadioButton* wholeDay_;
    QRadioButton* hours_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* document_;
    QPushButton* okButton_;
};
