/*
 * Drives the main window's AFD import end to end on top of the WindowTest fixture: each test
 * writes a clock file into a temporary folder, points the stubbed file dialog at it, triggers the
 * import action, and lets a zero-delay timer work the modal dialog once its event loop runs. Most
 * tests share the November file from NovemberFile, whose markings, one line with a failing CRC and
 * one worker without a record produce the counts, review days and totals that are then checked in
 * the card grid, the page "Folha", the preview table, the review list and the printed espelho.
 * Message boxes are answered beforehand through MessageBox::setNextAnswer, so the blocking call
 * that shows them returns. Two tests work without the window, building an AfdImportDialog directly
 * or calling ReviewDaysDialog::dateText, to reach the preview's timer and the date text.
 */
#include "WindowFixture.h"

#include "AfdBuilder.h"
#include "AfdImportDialog.h"
#include "AfdPreviewTable.h"
#include "FileDialogs.h"
#include "MotivoDialog.h"
#include "PdfReader.h"
#include "ReviewDaysDialog.h"
#include "SpreadsheetOpener.h"

#include "afd/AfdReader.h"

#include <QAction>
#include <QCheckBox>
#include <QHelpEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <fstream>
#include <tuple>

using namespace quorrin::testing;

namespace {

// Written with the Portaria 671 worker layout, this identifier is listed as a CPF, formatted
// 123.456.789-09, and is the combo's second item.
constexpr std::string_view kAna = "12345678909";
// Written with the Portaria 1510 worker layout, this identifier is listed as a PIS and comes first
// in the combo.
constexpr std::string_view kBento = "01234567890";
// Has one marking on the 4th and no worker record, so the combo lists it third and an import of it
// leaves the worker's name empty.
constexpr std::string_view kCaio = "98765432100"; // the file does not name him

// Each builder call adds one line, so the header, two workers and five markings make the raw line
// below the file's ninth, the "linha 9" the preview reports; kAna's three markings on the 3rd
// leave that day odd and for review, her two on the 4th a full day.
std::string NovemberFile()
{
    AfdBuilder afd;
    afd.header(Layout::Portaria671, "Padaria P\xE3o Quente Ltda")
        .worker(Layout::Portaria671, kAna, "Ana Lima")
        .worker(Layout::Portaria1510, kBento, "Bento")
        .marking(Layout::Portaria671, "2026-11-03 07:58", kAna)
        .marking(Layout::Portaria1510, "2026-11-03 08:00", kBento)
        .marking(Layout::Portaria671, "2026-11-03 12:00", kAna)
        .marking(Layout::Portaria1510, "2026-11-03 17:00", kBento)
        .marking(Layout::Portaria671, "2026-11-03 13:01", kAna)
        .line("00000000932026-11-03T17:49:00-0300 12345678909FFFF")
        .marking(Layout::Portaria671, "2026-11-04 07:00", kAna)
        .marking(Layout::Portaria671, "2026-11-04 16:48", kAna)
        .marking(Layout::Portaria671, "2026-11-04 08:00", kCaio)
        .trailer(Layout::Portaria671);
    // The whole file as text; SetUp writes it to disk.
    return afd.text();
}

// Sends the key to whatever widget has the focus, so the keyboard tests follow focus from field to
// field; ASSERT_NE returns only from Key, and the failure is still recorded.
void Key(int key)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "the focus left the dialog";
    // Callers pass plain ints; QTest wants a Qt::Key.
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

// Latin-1 is enough for the digits and plain ASCII words typed here; unlike Key, this does not
// check that a widget has the focus.
void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text)); }

// Gives every test the main window (through WindowTest), a temporary folder and a clock file in
// it.
class AfdImport : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Every test starts from the November file; tests that need other contents overwrite this
        // path or write another.
        writeFile(file, NovemberFile());
    }

    void writeFile(const QString& path, const std::string& bytes)
    {
        // Binary mode writes "\r\n" and null bytes unchanged; the temporary stream is closed at
        // the end of the statement, so the file is complete before the import opens it.
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    }

    // Opens "Importar AFD…" on `path` and lets `answer` work the dialog; a dialog
    // still open afterwards is cancelled, so a failing test never hangs.
    void importWith(const QString& path, const std::function<void(AfdImportDialog*)>& answer)
    {
        // The stubbed file dialog hands this path to the next open request the import makes.
        FileDialogs::setNextAnswer(path);
        // A zero-delay timer fires only once an event loop runs, here the modal dialog's own exec
        // started by trigger() below; the [&] capture holds because importWith does not return
        // before trigger() does.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<AfdImportDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Key clicks go to the focus widget, which belongs to the active window, so the dialog
            // must be active before `answer` types.
            dialog->activateWindow(); // as the window system does for a dialog it shows
            // Waits at most 200 × 10 ms, about 2 s, for the activation.
            for (int wait = 0; wait < 200 && QApplication::activeWindow() != dialog; ++wait)
                QTest::qWait(10);
            ASSERT_EQ(QApplication::activeWindow(), dialog);
            answer(dialog);
            // Rejecting ends the dialog's exec, which lets trigger() return.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Blocks until the dialog closes; the timer above does all the work in between.
        find<QAction>("ImportarAFD1")->trigger();
    }

    // Declared before `file`, so it is constructed first; file's initializer calls dir.filePath.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ponto.txt"));
};

} // namespace

