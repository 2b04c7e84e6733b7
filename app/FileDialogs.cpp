#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace {

std::optional<QString> nextAnswer;

FileDialogs::Asked& Last()
{
    static FileDialogs::Asked last;
    return last;
}

const QString kExcelFilter = QStringLiteral("Pastas de trabalho do Excel (*.xlsx *.xlsm *.xls)");
const QString kOdsFilter = QStringLiteral("Planilhas OpenDocument (*.ods)");
const QString kAllFilter = QStringLiteral("Todos os arquivos (*)");

// Qt's catalogue leaves a folder's kind in English ("Folder"); the dialog's list says
// it in Portuguese like the rest of the dialog. Files keep the system's description.
class FileKinds : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Unidade");
        if (info.isDir())
            return QStringLiteral("Pasta");
        return QFileIconProvider::type(info);
    }
};

// `kinds` outlives the dialog.
QString Run(QFileDialog& dialog, FileKinds& kinds)
{
    // The toolkit's own dialog: the same on every desktop, and it understands the
    // start name "*.xls*" as a pattern to list.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&kinds);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString FileDialogs::saveWorkbook(QWidget* parent, const QString& startFile)
{
    const QStringList filters{QStringLiteral("Pasta de trabalho do Excel (*.xlsx)")};
    if (auto answer = takeAnswer({startFile, filters}))
        return *answer;
    FileKinds kinds;
    QFileDialog dialog(parent, QStringLiteral("Exportar cartão de ponto"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(startFile);
    return Run(dialog, kinds);
}

QString FileDialogs::savePdf(QWidget* parent, const QString& startFile)
{
    const QStringList filters{QStringLiteral("Documento PDF (*.pdf)")};
    if (auto answer = takeAnswer({startFile, filters}))
        return *answer;
    QFileDialog dialog(parent, QStringLiteral("Salvar espelho de ponto"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(startFile);
    return Run(dialog);
}

QString FileDialogs::openWorkbook(QWidget* parent)
{
    const QString startFile = QStringLiteral("*.xls*");
    const QStringList filters{kExcelFilter, kOdsFilter, kAllFilter};
    if (auto answer = takeAnswer({startFile, filters}))
        return *answer;
    FileKinds kinds;
    QFileDialog dialog(parent, QStringLiteral("Importar cartão de ponto"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.selectFile(startFile);
    return Run(dialog, kinds);
}

void FileDialogs::setNextAnswer(const QString& fileName) { nextAnswer = fileName; }

const FileDialogs::Asked& FileDialogs::lastAsked() { return Last(); }

std::optional<QString> FileDialogs::takeAnswer(const Asked& asked)
{
    Last() = asked;
    std::optional<QString> answer;
    answer.swap(nextAnswer);
    return answer;
}
