#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The file dialogs of the spreadsheet exchange and of the espelho de ponto, modal and
// in the toolkit's own look.
//
// Tests answer a dialog without showing it: setNextAnswer() makes the next dialog
// return that file name at once (an empty name is a cancel). The last dialog's
// settings are kept for tests to read.
class FileDialogs {
public:
    struct Asked {
        QString startFile; // the file name the dialog opened with
        QStringList nameFilters;
    };

    // Where to write the exported card; empty when the operator cancels.
    static QString saveWorkbook(QWidget* parent, const QString& startFile);
    // Where to write the espelho de ponto's PDF; empty when the operator cancels.
    static QString savePdf(QWidget* parent, const QString& startFile);
    // Which workbook to import; empty when the operator cancels.
    static QString openWorkbook(QWidget* parent);
    // Which time clock file (AFD) to import; empty when the operator cancels.
    static QString openAfd(QWidget* parent);
    // The clocks' files (AFD) of a company, one or several chosen at once; none when the
    // operator cancels.
    static QStringList openAfds(QWidget* parent);
    // Which A1 certificate (PKCS#12) signs the AEJ; empty when the operator cancels.
    static QString openCertificate(QWidget* parent);
    // Which folder the monthly close writes into; empty when the operator cancels.
    static QString chooseFolder(QWidget* parent, const QString& startFolder);

    // Where a file is first offered to be saved: the documents folder, or the home
    // folder where there is none.
    static QString startFolder();

    static void setNextAnswer(const QString& fileName);
    // The next dialog that takes several files answers these at once (none: a cancel).
    static void setNextAnswers(const QStringList& fileNames);
    static const Asked& lastAsked();

private:
    // A modal dialog that saves (any name, with `suffix` added when none is typed) or
    // opens (an existing file); empty when cancelled.
    static QString ask(QWidget* parent, const QString& title, bool save, const QStringList& filters,
                       const QString& startFile, const QString& suffix = {});
    static std::optional<QString> takeAnswer(const Asked& asked);
    static std::optional<QStringList> takeAnswers(const Asked& asked);
};