TEST_F(AfdImport, FillsTheMonthWithTheKeyboardAlone)
{
    // The combo opens on its first item, the PIS worker.
    importWith(file, [](AfdImportDialog* dialog) {
        EXPECT_EQ(focus(), dialog->workerBox());
        Key(Qt::Key_Down); // from Bento (PIS) to Ana (CPF)
        // Five markings: three on the 3rd and two on the 4th; the line whose CRC fails is not
        // counted.
        EXPECT_EQ(dialog->workerBox()->currentText(), QStringLiteral("123.456.789-09  Ana Lima  (5 marcações)"));
        Key(Qt::Key_Return);
        EXPECT_EQ(focus(), dialog->monthBox());
        EXPECT_EQ(dialog->monthBox()->currentText(), QStringLiteral("11/2026"));
        Key(Qt::Key_Return);
        // The masked time field fills from these digits as 08:00:00, the value then seen in the
        // DSR row and in the 5th's absence.
        Type("080000"); // the weekday jornada
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        Type("4"); // a local holiday on Wednesday the 4th
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        // Space toggles the check box that has the focus.
        Key(Qt::Key_Space); // Sundays and holidays as DSR
        EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("restDayAsDsr"))->isChecked());
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        EXPECT_EQ(focus(), dialog->importButton());
        // Return on the import button accepts the dialog, which ends importWith.
        Key(Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    });

    // No message box came up during the import.
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    // A rest day counted as DSR carries the typed jornada, 08:00:00, in columns 6 and 7 and zero
    // elsewhere.
    const QStringList dsr = {"00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00", "00:00:00",
                             "08:00:00", "08:00:00", "00:00:00", "00:00:00", "00:00:00"};
    EXPECT_EQ(shownRow(1), dsr) << "Sunday";
    // Three markings can't be paired, so the 3rd is left blank for the operator.
    EXPECT_EQ(shownRow(3), QStringList(11, QString())) << "three markings: for review";
    // 07:00 to 16:48 is 9 h 48 min; as the 4th was typed as a holiday, total and 100 % columns
    // both get the whole of it.
    EXPECT_EQ(shownRow(4),
              (QStringList{"07:00:00", "16:48:00", "00:00:00", "00:00:00", "09:48:00", "00:00:00", "09:48:00",
                           "09:48:00", "00:00:00", "09:48:00", "00:00:00"}))
        << "worked on the local holiday: all at 100 %";
    // No markings on the 5th, so its absence equals the typed jornada, 08:00:00.
    EXPECT_EQ(shownRow(5).last(), QStringLiteral("08:00:00")) << "absent on Thursday";
    // The 4th is the month's only day at 100 %, so the month's total equals it.
    EXPECT_EQ(form->monthCard().totals.overtime100, "09:48:00");
    EXPECT_EQ(find<PlainEdit>("HExtra")->text(), QStringLiteral("09:48:00"));

    const quorrin::FolhaFields& folha = form->monthCard().folha;
    EXPECT_EQ(folha.worker, "Ana Lima");
    EXPECT_EQ(folha.workerId, "123.456.789-09");
    EXPECT_EQ(folha.competencia, "11/2026");
    // The header was written with the Latin-1 byte \xE3; the page receives it as UTF-8 "ã".
    EXPECT_EQ(folha.company, "Padaria Pão Quente Ltda");
    // The holiday typed in the dialog reaches the page.
    EXPECT_EQ(folha.holidays, "4");
}

TEST_F(AfdImport, TheWindowKnowsWhoseCardItIs)
{
    // Picks a combo item by index and clicks Importar, without the keyboard.
    auto importWorker = [&](int index) {
        importWith(file, [index](AfdImportDialog* dialog) {
            dialog->workerBox()->setCurrentIndex(index);
            dialog->importButton()->click();
        });
    };
    // Index 1 is kAna, the worker the file names.
    importWorker(1);
    EXPECT_EQ(form->monthCard().folha.worker, "Ana Lima");
    EXPECT_EQ(form->monthCard().folha.cnpj, "12.345.678/0001-95") << "the clock's header names the employer";
    // A worker the file does not name takes no other worker's name.
    importWorker(2);
    // Index 2 is kCaio: with no record in the file the name is left empty, not kept from the
    // import before.
    EXPECT_EQ(form->monthCard().folha.worker, "");
    // The identifier is still formatted, even without a name.
    EXPECT_EQ(form->monthCard().folha.workerId, "987.654.321-00");
    EXPECT_EQ(form->monthCard().folha.competencia, "11/2026");
}

