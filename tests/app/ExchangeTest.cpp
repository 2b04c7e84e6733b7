/*
 * Tests exporting the card to a spreadsheet and importing it back. The file dialog's answers are
 * set in advance, the viewer is a stub that records each path, and message boxes are recorded.
 * Exports are written to a temporary folder. Imports read either prepared workbooks from the
 * fixtures folder or a file that an earlier export in the same test wrote. The tests check the
 * offered names and folders, that failures and cancellations leave the window as it was, that a
 * round trip restores a zeroed day, and that Qt's own save dialog shows Portuguese text.
 */
#include "WindowFixture.h"

#include "FileDialogs.h"
#include "SpreadsheetOpener.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The folder of prepared workbooks is given to the build through `QUORRIN_FIXTURES`.
const QString kFixtures = QStringLiteral(QUORRIN_FIXTURES);

// Unlike the espelho fixture, each test starts on a blank card. Tests that need a day call
// `recordADay`.
class Exchange : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // `opened` collects each path handed to the viewer, and `opens` is what the stub reports
        // back.
        SpreadsheetOpener::setOpener([this](const QString& path) {
            opened << path;
            return opens;
        });
    }
    void TearDown() override
    {
        SpreadsheetOpener::setOpener({});
        WindowTest::TearDown();
    }

    // The day runs 4 h plus 5 h, which gives the 09:00:00 of `HorasTotais` checked after the round
    // trip.
    void recordADay()
    {
        setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
        click(find<QPushButton>("BitBtn1"));
        click(find<QPushButton>("btnGravar"));
    }

    QTemporaryDir dir;
    QStringList opened;
    bool opens = true;
};

TEST_F(Exchange, ExportWritesTheCardAndOpensIt)
{
    recordADay();
    const WindowContents before = contents();
    const QString path = dir.filePath(QStringLiteral("novembro.xlsx"));

    FileDialogs::setNextAnswer(path);
    click(find<QPushButton>("btnExcel"));
    // With no worker or month filled in, the offered name is just "Cartão de Ponto".
    EXPECT_TRUE(FileDialogs::lastAsked().startFile.endsWith(QStringLiteral("/Cartão de Ponto.xlsx")));
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(boxTexts().isEmpty());
    // The export leaves everything shown in the window unchanged.
    EXPECT_EQ(contents(), before);

    // The menu's "Exportar Excel" runs the same export, offered where the last one went
    // under the name of the worker and the month the page "Folha" now has: the next
    // worker's card is not offered the file of the one before.
    find<PlainEdit>("edtTrabalhador")->setText(QStringLiteral("MARIA DA SILVA"));
    find<PlainEdit>("edtCompetencia")->setText(QStringLiteral("06/2026"));
    opens = false;
    MessageBox::setNextAnswer(QMessageBox::Ok);
    FileDialogs::setNextAnswer(dir.filePath(QStringLiteral("outro.xlsx")));
    find<QAction>("ExportarExcal1")->trigger();
    // The default now carries the worker and the month, with the slash turned into a dash, and is
    // placed in the folder of the last export.
    EXPECT_EQ(FileDialogs::lastAsked().startFile,
              dir.filePath(QStringLiteral("Cartão de Ponto - MARIA DA SILVA - 06-2026.xlsx")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("outro.xlsx"))));
    // Because the stub viewer refused, one Information box tells where the file was saved.
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Information);
    EXPECT_TRUE(MessageBox::shown()[0].text.contains(dir.filePath(QStringLiteral("outro.xlsx"))));
}

