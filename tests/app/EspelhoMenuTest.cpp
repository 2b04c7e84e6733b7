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
        SpreadsheetOpener::setOpener([this](const QString& path) {
            opened << path;
            return opens;
        });
        // Day 1 recorded: 08:00 to 12:00 and 13:00 to 18:00 against a jornada of 8 hours.
        setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
        click(find<QPushButton>("BitBtn1"));
        click(find<QPushButton>("btnGravar"));
    }
    void TearDown() override
    {
        SpreadsheetOpener::setOpener({});
        PrintDialog::setNextAnswer({});
        WindowTest::TearDown();
    }

    std::vector<std::string> pageText(const QString& path) const { return PdfLines(path.toStdString()); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

    static constexpr const char* kDayOne = "1 08:00:00 12:00:00 13:00:00 18:00:00 09:00:00";

    QTemporaryDir dir;
    QStringList opened;
    bool opens = true;
};

TEST_F(EspelhoMenu, SavesThePdfAndOpensItInTheViewer)
{
    const WindowContents before = contents();
    const QString path = dir.filePath(QStringLiteral("novembro.pdf"));
    FileDialogs::setNextAnswer(path);
    find<QAction>("EspelhoPDF1")->trigger();

    EXPECT_TRUE(FileDialogs::lastAsked().startFile.endsWith(QStringLiteral("/Espelho de ponto.pdf")));
    EXPECT_EQ(FileDialogs::lastAsked().nameFilters, QStringList{QStringLiteral("Documento PDF (*.pdf)")});
    EXPECT_EQ(files(), QStringList{QStringLiteral("novembro.pdf")});
    EXPECT_TRUE(Mentions(pageText(path), kDayOne));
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
    EXPECT_EQ(FileDialogs::lastAsked().startFile, dir.filePath(QStringLiteral("Espelho de ponto.pdf")));
    EXPECT_TRUE(QFileInfo::exists(other));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Information);
    EXPECT_TRUE(MessageBox::shown()[0].text.contains(other));
}

TEST_F(EspelhoMenu, CancelledOrFailedSaveLeavesNothing)
{
    FileDialogs::setNextAnswer(QString());
    find<QAction>("EspelhoPDF1")->trigger();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(boxTexts().isEmpty());

    const QString path = dir.filePath(QStringLiteral("sem-pasta/espelho.pdf"));
    FileDialogs::setNextAnswer(path);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<QAction>("EspelhoPDF1")->trigger();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Error);
    EXPECT_EQ(MessageBox::shown()[0].text,
              QStringLiteral("Não foi possível gravar \"%1\": arquivo ou pasta inexistente.").arg(path));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(EspelhoMenu, PrintsThroughThePrintDialog)
{
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    QPageLayout offered;
    QString document;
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
    EXPECT_EQ(document, QStringLiteral("Espelho de ponto"));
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
