#include "FileDialogs.h"

#include <QFileDialog>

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

QString Run(QFileDialog& dialog)
{
    // The toolkit's own dialog: the same on every desktop, and it understands the
    // start name "*.xls*" as a pattern to list.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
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
    QFileDialog dialog(parent, QStringLiteral("Exportar cartão de ponto"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(startFile);
    return Run(dialog);
}

QString FileDialogs::openWorkbook(QWidget* parent)
{
    const QString startFile = QStringLiteral("*.xls*");
    const QStringList filters{kExcelFilter, kOdsFilter, kAllFilter};
    if (auto answer = takeAnswer({startFile, filters}))
        return *answer;
    QFileDialog dialog(parent, QStringLiteral("Importar cartão de ponto"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.selectFile(startFile);
    return Run(dialog);
}

QString FileDialogs::openAfd(QWidget* parent)
{
    const QStringList filters{QStringLiteral("Arquivos AFD (*.txt *.afd)"), kAllFilter};
    if (auto answer = takeAnswer({QString(), filters}))
        return *answer;
    QFileDialog dialog(parent, QStringLiteral("Importar AFD do relógio de ponto"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    return Run(dialog);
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