// The dialog starts from what the page "Folha" knows, and the page's holidays are the
// one list: edited in the dialog, the import writes them back.
TEST_F(AfdImport, StartsFromThePageAndWritesItsHolidaysBack)
{
    // Matches kAna, so the dialog opens on her item although the page has the number without dots.
    find<PlainEdit>("edtCpf")->setText(QStringLiteral("12345678909")); // Ana, typed without dots
    find<PlainEdit>("edtFeriados")->setText(QStringLiteral("20"));
    // The dialog must not take this marker value as its weekday jornada and opens on 08:48:00
    // instead.
    find<MaskedTimeEdit>("edtJornada")->setClockText("00:00:05"); // a Saturday was typed last
    // Answers the question about replacing what was typed on the page, which the import asks
    // before writing.
    MessageBox::setNextAnswer(QMessageBox::Yes); // the page's typing is replaced
    importWith(file, [](AfdImportDialog* dialog) {
        EXPECT_EQ(dialog->workerBox()->currentText(), QStringLiteral("123.456.789-09  Ana Lima  (5 marcações)"));
        auto* holidays = dialog->findChild<QLineEdit*>(QStringLiteral("holidays"));
        EXPECT_EQ(holidays->text(), QStringLiteral("20"));
        EXPECT_EQ(dialog->findChild<MaskedTimeEdit*>(QStringLiteral("weekdayJornada"))->clockText(), "08:48:00")
            << "a marker is no weekday's jornada";
        // Adds the 4th to the page's 20th; the import writes the edited list back.
        holidays->setText(QStringLiteral("4,20"));
        dialog->importButton()->click();
    });
    EXPECT_EQ(find<PlainEdit>("edtFeriados")->text(), QStringLiteral("4,20"));
    EXPECT_EQ(form->monthCard().folha.workerId, "123.456.789-09");
    EXPECT_EQ(form->monthCard().folha.cnpj, "12.345.678/0001-95");
    // Column 9 holds the 4th's 9 h 48 min, treated as holiday work.
    EXPECT_EQ(shownRow(4).at(9), QStringLiteral("09:48:00")) << "worked on the local holiday: all at 100 %";
}

