#include "WindowFixture.h"

#include "CloseDialog.h"
#include "CarteiraDialog.h"
#include "FileDialogs.h"
#include "MotivoDialog.h"
#include "fechamento/BakeryMonth.h"
#include "fechamento/WorkshopMonth.h"
#include "TestCertificates.h"

#include "exchange/CardImport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>

using namespace quorrin::testing;

namespace {

class CloseMenu : public WindowTest {
protected:
    void SetUp() override
    {
        // The folder remembered between runs goes to this test's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
        QSettings().remove(QLatin1String(CloseDialog::kFolderSetting));
        QSettings().remove(QLatin1String(CloseDialog::kRegistrySetting));
        QSettings().remove(QLatin1String(CloseDialog::kCompaniesSetting));
        WindowTest::SetUp();
        bakery::Bakery().book().saveAs(registry.toStdString());
        std::ofstream(front.toStdString(), std::ios::binary) << bakery::FrontClock();
        std::ofstream(back.toStdString(), std::ios::binary) << bakery::BackClock();
    }

    // Opens "Fechar o mês…" and lets `answer` work the dialog; a dialog still open
    // afterwards is cancelled, so a failing test never hangs.
    void closeWith(const std::function<void(CloseDialog*)>& answer)
    {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CloseDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
            if (dialog->isVisible()) {
                dialog->reject();
                (void)QTest::qWaitFor([&] { return !dialog->running(); }, 20000);
                dialog->reject();
            }
        });
        find<QAction>("FecharMes1")->trigger();
    }

    // Names the registry, both clocks (through the file dialog) and June; then closes.
    void fillAndClose(CloseDialog* dialog)
    {
        dialog->registryEdit()->setText(registry);
        for (const QString& afd : {front, back}) {
            FileDialogs::setNextAnswer(afd);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("addAfdButton")), Qt::LeftButton);
        }
        dialog->monthEdit()->setText(QStringLiteral("06/2026"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog->running() || dialog->summaryTable()->rowCount() > 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->running(); }, 20000));
    }

    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList Row(const QTableWidget* table, int row)
    {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        return cells;
    }

    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("cadastro.xlsx"));
    const QString front = dir.filePath(QStringLiteral("frente.txt"));
    const QString back = dir.filePath(QStringLiteral("fundos.txt"));
    const QString folder = dir.filePath(QStringLiteral("junho"));
};

} // namespace

