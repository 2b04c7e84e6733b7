#include "WindowFixture.h"

#include "AfdBuilder.h"
#include "AfdImportDialog.h"
#include "FileDialogs.h"
#include "SpreadsheetOpener.h"

#include "exchange/CardExport.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <functional>

using namespace quorrin::testing;

namespace {

constexpr std::string_view kAna = "12345678909";

// A card the operator typed half a month of is lost by an import or by closing only
// when the operator says so; a card with nothing new since it was last imported,
// saved or exported goes without a question.
class UnsavedCard : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        SpreadsheetOpener::setOpener([](const QString&) { return true; });
        // A workbook and an AFD to import, each with a card of its own.
        quorrin::MonthCard other;
        other.folha.worker = "Outro Trabalhador";
        quorrin::ExportCard(other, workbook.toStdString());
        AfdBuilder afd;
        afd.header(Layout::Portaria671, "Padaria")
            .worker(Layout::Portaria671, kAna, "Ana Lima")
            .marking(Layout::Portaria671, "2026-11-04 07:00", kAna)
            .marking(Layout::Portaria671, "2026-11-04 16:48", kAna)
            .trailer(Layout::Portaria671);
        std::ofstream(clock.toStdString(), std::ios::binary) << afd.text();
    }
    void TearDown() override
    {
        SpreadsheetOpener::setOpener({});
        WindowTest::TearDown();
    }

    void recordADay()
    {
        find<PlainEdit>("edtDia")->setText(QStringLiteral("05"));
        setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
        click(find<QPushButton>("BitBtn1"));
        click(find<QPushButton>("btnGravar"));
    }

    void importWorkbook()
    {
        FileDialogs::setNextAnswer(workbook);
        find<QAction>("Importardados2")->trigger();
    }

    void importAfd()
    {
        FileDialogs::setNextAnswer(clock);
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<AfdImportDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->importButton()->click();
            // "Não" to the question keeps the dialog open, its choices as they were.
            if (dialog->isVisible())
                dialog->reject();
        });
        find<QAction>("ImportarAFD1")->trigger();
    }

    QTemporaryDir dir;
    const QString workbook = dir.filePath(QStringLiteral("outro.xlsx"));
    const QString clock = dir.filePath(QStringLiteral("ponto.txt"));
};

const QString kReplace = QStringLiteral("O cartão tem alterações que não foram salvas. Substituir?");
const QString kClose = QStringLiteral("Sair sem salvar?");

TEST_F(UnsavedCard, ReplacingOrClosingAChangedCardAsksAndNoKeepsIt)
{
    struct Case {
        const char* name;
        std::function<void()> command;
        QString question;
    };
    const Case cases[] = {
        {"Importar Excel", [this] { importWorkbook(); }, kReplace},
        {"Importar AFD", [this] { importAfd(); }, kReplace},
        {"Sair", [this] { find<QAction>("Sair1")->trigger(); }, kClose},
        // The title bar's close and Alt+F4 close the window the same way.
        {"fechar a janela", [this] { form->close(); }, kClose},
    };
    recordADay();
    const WindowContents typed = contents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::No);
        c.command();
        EXPECT_EQ(boxTexts(), QStringList{c.question});
        EXPECT_EQ(MessageBox::shown().value(0).kind, MessageBox::Kind::Question);
        EXPECT_EQ(contents(), typed);
        EXPECT_TRUE(form->isVisible());
    }

    MessageBox::setNextAnswer(QMessageBox::Yes);
    importWorkbook();
    EXPECT_EQ(form->monthCard().folha.worker, "Outro Trabalhador");
    EXPECT_EQ(shownRow(5), QStringList(11, QStringLiteral("00:00:00")));
}

TEST_F(UnsavedCard, NothingNewSinceTheLastImportOrExportAsksNothing)
{
    struct Case {
        const char* name;
        std::function<void()> before; // what leaves the card as good as saved
    };
    const Case cases[] = {
        {"janela nova", [] {}},
        {"exportado",
         [this] {
             recordADay();
             FileDialogs::setNextAnswer(dir.filePath(QStringLiteral("salvo.xlsx")));
             click(find<QPushButton>("btnExcel"));
         }},
        {"importado do Excel", [this] { importWorkbook(); }},
        {"importado do AFD", [this] { importAfd(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form = std::make_unique<TForm1>();
        form->show();
        c.before();
        MessageBox::clearShown();
        importWorkbook();
        EXPECT_EQ(form->monthCard().folha.worker, "Outro Trabalhador");
        find<QAction>("Sair1")->trigger();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(MessageBox::shown().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    }
}

// Work is anything the card holds that the file does not: a field of the page "Folha"
// or a month total typed over counts as much as a recorded day.
TEST_F(UnsavedCard, AnyFieldOfTheCardTypedCountsAsWork)
{
    for (const char* field : {"edtEmpresa", "edtSalario", "HorasTotais"}) {
        SCOPED_TRACE(field);
        form = std::make_unique<TForm1>();
        form->show();
        find<PlainEdit>(field)->setText(QStringLiteral("12"));
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::No);
        find<QAction>("Sair1")->trigger();
        EXPECT_EQ(boxTexts(), QStringList{kClose});
        EXPECT_TRUE(form->isVisible());
    }
    // The day being typed is not the card: it is not saved in any file either.
    form = std::make_unique<TForm1>();
    form->show();
    setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "18:00:00");
    MessageBox::clearShown();
    find<QAction>("Sair1")->trigger();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

} // namespace