TEST_F(AfdImport, CancelAndRefusedFilesLeaveTheCard)
{
    // A day typed, calculated and recorded, so the card has contents that later steps must leave
    // alone.
    setDay("08:48:00", "08:00:00", "12:00:00", "13:00:00", "17:00:00");
    click(find<QPushButton>("BitBtn1"));
    click(find<QPushButton>("btnGravar"));
    // Snapshot of the whole window, compared after the cancel and after the refused file.
    const WindowContents before = contents();

    importWith(file, [](AfdImportDialog* dialog) {
        // Escape rejects the dialog; nothing is imported.
        Key(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(contents(), before);

    const QString binary = dir.filePath(QStringLiteral("foto.afd"));
    // The length argument keeps the two null bytes; copied from a plain C string, the text would
    // stop at the first null and the file would hold no nulls.
    writeFile(binary, std::string("\x89PNG\0\0", 6));
    FileDialogs::setNextAnswer(binary);
    // Answers the error box so trigger() returns.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<QAction>("ImportarAFD1")->trigger();
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().value(0).kind, MessageBox::Kind::Error);
    EXPECT_EQ(boxTexts(),
              QStringList{QStringLiteral("O arquivo \"%1\" não é um AFD: tem bytes nulos, não é texto.").arg(binary)});
    // The import asked for files through this filter.
    EXPECT_EQ(FileDialogs::lastAsked().nameFilters.value(0), QStringLiteral("Arquivos AFD (*.txt *.afd)"));
    EXPECT_EQ(contents(), before);
}

TEST_F(AfdImport, PreviewShowsTheMonthAndWhatIsLeftForReview)
{
    // Reads the whole file once; the dialog shows it without the main window.
    const quorrin::afd::AfdContents contents = quorrin::afd::ReadAfd(file.toStdString());
    bool fileGone = false;
    // The dialog is given a loader that rereads only the chosen worker's markings; once fileGone
    // is set it throws, as it would if the file had gone.
    AfdImportDialog dialog(contents, quorrin::planejamento::CardOptions{}, [&](quorrin::afd::WorkerId id) {
        if (fileGone)
            throw quorrin::Error("Não foi possível abrir \"ponto.txt\": arquivo ou pasta inexistente.");
        return quorrin::afd::ReadAfd(file.toStdString(), quorrin::afd::MarkingFilter::OfWorker(id));
    });
    // Index 1 is kAna.
    dialog.workerBox()->setCurrentIndex(1);

    const AfdPreviewTable* preview = dialog.previewTable();
    // One row for each of November's 30 days.
    ASSERT_EQ(preview->rowCount(), 30);
    // Day numbers start at 1, table rows at 0.
    auto cell = [&](int day, int column) { return preview->item(day - 1, column)->text(); };
    EXPECT_EQ(cell(3, AfdPreviewTable::Date), QStringLiteral("03/11 ter"));
    EXPECT_EQ(cell(3, AfdPreviewTable::Markings), QStringLiteral("07:58 12:00 13:01"));
    EXPECT_EQ(cell(3, AfdPreviewTable::Outcome),
              QStringLiteral("Revisar: 3 marcações, número ímpar; marcação das 17:49 ignorada (linha 9: CRC não "
                             "confere)"));
    // The 3rd's outcome cell is coloured differently from the 4th's cells.
    EXPECT_NE(preview->item(2, AfdPreviewTable::Outcome)->background(), preview->item(3, 0)->background());
    EXPECT_EQ(cell(4, AfdPreviewTable::E1), QStringLiteral("07:00:00"));
    // Only two markings on the 4th, so the second pair stays zero.
    EXPECT_EQ(cell(4, AfdPreviewTable::S1a), QStringLiteral("00:00:00"));
    // With default CardOptions the weekday jornada is 08:48:00.
    EXPECT_EQ(cell(4, AfdPreviewTable::Jornada), QStringLiteral("08:48:00"));
    EXPECT_EQ(cell(2, AfdPreviewTable::Outcome), QStringLiteral("Descanso")) << "Finados";
    EXPECT_EQ(cell(5, AfdPreviewTable::Outcome), QStringLiteral("Faltou dia inteiro"));
    EXPECT_TRUE(dialog.statusLabel()->text().contains(QStringLiteral("1 para revisar")));
    EXPECT_EQ(dialog.skippedLines()->toPlainText(),
              QStringLiteral("Linha 9: marcação de 03/11/2026 17:49, CPF 12345678909 — CRC não confere, ignorada"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("company"))->text(), QStringLiteral("Padaria Pão Quente Ltda"));

    // Each day's figures and the month's, as the card will have them.
    EXPECT_EQ(cell(4, AfdPreviewTable::Total), QStringLiteral("09:48:00"));
    // 9 h 48 min worked minus the 8 h 48 min jornada leaves 1 h at 50 %.
    EXPECT_EQ(cell(4, AfdPreviewTable::Extra50), QStringLiteral("01:00:00"));
    // No markings on the 5th: the whole jornada is absent.
    EXPECT_EQ(cell(5, AfdPreviewTable::Absence), QStringLiteral("08:48:00"));
    // A day for review has no figures.
    EXPECT_EQ(cell(3, AfdPreviewTable::Total), QString()) << "for review";
    auto* totals = dialog.findChild<QLabel*>(QStringLiteral("monthTotals"));
    EXPECT_TRUE(totals->text().startsWith(QStringLiteral("Totais do mês: Total 09:48:00   Extra50 01:00:00")));

    // Typing rebuilds the preview once it pauses, not at every key.
    auto* timer = dialog.findChild<QTimer*>(QStringLiteral("previewTimer"));
    // Waits at most 100 × 10 ms, about 1 s, for the debounce timer to fire and stop.
    const auto settle = [timer] {
        for (int wait = 0; wait < 100 && timer->isActive(); ++wait)
            QTest::qWait(10);
        EXPECT_FALSE(timer->isActive());
    };
    auto* holidays = dialog.findChild<QLineEdit*>(QStringLiteral("holidays"));
    // "x" is no day, so the list is refused and Importar is disabled.
    holidays->setText(QStringLiteral("5, x"));
    settle();
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    holidays->setText(QStringLiteral(" 5 "));
    // Checked before settle(): the timer has not fired, so the table still shows the old outcome.
    EXPECT_EQ(cell(5, AfdPreviewTable::Outcome), QStringLiteral("Faltou dia inteiro")) << "still typing";
    settle();
    EXPECT_TRUE(dialog.importButton()->isEnabled());
    EXPECT_EQ(cell(5, AfdPreviewTable::Outcome), QStringLiteral("Descanso"));
    // Spaces around the number are dropped, and the 5th becomes an extra holiday.
    EXPECT_EQ(dialog.cardOptions().extraHolidays, std::vector<int>{5});

    // A marker from Monday to Friday is told at once, and its consequence is seen.
    auto* warning = dialog.findChild<QLabel*>(QStringLiteral("markerWarning"));
    EXPECT_FALSE(warning->isVisibleTo(&dialog));
    // Each marker value shows its warning at once and, after the preview is rebuilt, moves the
    // 4th's 9 h 48 min into the named extra column.
    for (const auto& [marker, extra, column] :
         {std::tuple{"00:00:05", "50 %", AfdPreviewTable::Extra50}, {"00:00:01", "100 %", AfdPreviewTable::Extra100}}) {
        SCOPED_TRACE(marker);
        dialog.findChild<MaskedTimeEdit*>(QStringLiteral("weekdayJornada"))->setClockText(marker);
        EXPECT_TRUE(warning->isVisibleTo(&dialog));
        EXPECT_EQ(warning->text(),
                  QStringLiteral("Jornada de segunda a sexta %1: todas as horas de segunda a sexta "
                                 "serão extras a %2.")
                      .arg(QLatin1String(marker), QString::fromUtf8(extra)));
        settle();
        EXPECT_EQ(cell(4, column), QStringLiteral("09:48:00"));
    }
    // Back to a regular jornada, the warning goes.
    dialog.findChild<MaskedTimeEdit*>(QStringLiteral("weekdayJornada"))->setClockText("08:48:00");
    EXPECT_FALSE(warning->isVisibleTo(&dialog));

    // From here the loader throws, so changing worker can't reread the file.
    fileGone = true;
    dialog.workerBox()->setCurrentIndex(0);
    // The error leaves nothing to import.
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    EXPECT_TRUE(dialog.statusLabel()->text().contains(QStringLiteral("arquivo ou pasta inexistente")));
}

TEST_F(AfdImport, SaysWhatTheFileSaysOfItself)
{
    // A REP-C of MODBUS CRCs whose file was cut short before its trailer, a worker held
    // under 12 digits, a punch repeated.
    AfdBuilder afd;
    // Header and markings get their CRCs in the MODBUS variant, which the dialog names as a REP-C
    // file.
    afd.header(Layout::Portaria671, "Padaria")
        .crc(quorrin::afd::CrcVariant::Modbus)
        .marking(Layout::Portaria671, "2026-11-03 07:58", kAna)
        .marking(Layout::Portaria671, "2026-11-03 07:58", kAna)
        .marking(Layout::Portaria671, "2026-11-03 12:00", kAna)
        .marking(Layout::Portaria671, "2026-11-03 13:00", kAna)
        .marking(Layout::Portaria671, "2026-11-03 17:00", kAna)
        .line(WithCrc(MarkingLine(Layout::Portaria671, "2026-11-03 08:00", "").replace(34, 12, "130442642340"),
                      quorrin::afd::CrcVariant::Modbus));
    // afd.text() has no trailer; this hand-made one announces 9 markings while the file holds 6,
    // five marking calls plus the line above.
    writeFile(file, afd.text() + TrailerLine(Layout::Portaria671, {0, 9, 0, 0, 0, 0}) + "\r\n");
    importWith(file, [](AfdImportDialog* dialog) {
        EXPECT_EQ(dialog->fileNotes()->text(),
                  QStringLiteral("CRC no padrão MODBUS (REP-C)\nO arquivo parece incompleto: o trailer anuncia 9 "
                                 "marcações e foram lidas 6"));
        ASSERT_EQ(dialog->workerBox()->count(), 2);
        // 07:58 comes twice among kAna's five lines: 4 distinct markings, 1 repeated.
        EXPECT_EQ(dialog->workerBox()->itemText(0), QStringLiteral("123.456.789-09  (4 marcações, 1 repetida)"));
        EXPECT_EQ(dialog->workerBox()->itemText(1),
                  QStringLiteral("130442642340 (identificador inválido)  (1 marcação)"));
    });
    // The November file has a full trailer and the default CRC, so nothing is noted and the notes
    // label stays hidden.
    writeFile(file, NovemberFile());
    importWith(file, [](AfdImportDialog* dialog) { EXPECT_FALSE(dialog->fileNotes()->isVisibleTo(dialog)); });
}

TEST_F(AfdImport, GravarAsksTheMotivoOfADayWhoseClockMarkingsItChanges)
{
    importWith(file, [](AfdImportDialog* dialog) {
        // Index 1, kAna; the 4th is filled from her two markings.
        dialog->workerBox()->setCurrentIndex(1); // Ana, who punched 07:00 and 16:48 on the 4th
        dialog->importButton()->click();
    });
    // The operator gives the 4th the lunch break she did not punch.
    auto typeFourth = [&](const char* exit) {
        find<PlainEdit>("edtDia")->setText(QStringLiteral("04"));
        setDay("08:48:00", "07:00:00", "12:00:00", "13:00:00", exit);
        click(find<QPushButton>("BitBtn1"));
    };
    // Clicks "Gravar" and lets `answer` work the motivo's dialog; one still open is
    // cancelled, so a failing test never hangs. False when no dialog came.
    auto gravarWith = [&](const std::function<void(MotivoDialog*)>& answer) {
        // Set only when a motivo dialog was on screen when the timer fired.
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<MotivoDialog*>(QApplication::activeModalWidget());
            // No modal dialog: Gravar recorded without asking, and asked stays false.
            if (dialog == nullptr)
                return;
            asked = true;
            dialog->activateWindow();
            for (int wait = 0; wait < 200 && QApplication::activeWindow() != dialog; ++wait)
                QTest::qWait(10);
            answer(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        click(find<QPushButton>("btnGravar"));
        // Gives the focus back to the main window so later focus checks and key clicks reach it.
        form->activateWindow(); // as the window system does when the dialog goes
        for (int wait = 0; wait < 200 && QApplication::activeWindow() != form.get(); ++wait)
            QTest::qWait(10);
        return asked;
    };

    typeFourth("16:48:00");
    const WindowContents typed = contents();
    ASSERT_TRUE(gravarWith([](MotivoDialog* dialog) {
        EXPECT_EQ(focus(), dialog->motivoBox());
        // Nothing was given before in this card, so the list of earlier motivos is empty.
        EXPECT_EQ(dialog->motivoBox()->count(), 0) << "no motivo given before";
        Key(Qt::Key_Return);
        // Return on an empty motivo leaves the dialog open with OK disabled.
        EXPECT_TRUE(dialog->isVisible()) << "an empty motivo is refused";
        EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled());
        Type("intervalo pre-assinalado nao marcado");
        Key(Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }));
    EXPECT_EQ(shownRow(4).mid(0, 4), (QStringList{"07:00:00", "12:00:00", "13:00:00", "16:48:00"}));
    std::string fourth;
    // Writes the 4th's markings one per line: clock time, type and origin characters, and the
    // motivo when there is one.
    for (const quorrin::CardMarking& m : form->monthCard().markings)
        if (m.shiftDay ==
            std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::November, std::chrono::day{4}})
            fourth += quorrin::MarkingClockText(m) + ' ' + static_cast<char>(m.type) + static_cast<char>(m.origin) +
                (m.motivo.empty() ? "" : " " + m.motivo) + '\n';
    // Only the two times the operator added carry the motivo; 07:00 and 16:48 came from the clock.
    EXPECT_EQ(fourth,
              "07:00 EO\n12:00 SI intervalo pre-assinalado nao marcado\n"
              "13:00 EI intervalo pre-assinalado nao marcado\n16:48 SO\n");
    EXPECT_EQ(focus(), find<PlainEdit>("edtDia"));
    EXPECT_NE(contents().card, typed.card);

    // Another change offers the motivo just given; giving up records nothing.
    typeFourth("17:30:00");
    const WindowContents waiting = contents();
    ASSERT_TRUE(gravarWith([](MotivoDialog* dialog) {
        EXPECT_EQ(dialog->motivoBox()->count(), 1);
        EXPECT_EQ(dialog->motivoBox()->itemText(0), QStringLiteral("intervalo pre-assinalado nao marcado"));
        Key(Qt::Key_Escape);
    }));
    // Escape gives up: the card stays as typed and the focus goes back to Gravar.
    EXPECT_EQ(contents(), waiting);
    EXPECT_EQ(focus(), find<QPushButton>("btnGravar"));

    // The times the card already has need no motivo.
    typeFourth("16:48:00");
    EXPECT_FALSE(gravarWith([](MotivoDialog*) {}));
    EXPECT_TRUE(boxTexts().isEmpty());
}

// The list dates each day as the card's period has it: a card of a period from the 21st
// (as the monthly close makes them) has its rows 21 to 31 in the month before.
TEST(ReviewDaysList, DatesEachRowAsTheCardsPeriodHasIt)
{
    // One date text case: the page's competência and first day, the grid row, and the expected
    // text.
    struct Case {
        const char* name;
        const char* competencia;
        int firstDay;
        int row;
        const char* shown;
    };
    // With a period from the 21st, rows 21 to 31 fall in the month before: row 25 of 06/2026 is
    // 25/05 and row 5 is 05/06.
    const Case cases[] = {
        {"calendar month", "11/2026", 1, 5, "05/11 qui"},
        {"period from the 21st, its first days", "06/2026", 21, 25, "25/05 seg"},
        {"period from the 21st, its last days", "06/2026", 21, 5, "05/06 sex"},
        {"no competência", "", 1, 5, "Dia 05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quorrin::MonthCard card;
        card.folha.competencia = c.competencia;
        card.folha.firstDay = c.firstDay;
        EXPECT_EQ(ReviewDaysDialog::dateText(card, c.row).toStdString(), c.shown);
    }
}

// The days the import could not decide stay in sight until the operator records them:
// marked in the card, listed under "Menu › Dias a revisar…", carried to the espelho.
TEST_F(AfdImport, DaysLeftForReviewStayInSightUntilRecorded)
{
    importWith(file, [](AfdImportDialog* dialog) {
        // Index 1, kAna; the 3rd stays for review.
        dialog->workerBox()->setCurrentIndex(1); // Ana: three markings on the 3rd
        dialog->importButton()->click();
    });
    auto* grid = find<CardGrid>("StringGrid1");
    // Row 2 is the 3rd.
    const QModelIndex third = grid->model()->index(2, 0);
    // The review day is coloured.
    EXPECT_TRUE(third.data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(third.data(Qt::ToolTipRole).toString(),
              QStringLiteral("A revisar: 3 marcações, número ímpar; marcação das 17:49 ignorada (linha 9: CRC não "
                             "confere)\nMarcações: 07:58 12:00 13:01"));
    EXPECT_FALSE(grid->model()->index(3, 0).data(Qt::BackgroundRole).isValid()) << "the 4th was filled";
    // Resting the pointer on the day shows the tip; on another day, the grid's hint.
    const auto tipAt = [grid](int row) {
        const QPoint at = grid->cellRect(5, row).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(3), third.data(Qt::ToolTipRole).toString());
    EXPECT_EQ(tipAt(4), QStringLiteral("Duplo clique para alterar"));
    // Hides the tip so it doesn't stay on screen for later steps.
    QToolTip::hideText();

    // Enter on the listed day takes its markings into the day fields.
    QStringList listed;
    // Runs inside the exec of the dialog the action below opens.
    QTimer::singleShot(0, [&listed] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->activateWindow(); // as the window system does for a dialog it shows
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto* table = FindControl<QTableWidget>(dialog, "reviewTable");
        for (int column = 0; column < table->columnCount(); ++column)
            listed << table->item(0, column)->text();
        EXPECT_EQ(table->rowCount(), 1);
        EXPECT_EQ(QApplication::focusWidget(), table);
        // Return takes the listed day's markings into the day fields and closes the list.
        QTest::keyClick(table, Qt::Key_Return);
    });
    find<QAction>("DiasRevisar1")->trigger();
    EXPECT_EQ(listed,
              (QStringList{"03/11 ter", "07:58 12:00 13:01",
                           "3 marcações, número ímpar; marcação das 17:49 ignorada (linha 9: CRC não confere)"}));
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("03"));
    EXPECT_EQ(find<MaskedTimeEdit>("E1")->clockText(), "07:58:00");
    EXPECT_EQ(find<MaskedTimeEdit>("S1")->clockText(), "12:00:00");
    EXPECT_EQ(find<MaskedTimeEdit>("E1a")->clockText(), "13:01:00");
    // The blank mask: the day's fourth time is missing.
    EXPECT_EQ(find<MaskedTimeEdit>("S1a")->clockText(), "  :  :  ");
    EXPECT_EQ(form->focusWidget(), find<MaskedTimeEdit>("edtJornada"));

    // The operator finds the missing exit and records the day, an exit the clock's
    // markings lack, so with its motivo: it is reviewed.
    find<MaskedTimeEdit>("edtJornada")->setClockText("08:48:00");
    // 17:49 is the time of the marking whose line was skipped for its CRC.
    find<MaskedTimeEdit>("S1a")->setClockText("17:49:00");
    click(find<QPushButton>("BitBtn1"));
    bool asked = false;
    // Answers the motivo dialog that Gravar opens for a time the clock's markings lack.
    QTimer::singleShot(0, [&asked] {
        auto* dialog = qobject_cast<MotivoDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        asked = true;
        // setEditText types into the editable combo; Return then accepts.
        dialog->motivoBox()->setEditText(QStringLiteral("linha da saída ilegível no AFD"));
        QTest::keyClick(dialog->motivoBox(), Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    click(find<QPushButton>("btnGravar"));
    EXPECT_TRUE(asked);
    const std::vector<quorrin::CardMarking>& markings = form->monthCard().markings;
    const auto exit = std::find_if(markings.begin(), markings.end(), [](const quorrin::CardMarking& m) {
        // 17 × 60 + 49 = 1069 minutes after midnight.
        return m.minute == 17 * 60 + 49 && m.date.day() == std::chrono::day{3};
    });
    ASSERT_NE(exit, markings.end());
    // Recorded as included by the operator, not read from the clock.
    EXPECT_EQ(exit->origin, quorrin::MarkingOrigin::Included);
    EXPECT_EQ(exit->motivo, "linha da saída ilegível no AFD");
    EXPECT_EQ(shownRow(3).first(), QStringLiteral("07:58:00"));
    // Once recorded the 3rd is no longer coloured, and reviewDays is empty.
    EXPECT_FALSE(third.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(form->monthCard().reviewDays.empty());
    // Clears the boxes shown so far, so boxTexts holds only the next one.
    MessageBox::clearShown();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    find<QAction>("DiasRevisar1")->trigger();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Não há dias a revisar neste cartão.")});
}

TEST_F(AfdImport, TheEspelhoPrintsTheDaysLeftForReview)
{
    importWith(file, [](AfdImportDialog* dialog) {
        dialog->workerBox()->setCurrentIndex(1);
        dialog->importButton()->click();
    });
    // The stub opener returns true without opening anything; it is reset right after.
    SpreadsheetOpener::setOpener([](const QString&) { return true; });
    const QString pdf = dir.filePath(QStringLiteral("espelho.pdf"));
    // Path the save dialog returns for the PDF.
    FileDialogs::setNextAnswer(pdf);
    find<QAction>("EspelhoPDF1")->trigger();
    SpreadsheetOpener::setOpener({});
    const std::vector<std::string> lines = quorrin::testing::PdfLines(pdf.toStdString());
    // The reason runs on until the row's end, where the page cuts it.
    EXPECT_TRUE(
        quorrin::testing::Mentions(lines, "03/11/2026 ter 07:58 12:00 13:01 A revisar: 3 marcações, número ímpar; "))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(quorrin::testing::Mentions(lines, "04/11/2026 qua 07:00 16:48 07:00:00 16:48:00 00:00:00"))
        << "the clock's markings beside the day's times, whole";
    EXPECT_TRUE(quorrin::testing::Mentions(lines, "1 dia a revisar: "));
}

// The dialog opens on the page's competência when the file has it; without one, on the
// chosen worker's last month with a shift, which a night ending on the next month's
// first day does not move.
TEST_F(AfdImport, OpensOnThePagesMonthOrTheWorkersLastShift)
{
    // Night shifts from 22:00 to 06:00 the next morning; the last starts on June 30 and ends on
    // July 1.
    AfdBuilder afd;
    afd.header(Layout::Portaria671, "Padaria")
        .worker(Layout::Portaria671, kAna, "Ana Lima")
        .marking(Layout::Portaria671, "2026-05-29 22:00", kAna)
        .marking(Layout::Portaria671, "2026-05-30 06:00", kAna)
        .marking(Layout::Portaria671, "2026-06-29 22:00", kAna)
        .marking(Layout::Portaria671, "2026-06-30 06:00", kAna)
        .marking(Layout::Portaria671, "2026-06-30 22:00", kAna)
        .marking(Layout::Portaria671, "2026-07-01 06:00", kAna)
        .trailer(Layout::Portaria671);
    const QString nights = dir.filePath(QStringLiteral("noites.txt"));
    writeFile(nights, afd.text());
    // Page competência against the month the dialog opens on: with none, the last shift's month,
    // 06/2026, because the night ending on July 1 belongs to June 30; 05/2026 has shifts and is
    // kept; 03/2026 has none, so the last shift's month is used.
    const std::pair<const char*, const char*> cases[] = {
        {"", "06/2026"}, {"05/2026", "05/2026"}, {"03/2026", "06/2026"}};
    for (const auto& [page, shown] : cases) {
        SCOPED_TRACE(page);
        find<PlainEdit>("edtCompetencia")->setText(QString::fromLatin1(page));
        QString month;
        // The lambda only reads the month; importWith then rejects the dialog.
        importWith(nights, [&month](AfdImportDialog* dialog) { month = dialog->monthBox()->currentText(); });
        EXPECT_EQ(month, QString::fromLatin1(shown));
    }
}

// "Importar" asks about a card with work not yet saved before the dialog closes: "Não"
// keeps the dialog with the worker and month chosen.
TEST_F(AfdImport, AnUnsavedCardIsAskedAboutBeforeTheDialogCloses)
{
    // A day typed, calculated and recorded but not saved, which makes the card ask before it is
    // replaced.
    find<PlainEdit>("edtDia")->setText(QStringLiteral("05"));
    setDay("08:00:00", "08:00:00", "12:00:00", "13:00:00", "17:00:00");
    click(find<QPushButton>("BitBtn1"));
    click(find<QPushButton>("btnGravar"));
    const quorrin::MonthCard typed = form->monthCard();
    importWith(file, [&](AfdImportDialog* dialog) {
        dialog->workerBox()->setCurrentIndex(1);
        // "Não" to the replace question, which Importar asks while the dialog is still open.
        MessageBox::setNextAnswer(QMessageBox::No);
        dialog->importButton()->click();
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("O cartão tem alterações que não foram salvas. Substituir?")});
        EXPECT_TRUE(dialog->isVisible());
        // The dialog keeps its chosen worker and the card is untouched.
        EXPECT_EQ(dialog->workerBox()->currentIndex(), 1);
        EXPECT_EQ(form->monthCard(), typed);
        // "Sim" this time: the import goes on and the dialog closes.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        dialog->importButton()->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(form->monthCard().folha.worker, "Ana Lima");
}

// A double click on a day left for review takes its clock markings into the day fields,
// as "Dias a revisar…" does.
TEST_F(AfdImport, ADoubleClickOnADayToReviewTakesItsMarkings)
{
    importWith(file, [](AfdImportDialog* dialog) {
        dialog->workerBox()->setCurrentIndex(1); // Ana: three markings on the 3rd
        dialog->importButton()->click();
    });
    // The double click must reach the active main window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Double clicks the 3rd's cell, the day left for review.
    doubleClickCell(find<CardGrid>("StringGrid1"), 2, 3);
    EXPECT_EQ(find<PlainEdit>("edtDia")->text(), QStringLiteral("03"));
    EXPECT_EQ(find<MaskedTimeEdit>("E1")->clockText(), "07:58:00");
    EXPECT_EQ(find<MaskedTimeEdit>("S1")->clockText(), "12:00:00");
    EXPECT_EQ(find<MaskedTimeEdit>("E1a")->clockText(), "13:01:00");
    EXPECT_EQ(find<MaskedTimeEdit>("S1a")->clockText(), "  :  :  ");
    // The focus goes to the jornada field, the next thing to type.
    EXPECT_EQ(focus(), find<MaskedTimeEdit>("edtJornada"));
}

// The day's "Situação" reads whole for the usual outcomes; a reason too long for the
// column is cut with "…" and read whole as the cell's tip.
TEST_F(AfdImport, TheSituationOfADayIsReadable)
{
    importWith(file, [](AfdImportDialog* dialog) {
        dialog->workerBox()->setCurrentIndex(1);
        AfdPreviewTable* preview = dialog->previewTable();
        const QFontMetrics metrics(preview->font());
        // Room the outcome column leaves for text, minus a margin for the cell's padding.
        const int room = preview->columnWidth(AfdPreviewTable::Outcome) - 8;
        EXPECT_GE(room, metrics.horizontalAdvance(QStringLiteral("DSR (Descanso Remunerado)")));
        EXPECT_GE(room, metrics.horizontalAdvance(QStringLiteral("Revisar: 3 marcações, número ímpar")));
        // Longer text is cut at the right with "…".
        EXPECT_EQ(preview->textElideMode(), Qt::ElideRight);
        const QTableWidgetItem* review = preview->item(2, AfdPreviewTable::Outcome);
        // The tip carries the whole text, however it is cut in the cell.
        EXPECT_EQ(review->toolTip(), review->text());
    });
}
