#pragma once

// The core's headers use C++20 library headers that the meta-object compiler cannot
// read; it needs nothing from them.
#ifndef Q_MOC_RUN
#include "afd/AfdReader.h"
#include "planejamento/MonthPlan.h"
#endif

#include <QDialog>

#include <functional>
#include <optional>

class AfdPreviewTable;
class MaskedTimeEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// "Importar AFD": the operator picks a worker and a month of the time clock's file,
// the jornadas and the month's own holidays, and sees the month as it will be filled
// with each day's figures and the month's totals before "Importar" fills the card. Enter moves on from field to field
// as in the window, so the whole dialog is used from the keyboard.
class AfdImportDialog : public QDialog {
    Q_OBJECT

public:
    // Reads the file again for one worker's markings and the skipped lines that were
    // his; may throw quorrin::Error.
    using MarkingLoader = std::function<quorrin::afd::AfdContents(quorrin::afd::WorkerId)>;

    // The worker whose CPF/PIS is `workerId` ("123.456.789-09", as the page "Folha"
    // shows it) is chosen first; the holidays field starts with the defaults' own.
    // The month shown first is `month` (the page's competência) when the file has it;
    // else the chosen worker's last month with a shift, which follows the worker until
    // the operator picks a month.
    AfdImportDialog(const quorrin::afd::AfdContents& contents, const quorrin::planejamento::CardOptions& defaults,
                    MarkingLoader loadMarkings, QWidget* parent = nullptr, const std::string& workerId = {},
                    std::optional<std::chrono::year_month> month = std::nullopt);

    // Asked when "Importar" is chosen, over the dialog, before it closes: whether the
    // window's card may be replaced; false keeps the dialog open as it is.
    void setReplaceQuestion(std::function<bool(QWidget* asking)> question) { replaceQuestion_ = std::move(question); }

    // The choices, valid once the dialog was accepted.
    const quorrin::afd::WorkerSummary& worker() const;
    std::chrono::year_month month() const;
    const quorrin::planejamento::MonthPlan& plan() const { return plan_; }
    // The chosen worker's markings, sorted, and the options the plan was made with.
    const std::vector<quorrin::afd::ClockMarking>& markings() const { return markings_; }
    const quorrin::planejamento::CardOptions& cardOptions() const { return options_; }

    QComboBox* workerBox() const { return workerBox_; }
    QComboBox* monthBox() const { return monthBox_; }
    AfdPreviewTable* previewTable() const { return preview_; }
    QLabel* statusLabel() const { return status_; }
    QPlainTextEdit* skippedLines() const { return skipped_; }
    QLabel* fileNotes() const { return notes_; }
    QPushButton* importButton() const { return importButton_; }

private:
    void buildControls(const quorrin::planejamento::CardOptions& defaults);
    void buildLayout();
    void fillWorkers(const std::string& workerId);
    void fillMonths(std::optional<std::chrono::year_month> month);
    // The month of the worker's last shift, which a night ending on the next month's
    // first day does not move.
    void showWorkersLastMonth();
    bool selectMonth(std::chrono::year_month month);
    void fillSkippedLines();
    void fillNotes();
    void connectControls();
    void letEnterMoveOn();

    void loadWorker();
    // Typing in the jornadas or the holidays rebuilds the preview once it pauses, from
    // the markings already in memory; the marker warning follows every key.
    void typed();
    void refreshPreview();
    void showMarkerWarning();
    void importIfValid();
    std::optional<quorrin::planejamento::CardOptions> options();
    void showStatus(const QString& text, bool problem);

    quorrin::afd::AfdContents contents_;
    MarkingLoader loadMarkings_;
    std::vector<quorrin::afd::ClockMarking> markings_; // of the chosen worker, sorted
    std::vector<quorrin::afd::LostMarking> lost_; // his markings the file spoiled
    quorrin::planejamento::CardOptions options_;
    quorrin::planejamento::MonthPlan plan_;
    std::function<bool(QWidget*)> replaceQuestion_;
    // The month was the page's or the operator's choice: a change of worker keeps it.
    bool monthChosen_ = false;

    QLabel* company_ = nullptr;
    QComboBox* workerBox_ = nullptr;
    QComboBox* monthBox_ = nullptr;
    MaskedTimeEdit* weekdayJornada_ = nullptr;
    MaskedTimeEdit* saturdayJornada_ = nullptr;
    MaskedTimeEdit* restDayJornada_ = nullptr;
    QLineEdit* holidays_ = nullptr;
    QCheckBox* blankWhenUnmarked_ = nullptr;
    QCheckBox* restDayAsDsr_ = nullptr;
    AfdPreviewTable* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* markerWarning_ = nullptr;
    QLabel* monthTotals_ = nullptr;
    QTimer* previewTimer_ = nullptr;
    QLabel* notes_ = nullptr;
    QPlainTextEdit* skipped_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
