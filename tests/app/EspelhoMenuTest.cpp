/*
 * Tests the menu actions that write the espelho as a PDF and print it. Every test starts from a
 * page with its company, worker and month filled in and one recorded day. The file dialog, print
 * dialog and message box answers are set before each action. The viewer is a stub that records
 * each path it is handed. Checks cover the name and folder offered for the file, the text on the
 * written page, the question asked when identification is missing, and that a cancelled or failed
 * step leaves no file and opens nothing.
 */
#include "WindowFixture.h"

#include "FileDialogs.h"
#include "PdfReader.h"
#include "PrintDialog.h"
#include "SpreadsheetOpener.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using quorrin::testing::Mentions;
using quorrin::testing::PdfLines;

class EspelhoMenu : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The stub adds each path to `opened` and returns `opens`. Setting `opens` to false before
        // an action makes it behave as a machine without a viewer.
        SpreadsheetOpener::setOpener([this](const QString& path) {
            opened << path;
            return opens;
        });
        // The page names whose month it is; day 1 recorded: 08:00 to 12:00 and 13:00
        // to 18:00 against a jornada of 8 hours.
        identify("Padaria", "Ana Lima", "11/2026");
        setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
        // The times are set first, then these two clicks. Together they record the day that
        // `kDayOne` is expected to show.
        click(find<QPushButton>("BitBtn1"));
        click(find<QPushButton>("btnGravar"));
    }
    void TearDown() override
    {
        // Both setters are static, so they are cleared here. Otherwise one test's stubs would
        // answer the next test's dialogs.
        SpreadsheetOpener::setOpener({});
        PrintDialog::setNextAnswer({});
        WindowTest::TearDown();
    }

    // Fields are set directly with `setText`. An empty argument leaves that field blank, which is
    // how the question test strips the company and month.
    void identify(const char* empresa, const char* trabalhador, const char* competencia)
    {
        find<PlainEdit>("edtEmpresa")->setText(QString::fromUtf8(empresa));
        find<PlainEdit>("edtTrabalhador")->setText(QString::fromUtf8(trabalhador));
        find<PlainEdit>("edtCompetencia")->setText(QString::fromUtf8(competencia));
    }

    std::vector<std::string> pageText(const QString& path) const { return PdfLines(path.toStdString()); }
    // Hidden files are listed too, so a temporary file left beside the saved one would show up as
    // an extra entry.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

    // The day's PDF line holds the five times from `setDay` and then 09:00:00, which is 4 h from
    // 08:00 to 12:00 plus 5 h from 13:00 to 18:00.
    static constexpr const char* kDayOne = "01/11/2026 dom 08:00:00 12:00:00 13:00:00 18:00:00 09:00:00";

    QTemporaryDir dir;
    QStringList opened;
    bool opens = true;
};

TEST_F(EspelhoMenu, SavesThePdfAndOpensItInTheViewer)
{
    // The window is captured before saving, so the later comparison proves that writing the PDF
    // changes nothing on screen.
    const WindowContents before = contents();
    const QString path = dir.filePath(QStringLiteral("novembro.pdf"));
    FileDialogs::setNextAnswer(path);
    find<QAction>("EspelhoPDF1")->trigger();

    // The offered name is the competência with its slash turned into a dash, followed by the
    // worker's name.
    EXPECT_TRUE(FileDialogs::lastAsked().startFile.endsWith(QStringLiteral("/Espelho de ponto 11-2026 Ana Lima.pdf")));
    EXPECT_EQ(FileDialogs::lastAsked().nameFilters, QStringList{QStringLiteral("Documento PDF (*.pdf)")});
    // Exactly one file ends up in the folder: the one chosen, with nothing left beside it.
    EXPECT_EQ(files(), QStringList{QStringLiteral("novembro.pdf")});
    EXPECT_TRUE(Mentions(pageText(path), kDayOne));
    // The viewer receives the chosen path, not the offered default name.
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(contents(), before);

    // The next one is offered in the same folder; without a viewer the operator is told
    // where the file went.
    opens = false;
    MessageBox::setNextAnswer(QMessageBox::Ok);
    const QString other = dir.filePath(QStringLiteral("outro.pdf"));
    FileDialogs::setNextAnswer(other);
    find<QAction>("EspelhoPDF1")->trigger();
    // The next save is offered in the folder of the previous one, again under the default name
    // rather than the name chosen last time.
    EXPECT_EQ(FileDialogs::lastAsked().startFile,
              dir.filePath(QStringLiteral("Espelho de ponto 11-2026 Ana Lima.pdf")));
    EXPECT_TRUE(QFileInfo::exists(other));
    // Because the stub viewer refused, exactly one Information box appears, and it names where the
    // file went.
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Information);
    EXPECT_TRUE(MessageBox::shown()[0].text.contains(other));
}