// The whole round: the close beside the window, its summary, Maria's card opened with
// Enter, her forgotten marking typed and saved with Ctrl+S, and the next close (the
// folder remembered) pricing her card as she left it.
TEST_F(CloseMenu, ClosesOpensACardSavesItAndClosesAgain)
{
    // Half a day of the card before, typed and not recorded.
    find<PlainEdit>("edtDia")->setText(QStringLiteral("15"));
    setDay("08:00:00", "07:00:00", "12:00:00", "00:00:00", "00:00:00");
    closeWith([&](CloseDialog* dialog) {
        EXPECT_TRUE(dialog->folderEdit()->text().isEmpty());
        dialog->folderEdit()->setText(folder);
        fillAndClose(dialog);
        EXPECT_EQ(dialog->progressBar()->value(), dialog->progressBar()->maximum());
        const QTableWidget* table = dialog->summaryTable();
        ASSERT_EQ(table->rowCount(), 3);
        EXPECT_EQ(Row(table, 0), (QStringList{"3", "Ana Lima", "0", "960,00"}));
        EXPECT_EQ(Row(table, 2), (QStringList{"1", "Maria da Silva", "1", "2.586,23"}));
        EXPECT_TRUE(table->item(2, 2)->font().bold()) << "her day to review stands out";
        EXPECT_FALSE(table->item(0, 2)->font().bold());
        EXPECT_TRUE(dialog->statusLabel()->text().startsWith(
            QStringLiteral("Mês fechado: 3 trabalhadores, 1 dia a revisar, ")))
            << dialog->statusLabel()->text().toStdString();
        EXPECT_TRUE(dialog->reviewList()->toPlainText().contains(QStringLiteral("não cadastrado")));

        dialog->summaryTable()->setFocus();
        dialog->summaryTable()->setCurrentCell(2, 1);
        QTest::keyClick(dialog->summaryTable(), Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    });
    const QString card = folder + QStringLiteral("/cartoes/1 Maria da Silva.xlsx");
    EXPECT_EQ(form->monthCard().folha.worker, "Maria da Silva");
    // Whose card, of which month, from which file; the day fields are hers to type.
    const QString title = QStringLiteral("Quorrin - Belvarin 2022 V3.00 — Maria da Silva — 06/2026 — 1 Maria da Silva.xlsx");
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(contents().entry, quorrin::DayEntry{});
    EXPECT_EQ(form->monthCard().folha.firstDay, 21);
    ASSERT_EQ(form->monthCard().reviewDays.size(), 1u);
    EXPECT_EQ(shownRow(21).mid(0, 4), (QStringList{"07:58:00", "12:00:00", "13:00:00", "17:50:00"}));

    // Her day to review, typed and recorded, then "Salvar cartão" with Ctrl+S.
    find<QLineEdit>("edtDia")->setText(QStringLiteral("10"));
    setDay("08:48:00", "07:58:00", "12:00:00", "13:00:00", "17:50:00");
    click(find<QPushButton>("BitBtn1")); // Calcula
    // The return she did not punch is included with its motivo.
    QTimer::singleShot(0, [] {
        auto* motivo = qobject_cast<MotivoDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(motivo, nullptr);
        motivo->motivoBox()->setEditText(QStringLiteral("esqueceu de marcar o retorno"));
        QTest::keyClick(motivo->motivoBox(), Qt::Key_Return);
        if (motivo->isVisible())
            motivo->reject();
    });
    click(find<QPushButton>("btnGravar"));
    EXPECT_TRUE(form->monthCard().reviewDays.empty());
    EXPECT_EQ(form->windowTitle(), title + QStringLiteral(" *")) << "a change not yet saved";
    EXPECT_EQ(find<QAction>("SalvarCartao1")->shortcut(), QKeySequence(QKeySequence::Save));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(focus() ? focus() : form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->windowTitle(), title);
    // Where it went, in the status line for a while; then the developer's line again.
    auto* status = find<QStatusBar>("StatusBar1");
    EXPECT_EQ(status->currentMessage(), QStringLiteral("Cartão gravado em \"%1\".").arg(card));
    status->clearMessage();
    EXPECT_TRUE(find<QLabel>("StatusBar1Panel")->isVisible());
    quorrin::MonthCard saved;
    ASSERT_FALSE(quorrin::ImportCard(card.toStdString(), saved).refused);
    EXPECT_EQ(saved.days.cell(10, quorrin::CardColumn::Entrada2), "13:00:00");
    EXPECT_TRUE(saved.reviewDays.empty());
    EXPECT_EQ(saved.folha, form->monthCard().folha) << "the page \"Folha\" goes back as it came";

    closeWith([&](CloseDialog* dialog) {
        EXPECT_EQ(dialog->folderEdit()->text(), folder) << "the folder is remembered";
        EXPECT_FALSE(dialog->redoBox()->isChecked());
        fillAndClose(dialog);
        const QTableWidget* table = dialog->summaryTable();
        ASSERT_EQ(table->rowCount(), 3);
        EXPECT_EQ(Row(table, 2), (QStringList{"1", "Maria da Silva", "0", "2.586,23"}));
        EXPECT_FALSE(table->item(2, 2)->font().bold());
        dialog->reject();
    });
    MessageBox::clearShown();
    EXPECT_TRUE(form->close()) << "the card was saved: nothing to ask";
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
}

// "Cancelar" while the close runs stops it and leaves the dialog open to say so; no
// espelho, resumo or events file is written, and the dialog then closes as usual.
TEST_F(CloseMenu, CancelStopsTheCloseAndKeepsTheDialog)
{
    closeWith([&](CloseDialog* dialog) {
        dialog->folderEdit()->setText(folder);
        dialog->registryEdit()->setText(registry);
        dialog->afdList()->addItem(front);
        dialog->monthEdit()->setText(QStringLiteral("06/2026"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        ASSERT_TRUE(dialog->running());
        EXPECT_FALSE(dialog->closeButton()->isEnabled()) << "one close at a time";
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->running(); }, 20000));
        EXPECT_EQ(dialog->statusLabel()->text(),
                  QStringLiteral("Fechamento cancelado: os arquivos já terminados ficam na pasta."));
        EXPECT_EQ(dialog->summaryTable()->rowCount(), 0);
        for (const char* file : {"espelhos.pdf", "resumo.xlsx", "eventos.txt"})
            EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(file))) << file;
        EXPECT_TRUE(dialog->closeButton()->isEnabled());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
}