TEST_F(Exchange, CancelledExportDoesNothing)
{
    FileDialogs::setNextAnswer(QString());
    click(find<QPushButton>("btnExcel"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(Exchange, ExportThatCannotWriteShowsTheErrorBox)
{
    // The missing subfolder makes the write fail.
    FileDialogs::setNextAnswer(dir.filePath(QStringLiteral("sem-pasta/cartao.xlsx")));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    click(find<QPushButton>("btnExcel"));
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Error);
    // Only the start of the error text is checked, so the reason that follows it may vary.
    EXPECT_TRUE(MessageBox::shown()[0].text.startsWith(QStringLiteral("Não foi possível gravar")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Exchange, ImportFillsTheCardAndTheMonthTotals)
{
    FileDialogs::setNextAnswer(kFixtures + QStringLiteral("/cartao-novembro-openpyxl.xlsx"));
    find<QAction>("Importardados2")->trigger();

    // The import dialog starts from a wildcard pattern instead of a path and offers three filters.
    EXPECT_EQ(FileDialogs::lastAsked().startFile, QStringLiteral("*.xls*"));
    EXPECT_EQ(FileDialogs::lastAsked().nameFilters.size(), 3);
    EXPECT_TRUE(boxTexts().isEmpty());
    // Column 0 of row 2 shows the day number.
    EXPECT_EQ(shownCell(find<CardGrid>("StringGrid1"), 0, 2), QStringLiteral("2"));
    EXPECT_EQ(shownRow(2),
              (QStringList{"22:20:00", "02:00:00", "03:00:00", "05:03:04", "05:43:04", "06:28:35", "00:03:04",
                           "06:31:39", "00:00:00", "00:00:00", "00:48:21"}));
    // The month totals are worked out from the imported days.
    EXPECT_EQ(find<PlainEdit>("HorasTotais")->text(), QStringLiteral("185:56:11"));
    EXPECT_EQ(find<PlainEdit>("HExtra")->text(), QStringLiteral("25:16:31"));
    EXPECT_EQ(find<PlainEdit>("Falta")->text(), QStringLiteral("19:44:20"));
}

TEST_F(Exchange, RefusedOrUnreadableFilesLeaveTheCard)
{
    recordADay();
    const WindowContents before = contents();

    // Cell D10 of this workbook holds text where a time belongs. The box names the cell and its
    // contents, and it is an Information box, not an Error.
    FileDialogs::setNextAnswer(kFixtures + QStringLiteral("/invalido-texto-d10.xlsx"));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<QAction>("Importardados2")->trigger();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Kind::Information);
    EXPECT_EQ(MessageBox::shown()[0].text,
              QStringLiteral("ERRO ao importar arquivo EXCEL. Leiaute inválido!\nCélula D10: \"abc\""));
    EXPECT_EQ(contents(), before);

    FileDialogs::setNextAnswer(dir.filePath(QStringLiteral("nao-existe.xlsx")));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<QAction>("Importardados2")->trigger();
    // `shown()` keeps every box recorded in the test, so the second failure is at index 1.
    ASSERT_EQ(MessageBox::shown().size(), 2);
    EXPECT_EQ(MessageBox::shown()[1].kind, MessageBox::Kind::Error);
    EXPECT_TRUE(MessageBox::shown()[1].text.contains(QStringLiteral("nao-existe.xlsx")));
    EXPECT_EQ(contents(), before);

    // Cancelling the dialog is no error.
    FileDialogs::setNextAnswer(QString());
    find<QAction>("Importardados2")->trigger();
    // The count is still 2, so cancelling added no box.
    EXPECT_EQ(MessageBox::shown().size(), 2);
    EXPECT_EQ(contents(), before);
}

TEST_F(Exchange, ExportedCardImportsBackTheSame)
{
    recordADay();
    const QString path = dir.filePath(QStringLiteral("ida-e-volta.xlsx"));
    FileDialogs::setNextAnswer(path);
    click(find<QPushButton>("btnExcel"));
    // The row is captured right after export, as it was written to the file.
    const QStringList row = shownRow(1);

    find<QAction>("ZerarDIA1")->trigger();
    // Zeroing must change the row. Otherwise the equality after import would prove nothing.
    ASSERT_NE(shownRow(1), row);
    FileDialogs::setNextAnswer(path);
    MessageBox::setNextAnswer(QMessageBox::Yes); // the day zeroed since is let go
    find<QAction>("Importardados2")->trigger();
    EXPECT_EQ(shownRow(1), row);
    EXPECT_EQ(find<PlainEdit>("HorasTotais")->text(), QStringLiteral("09:00:00"));
}

// Qt's own file dialog speaks Portuguese whatever the system's language: its labels,
// its buttons, the kinds in its list and the question before a file is replaced.
TEST_F(Exchange, FileDialogAndItsReplaceQuestionSpeakPortuguese)
{
    const QString existing = dir.filePath(QStringLiteral("cartao.xlsx"));
    // An empty file already exists so that Save raises the replace question. The folder "pasta"
    // gives the list a folder entry to read its kind from.
    QFile(existing).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir(QStringLiteral("pasta"));
    struct Seen {
        QStringList dialog;
        QString question;
        QStringList answers;
    } seen;

    // `saveWorkbook` blocks in the dialog's own event loop. A zero-time timer runs inside that
    // loop, while the dialog is the active modal widget.
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        seen.dialog << dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text()
                    << dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text()
                    << buttons->button(QDialogButtonBox::Save)->text()
                    << buttons->button(QDialogButtonBox::Cancel)->text();
        auto* files = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        // The folder's row is looked up by its path. Column 2 of the model holds the kind, and its
        // header is "Tipo".
        const QModelIndex folder = files->index(QDir(dialog->directory()).filePath(QStringLiteral("pasta")));
        seen.dialog << files->headerData(2, Qt::Horizontal).toString()
                    << files->index(folder.row(), 2, folder.parent()).data().toString();
        // Saving over the existing file asks first; the operator says no.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen.question = box->text();
            for (QAbstractButton* button : box->buttons())
                seen.answers << button->text();
            // The button texts are sorted so that the platform's button order does not matter.
            seen.answers.sort();
            box->button(QMessageBox::No)->click();
        });
        buttons->button(QDialogButtonBox::Save)->click();
        // After "Não" the dialog stays open. Rejecting it makes `saveWorkbook` return an empty
        // path.
        dialog->reject();
    });
    EXPECT_EQ(FileDialogs::saveWorkbook(form.get(), existing), QString());

    EXPECT_EQ(seen.dialog, (QStringList{"Procurar em:", "&Nome do arquivo:", "&Salvar", "Cancelar", "Tipo", "Pasta"}));
    EXPECT_EQ(seen.question.toStdString(), "cartao.xlsx já existe.\nDeseja substituí-la?");
    EXPECT_EQ(seen.answers, (QStringList{"&Não", "&Sim"}));
}

} // namespace
