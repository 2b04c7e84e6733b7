#pragma once

// The core's headers use C++20 library headers that the meta-object compiler cannot
// read; it needs nothing from them.
#ifndef Q_MOC_RUN
#include "fechamento/Close.h"
#endif

#include <QDialog>

#include <QDateTime>

#include <atomic>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;

// "Fechar o mês": the operator names the company's registry, its clocks' files, the
// month and the folder, and the close runs beside the window, with its progress and
// "Cancelar", ending on the resumo's rows. Enter or a double click on a worker opens
// his card in the window. The folder is remembered for the next month.
class CloseDialog : public QDialog {
    Q_OBJECT

public:
    // Opens a worker's card chosen in the summary, while the dialog still stands; false
    // keeps the dialog and its summary (the operator kept the card he has, or the file
    // was refused).
    using CardOpener = std::function<bool(const QString& card)>;

    explicit CloseDialog(QWidget* parent = nullptr, CardOpener openCard = {});
    ~CloseDialog() override;

    // The card the operator chose and opened, once the dialog was accepted.
    QString chosenCard() const { return chosenCard_; }
    // Whether a close is running now.
    bool running() const;
    // The dialog filled for this close (registry, clocks' files, competência, folder,
    // certificate), which starts once the dialog shows; a certificate's password is
    // asked in the dialog before it starts.
    void startWith(const quorrin::fechamento::CloseRequest& request);

    QLineEdit* registryEdit() const { return registry_; }
    QListWidget* afdList() const { return afds_; }
    QLineEdit* monthEdit() const { return month_; }
    QLineEdit* folderEdit() const { return folder_; }
    QCheckBox* redoBox() const { return redo_; }
    QLineEdit* certificateEdit() const { return certificate_; }
    QLineEdit* passwordEdit() const { return password_; }
    QPushButton* closeButton() const { return closeButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* statusLabel() const { return status_; }
    QTableWidget* summaryTable() const { return summary_; }
    QPlainTextEdit* reviewList() const { return review_; }

    // Where the folder is remembered between runs.
    static constexpr const char* kFolderSetting = "fechamento/pasta";
    // The registry of the company closed last, and each company's clocks' files,
    // folder, certificate (never its password) and competência, by its registry.
    static constexpr const char* kRegistrySetting = "fechamento/cadastro";
    static constexpr const char* kCompaniesSetting = "fechamento/empresas";

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildLayout();
    void connectControls();

    void chooseRegistry();
    static QString companySettings(const QString& registry);
    // The choices kept for the company of this registry, when it was closed here before.
    void restoreCompany(const QString& registry);
    void rememberCompany();
    void addAfds();
    void chooseFolder();
    void chooseCertificate();
    void startClose();
    // The certificate opened with the password typed, before anything is written; false
    // (the password asked again) when it does not open or is refused.
    bool certificateOpens();
    void showProgress(std::size_t done, std::size_t total);
    void closeFinished();
    void showResult(const quorrin::fechamento::CloseResult& result);
    // After "Cancelar": which of the folder's documents an earlier close left there.
    QString earlierDocuments() const;
    void openCard(int row);
    void setEditing(bool editing);

    QLineEdit* registry_ = nullptr;
    QPushButton* registryButton_ = nullptr;
    QListWidget* afds_ = nullptr;
    QPushButton* addAfdButton_ = nullptr;
    QPushButton* removeAfdButton_ = nullptr;
    QLineEdit* month_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QPushButton* folderButton_ = nullptr;
    QCheckBox* redo_ = nullptr;
    QLineEdit* certificate_ = nullptr;
    QPushButton* certificateButton_ = nullptr;
    QLineEdit* password_ = nullptr; // never stored: taken and cleared when the close starts
    QPushButton* closeButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* summary_ = nullptr;
    QPlainTextEdit* review_ = nullptr;

    // The close beside the window: what it was asked, its answer or the error that
    // stopped it, and the flag "Cancelar" sets.
    QThread* thread_ = nullptr;
    std::atomic<bool> cancel_{false};
    quorrin::fechamento::CloseRequest request_;
    quorrin::assinatura::Password certificatePassword_; // the close's, wiped when it ends
    std::unique_ptr<quorrin::fechamento::CloseResult> result_;
    QString failure_;
    QString chosenCard_;
    CardOpener openCard_;
    QDateTime started_; // when the close began writing, to tell its files from older ones
};