// Without what it needs the close does not start and says what is missing.
TEST_F(CloseMenu, SaysWhatIsMissing)
{
    closeWith([&](CloseDialog* dialog) {
        dialog->monthEdit()->setText(QStringLiteral("13/2026"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->running());
        EXPECT_EQ(dialog->statusLabel()->text(),
                  QStringLiteral("Informe o cadastro da empresa, o AFD de ao menos um relógio, a competência, como "
                                 "06/2026, a pasta do fechamento."));
    });
}

// The certificate named in the dialog signs the close's AEJ; its password is typed in a
// hidden line, taken when the close starts and kept nowhere. A wrong one is found before
// the close starts and asked again: the signed close stays as it was.
TEST_F(CloseMenu, SignsTheAejWithTheCertificateNamedInTheDialog)
{
    workshop::Workshop().book().saveAs(registry.toStdString());
    std::ofstream(front.toStdString(), std::ios::binary) << workshop::PhoneClock();
    std::ofstream(back.toStdString(), std::ios::binary) << workshop::WallClock();
    const QString certificate = QString::fromStdString(quorrin::testing::TestCertificate("valido.pfx"));
    const QString aej = folder + QStringLiteral("/AEJ_11222333000181_20260601_20260630.txt");
    const QString password = QStringLiteral("s3nha do A1");

    closeWith([&](CloseDialog* dialog) {
        dialog->folderEdit()->setText(folder);
        EXPECT_EQ(dialog->passwordEdit()->echoMode(), QLineEdit::Password);
        FileDialogs::setNextAnswer(certificate);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("certificateButton")), Qt::LeftButton);
        EXPECT_EQ(dialog->certificateEdit()->text(), certificate);
        QTest::keyClicks(dialog->passwordEdit(), password);
        fillAndClose(dialog);
        EXPECT_TRUE(dialog->passwordEdit()->text().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(aej + QStringLiteral(".p7s")))
            << dialog->reviewList()->toPlainText().toStdString();

        // A wrong password is found before the close starts, and asked again: the
        // folder keeps the close signed before.
        const QByteArray signedBefore = ReadBytes(aej + QStringLiteral(".p7s"));
        dialog->summaryTable()->setRowCount(0);
        QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("outra senha"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->running());
        EXPECT_TRUE(dialog->statusLabel()->text().endsWith(QStringLiteral("Digite a senha de novo.")))
            << dialog->statusLabel()->text().toStdString();
        EXPECT_TRUE(dialog->passwordEdit()->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), dialog->passwordEdit());
        EXPECT_EQ(dialog->summaryTable()->rowCount(), 0) << "no close ran";
        EXPECT_EQ(ReadBytes(aej + QStringLiteral(".p7s")), signedBefore);

        // Closed again without the certificate, the earlier signature no longer signs
        // the AEJ written: it goes, and the summary says so first.
        dialog->certificateEdit()->clear();
        fillAndClose(dialog);
        EXPECT_TRUE(QFileInfo::exists(aej));
        EXPECT_FALSE(QFileInfo::exists(aej + QStringLiteral(".p7s")));
        EXPECT_TRUE(dialog->statusLabel()->text().startsWith(
            QStringLiteral("A assinatura anterior do AEJ (AEJ_11222333000181_20260601_20260630.txt.p7s) foi apagada")))
            << dialog->statusLabel()->text().toStdString();
    });
    QSettings settings;
    for (const QString& key : settings.allKeys())
        EXPECT_FALSE(settings.value(key).toString().contains(password)) << key.toStdString();
}

// Several clocks' files are chosen at once, each listed once.
TEST_F(CloseMenu, AddsSeveralClockFilesAtOnce)
{
    closeWith([&](CloseDialog* dialog) {
        auto* add = dialog->findChild<QPushButton*>(QStringLiteral("addAfdButton"));
        FileDialogs::setNextAnswers({front, back});
        QTest::mouseClick(add, Qt::LeftButton);
        FileDialogs::setNextAnswers({back});
        QTest::mouseClick(add, Qt::LeftButton);
        QStringList listed;
        for (int i = 0; i < dialog->afdList()->count(); ++i)
            listed << dialog->afdList()->item(i)->text();
        EXPECT_EQ(listed, (QStringList{front, back}));
    });
}