TEST_F(EspelhoMenu, CancelledOrFailedSaveLeavesNothing)
{
    // An empty answer stands for the dialog being cancelled. No file is written and no box is
    // shown.
    FileDialogs::setNextAnswer(QString());
    find<QAction>("EspelhoPDF1")->trigger();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(boxTexts().isEmpty());

    // The subfolder does not exist, so the write has to fail.
    const QString path = dir.filePath(QStringLiteral("sem-pasta/espelho.pdf"));
    FileDialogs::setNextAnswer(path);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<QAction>("EspelhoPDF1")->trigger();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Error);
    EXPECT_EQ(MessageBox::shown()[0].text,
              QStringLiteral("Não foi possível gravar \"%1\": arquivo ou pasta inexistente.").arg(path));
    // After the failure the folder is still empty, so neither a partial file nor the subfolder was
    // created.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

// A page without the company, the worker or the month is asked about before it is
// written or printed; "Não", the default, writes and prints nothing.
TEST_F(EspelhoMenu, AsksBeforeAPageWithoutItsIdentification)
{
    // Only the company and the month are blanked. The question names exactly those two fields,
    // joined with "e".
    identify("", "Ana Lima", "");
    const QString path = dir.filePath(QStringLiteral("espelho.pdf"));
    bool printed = false;
    // The print stub records that it was reached. `printed` staying false proves that "Não" stops
    // before the print dialog opens.
    PrintDialog::setNextAnswer([&](QPrinter&) { return printed = true, false; });
    for (const char* action : {"EspelhoPDF1", "ImprimirEspelho1"}) {
        SCOPED_TRACE(action);
        // The recorded boxes are cleared on each pass, so each action must raise exactly one
        // question of its own.
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::No);
        FileDialogs::setNextAnswer(path);
        find<QAction>(action)->trigger();
        ASSERT_EQ(MessageBox::shown().size(), 1);
        EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Question);
    }
    // Only the last action's question remains after the loop, and it uses the verb "imprimir".
    EXPECT_EQ(boxTexts(),
              QStringList{QStringLiteral("O espelho ficará sem Empresa e Competência: imprimir assim mesmo?")});
    EXPECT_TRUE(files().isEmpty());
    EXPECT_FALSE(printed);

    MessageBox::clearShown();
    // Answering "Sim" to the save question writes the page anyway. The question there uses the
    // verb "gravar".
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialogs::setNextAnswer(path);
    find<QAction>("EspelhoPDF1")->trigger();
    EXPECT_EQ(boxTexts(),
              QStringList{QStringLiteral("O espelho ficará sem Empresa e Competência: gravar assim mesmo?")});
    EXPECT_TRUE(Mentions(pageText(path), "Ana Lima"));
}

TEST_F(EspelhoMenu, PrintsThroughThePrintDialog)
{
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    QPageLayout offered;
    QString document;
    // The stub captures the layout and document name the window prepared. It then sends the output
    // to a PDF file so the printed page can be read back.
    PrintDialog::setNextAnswer([&](QPrinter& printer) {
        offered = printer.pageLayout();
        document = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    find<QAction>("ImprimirEspelho1")->trigger();

    EXPECT_EQ(offered.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(offered.orientation(), QPageLayout::Portrait);
    // The document name is the PDF's default file name without its extension.
    EXPECT_EQ(document, QStringLiteral("Espelho de ponto 11-2026 Ana Lima"));
    EXPECT_TRUE(Mentions(pageText(path), kDayOne));
    EXPECT_TRUE(boxTexts().isEmpty());

    // Cancelled, nothing is printed.
    QFile::remove(path);
    PrintDialog::setNextAnswer([](QPrinter&) { return false; });
    find<QAction>("ImprimirEspelho1")->trigger();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(boxTexts().isEmpty());
}

} // namespace
