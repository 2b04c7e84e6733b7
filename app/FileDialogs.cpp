/*
 * Opens the program's modal file and folder dialogs, or lets a test answer one without showing it.
 * Every public dialog first calls takeAnswers, which records its start name and filters as the
 * last asked and takes any queued answer. A QFileDialog is built only when no answer is queued.
 * The queued answer and the last-asked record are shared by all dialogs, and one queued answer
 * serves a single dialog. ask builds the one-file dialogs; openAfds and chooseFolder build their
 * own for several files and for a folder.
 */
#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A dialog of one file answers the first name; an empty list is a cancel.
std::optional<QStringList> nextAnswer;

// A function-local static built on first use; lastAsked hands out a reference to it, and each
// later dialog overwrites it.
FileDialogs::Asked& Last()
{
    static FileDialogs::Asked last;
    return last;
}

const QString kExcelFilter = QStringLiteral("Pastas de trabalho do Excel (*.xlsx *.xlsm *.xls)");
const QString kOdsFilter = QStringLiteral("Planilhas OpenDocument (*.ods)");
// Ends the filter list of every file-open dialog, so a file with another extension can still be
// chosen.
const QString kAllFilter = QStringLiteral("Todos os arquivos (*)");

// Qt's catalogue leaves a folder's kind in English ("Folder"); the dialog's list says
// it in Portuguese like the rest of the dialog. Files keep the system's description.
class FileKinds : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        // A root is also a directory, so it is tested first; otherwise drives would read as
        // "Pasta".
        if (info.isRoot())
            return QStringLiteral("Unidade");
        if (info.isDir())
            return QStringLiteral("Pasta");
        return QFileIconProvider::type(info);
    }
};

} // namespace

QString FileDialogs::ask(QWidget* parent, const QString& title, bool save, const QStringList& filters,
                         const QString& startFile, const QString& suffix)
{
    // A queued answer returns at once, and a queued cancel returns an empty QString.
    if (auto answer = takeAnswer({startFile, filters}))
        return *answer;
    // Declared before the dialog so it is destroyed after it, since the dialog holds only its
    // address.
    FileKinds kinds; // outlives the dialog
    QFileDialog dialog(parent, title);
    // The toolkit's own dialog: the same on every desktop, and it understands the
    // start name "*.xls*" as a pattern to list.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&kinds);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name not yet on disk; opening takes only an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (!startFile.isEmpty())
        dialog.selectFile(startFile);
    // A rejected dialog and one with nothing selected both read as a cancel, the same empty string
    // as a queued cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString FileDialogs::saveWorkbook(QWidget* parent, const QString& startFile)
{
    return ask(parent, QStringLiteral("Exportar cartão de ponto"), true,
               {QStringLiteral("Pasta de trabalho do Excel (*.xlsx)")}, startFile, QStringLiteral("xlsx"));
}

QString FileDialogs::savePdf(QWidget* parent, const QString& startFile)
{
    return ask(parent, QStringLiteral("Salvar espelho de ponto"), true, {QStringLiteral("Documento PDF (*.pdf)")},
               startFile, QStringLiteral("pdf"));
}

QString FileDialogs::openWorkbook(QWidget* parent)
{
    return ask(parent, QStringLiteral("Importar cartão de ponto"), false, {kExcelFilter, kOdsFilter, kAllFilter},
               QStringLiteral("*.xls*"));
}

QString FileDialogs::openAfd(QWidget* parent)
{
    return ask(parent, QStringLiteral("Importar AFD do relógio de ponto"), false,
               {QStringLiteral("Arquivos AFD (*.txt *.afd)"), kAllFilter}, QString());
}

QStringList FileDialogs::openAfds(QWidget* parent)
{
    const QStringList filters = {QStringLiteral("Arquivos AFD (*.txt *.afd)"), kAllFilter};
    if (auto answer = takeAnswers({QString(), filters}))
        return *answer;
    FileKinds kinds; // outlives the dialog
    QFileDialog dialog(parent, QStringLiteral("AFDs dos relógios da empresa"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&kinds);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString FileDialogs::openCertificate(QWidget* parent)
{
    return ask(parent, QStringLiteral("Certificado A1 para assinar o AEJ"), false,
               {QStringLiteral("Certificados A1 (*.pfx *.p12)"), kAllFilter}, QString());
}

QString FileDialogs::chooseFolder(QWidget* parent, const QString& startFolder)
{
    // The folder is recorded in the start-file slot, with no filters.
    if (auto answer = takeAnswer({startFolder, {}}))
        return *answer;
    FileKinds kinds; // outlives the dialog
    QFileDialog dialog(parent, QStringLiteral("Pasta do fechamento"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&kinds);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // An empty start folder falls back to the documents or home folder.
    dialog.setDirectory(startFolder.isEmpty() ? FileDialogs::startFolder() : startFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString FileDialogs::startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // DocumentsLocation may name a folder that does not exist; then home is used.
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void FileDialogs::setNextAnswer(const QString& fileName)
{
    // An empty name is queued as an empty list, which takeAnswer turns back into an empty string,
    // the cancel.
    nextAnswer = fileName.isEmpty() ? QStringList() : QStringList{fileName};
}

void FileDialogs::setNextAnswers(const QStringList& fileNames) { nextAnswer = fileNames; }

const FileDialogs::Asked& FileDialogs::lastAsked() { return Last(); }

std::optional<QString> FileDialogs::takeAnswer(const Asked& asked)
{
    const std::optional<QStringList> answers = takeAnswers(asked);
    if (!answers)
        return std::nullopt;
    // value(0) gives an empty string for an empty list and drops every name after the first, so a
    // queued list of two answers a one-file dialog with its first name.
    return answers->value(0);
}

std::optional<QStringList> FileDialogs::takeAnswers(const Asked& asked)
{
    // Recorded before the answer is taken, so a test can read the settings even of a dialog it
    // answered.
    Last() = asked;
    std::optional<QStringList> answers;
    // Swapping with an empty optional takes the queued answer and leaves none queued, so the next
    // dialog shows unless it is answered again.
    answers.swap(nextAnswer);
    return answers;
}