// A card with work not yet saved is asked about while the summary still stands: "Não"
// keeps the card and the summary to choose from; "Sim" opens the chosen one.
TEST_F(CloseMenu, AnUnsavedCardIsAskedAboutOverTheSummary)
{
    find<PlainEdit>("edtDia")->setText(QStringLiteral("05"));
    setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "17:00:00");
    click(find<QPushButton>("BitBtn1"));
    click(find<QPushButton>("btnGravar"));
    const quorrin::MonthCard typed = form->monthCard();
    closeWith([&](CloseDialog* dialog) {
        dialog->folderEdit()->setText(folder);
        fillAndClose(dialog);
        dialog->summaryTable()->setCurrentCell(0, 1);
        MessageBox::setNextAnswer(QMessageBox::No);
        QTest::keyClick(dialog->summaryTable(), Qt::Key_Return);
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("O cartão tem alterações que não foram salvas. Substituir?")});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->summaryTable()->rowCount(), 3);
        EXPECT_EQ(form->monthCard(), typed);

        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::keyClick(dialog->summaryTable(), Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    });
    EXPECT_EQ(form->monthCard().folha.worker, "Ana Lima");
}

// A folder closed for another month is refused in the dialog's words: its check box,
// not the command line's option.
TEST_F(CloseMenu, AnotherMonthsFolderIsRefusedInTheDialogsWords)
{
    closeWith([&](CloseDialog* dialog) {
        dialog->folderEdit()->setText(folder);
        fillAndClose(dialog);
        dialog->monthEdit()->setText(QStringLiteral("07/2026"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->running(); }, 20000));
        const QString refusal = dialog->reviewList()->toPlainText();
        EXPECT_TRUE(refusal.contains(
            QStringLiteral("use outra pasta ou marque \"Refazer os cartões que já estão na pasta\".")))
            << refusal.toStdString();
        EXPECT_FALSE(refusal.contains(QStringLiteral("--refazer")));
    });
}

// "Cancelar" in a folder closed before tells which documents are still the earlier
// close's: those the cancelled close did not reach.
TEST_F(CloseMenu, CancelSaysWhichDocumentsAreTheEarlierClose)
{
    closeWith([&](CloseDialog* dialog) {
        dialog->folderEdit()->setText(folder);
        fillAndClose(dialog);
        dialog->redoBox()->setChecked(true);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->running(); }, 20000));
        EXPECT_EQ(dialog->statusLabel()->text(),
                  QStringLiteral("Fechamento cancelado: os arquivos já terminados ficam na pasta.\nSão do fechamento "
                                 "anterior, de antes destes cartões: espelhos.pdf, resumo.xlsx, eventos.txt."));
    });
}

