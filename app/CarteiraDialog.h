#pragma once

// The core's headers use C++20 library headers that the meta-object compiler cannot
// read; it needs nothing from them.
#ifndef Q_MOC_RUN
#include "carteira/Carteira.h"
#endif

#include <QDialog>

#include <chrono>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Menu › Carteira…": the office's client companies of a carteira folder, each with
// where its competência stands (situation, days to review, when it was last closed).
// Enter or a double click closes the selected companies, one after the other, each in
// the close's own dialog, with its progress, "Cancelar" and summary; the list is read
// again after them. The carteira is remembered for the next time.
class CarteiraDialog : public QDialog {
    Q_OBJECT

public:
    // Closes one company's competência, the carteira dialog waiting until it is done.
    using CompanyCloser =
        std::function<void(const quorrin::carteira::CompanyFolder& company, std::chrono::year_month competencia)>;

    explicit CarteiraDialog(QWidget* parent, CompanyCloser closeCompany);

    QLineEdit* folderEdit() const { return folder_; }
    QLineEdit* monthEdit() const { return month_; }
    QTableWidget* companyTable() const { return companies_; }
    QPushButton* refreshButton() const { return refreshButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QLabel* statusLabel() const { return status_; }

    // Where the carteira is remembered between runs.
    static constexpr const char* kFolderSetting = "carteira/pasta";

    // Reads the carteira's companies and their situation in the competência again.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseFolder();
    void closeSelected();

    QLineEdit* folder_ = nullptr;
    QPushButton* folderButton_ = nullptr;
    QLineEdit* month_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QTableWidget* companies_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* status_ = nullptr;

    CompanyCloser closeCompany_;
    std::vector<quorrin::carteira::CompanyFolder> folders_; // the table's rows
};