// "Fechar o mês…" starts from the company closed last, with its clocks' files, folder,
// certificate and competência, never its password; another registry chosen keeps what
// the dialog holds until it is one closed here before.
TEST_F(CloseMenu, StartsFromTheLastCompanyClosedWithItsChoices)
{
    const QString certificate = QString::fromStdString(quorrin::testing::TestCertificate("valido.pfx"));
    const QString password = QStringLiteral("s3nha do A1");
    closeWith([&](CloseDialog* dialog) {
        EXPECT_TRUE(dialog->registryEdit()->text().isEmpty());
        EXPECT_EQ(dialog->afdList()->count(), 0);
        dialog->folderEdit()->setText(folder);
        dialog->certificateEdit()->setText(certificate);
        QTest::keyClicks(dialog->passwordEdit(), password);
        fillAndClose(dialog);
        EXPECT_GT(dialog->summaryTable()->rowCount(), 0) << dialog->statusLabel()->text().toStdString();
    });

    const auto listed = [](const CloseDialog* dialog) {
        QStringList afds;
        for (int i = 0; i < dialog->afdList()->count(); ++i)
            afds << dialog->afdList()->item(i)->text();
        return afds;
    };
    closeWith([&](CloseDialog* dialog) {
        EXPECT_EQ(dialog->registryEdit()->text(), registry);
        EXPECT_EQ(listed(dialog), (QStringList{front, back}));
        EXPECT_EQ(dialog->monthEdit()->text(), QStringLiteral("06/2026"));
        EXPECT_EQ(dialog->folderEdit()->text(), folder);
        EXPECT_EQ(dialog->certificateEdit()->text(), certificate);
        EXPECT_TRUE(dialog->passwordEdit()->text().isEmpty());

        auto* choose = dialog->findChild<QPushButton*>(QStringLiteral("registryButton"));
        const QString other = dir.filePath(QStringLiteral("outra.xlsx"));
        FileDialogs::setNextAnswer(other);
        QTest::mouseClick(choose, Qt::LeftButton);
        EXPECT_EQ(dialog->registryEdit()->text(), other);
        EXPECT_EQ(listed(dialog), (QStringList{front, back}));

        dialog->afdList()->clear();
        dialog->folderEdit()->clear();
        FileDialogs::setNextAnswer(registry);
        QTest::mouseClick(choose, Qt::LeftButton);
        EXPECT_EQ(listed(dialog), (QStringList{front, back}));
        EXPECT_EQ(dialog->folderEdit()->text(), folder);
    });
    QSettings settings;
    for (const QString& key : settings.allKeys())
        EXPECT_FALSE(settings.value(key).toString().contains(password)) << key.toStdString();
}

// "Menu › Carteira…": the companies of a carteira with where their competência stands;
// Enter closes the selected one in the close's own dialog, which ends on its summary,
// and the list then says where it stands. The carteira is remembered.
TEST_F(CloseMenu, TheCarteiraListsItsCompaniesAndClosesTheSelectedOne)
{
    const QString carteira = dir.filePath(QStringLiteral("carteira"));
    ASSERT_TRUE(QDir().mkpath(carteira + QStringLiteral("/padaria/relogios")));
    ASSERT_TRUE(QDir().mkpath(carteira + QStringLiteral("/vazia")));
    ASSERT_TRUE(QFile::copy(registry, carteira + QStringLiteral("/padaria/cadastro.xlsx")));
    ASSERT_TRUE(QFile::copy(front, carteira + QStringLiteral("/padaria/relogios/frente.txt")));
    ASSERT_TRUE(QFile::copy(back, carteira + QStringLiteral("/padaria/relogios/fundos.txt")));
    QSettings().remove(QLatin1String(CarteiraDialog::kFolderSetting));

    int summaryRows = -1;
    QTimer::singleShot(0, [&] {
        auto* view = qobject_cast<CarteiraDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(view, nullptr);
        view->folderEdit()->setText(carteira);
        view->monthEdit()->setText(QStringLiteral("06/2026"));
        QTest::mouseClick(view->refreshButton(), Qt::LeftButton);
        QTableWidget* table = view->companyTable();
        ASSERT_EQ(table->rowCount(), 2) << view->statusLabel()->text().toStdString();
        EXPECT_EQ(Row(table, 0), (QStringList{"padaria", "Padaria Estrela Ltda", "11.222.333/0001-81", "3",
                                             "sem fechamento", "", ""}));
        EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("recusado"));
        EXPECT_TRUE(table->item(1, 4)->toolTip().contains(QStringLiteral("cadastro.xlsx")))
            << table->item(1, 4)->toolTip().toStdString();

        QTimer::singleShot(0, [&] {
            auto* close = qobject_cast<CloseDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(close, nullptr);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return close->summaryTable()->rowCount() > 0 && !close->running(); }, 20000));
            EXPECT_EQ(close->monthEdit()->text(), QStringLiteral("06/2026"));
            summaryRows = close->summaryTable()->rowCount();
            close->reject();
        });
        table->setCurrentCell(0, 0);
        QTest::keyClick(table, Qt::Key_Return);
        EXPECT_EQ(summaryRows, 3);
        EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("a revisar"));
        EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("1"));
        EXPECT_FALSE(table->item(0, 6)->text().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(carteira + QStringLiteral("/padaria/fechamentos/2026-06/resumo.xlsx")));
        view->reject();
    });
    find<QAction>("Carteira1")->trigger();
    EXPECT_EQ(QSettings().value(QLatin1String(CarteiraDialog::kFolderSetting)).toString(), carteira);
}
