// "Menu › Importar AFD…": the month's card filled from the time clock's file.
#include "TForm1.h"

#include "AfdImportDialog.h"
#include "CoreText.h"
#include "FileDialogs.h"
#include "MaskedTimeEdit.h"

#include "afd/AfdReader.h"
#include "planejamento/MonthPlan.h"
#include "apuracao/CardContext.h"
#include "timecard/Calendar.h"
#include "timecard/DailyCalculation.h"

using namespace quorrin::afd;
using namespace quorrin::planejamento;

void TForm1::ImportarAFD1Click()
{
    const QString path = FileDialogs::openAfd(this);
    if (path.isEmpty())
        return;
    const std::string file = quorrin::gui::ToCore(path);

    // A file that cannot be read, or is no AFD, is told in the error box; the card
    // stays as it was.
    AfdContents contents;
    if (!run([&] { contents = ReadAfd(file); }))
        return;

    // The dialog starts from what the page "Folha" knows: its holidays, the worker
    // whose CPF/PIS it shows, his contractual jornada.
    // Its month is the page's competência when the file has it.
    readControls();
    const quorrin::CardContext page = quorrin::ContextOfPage(card_);
    AfdImportDialog dialog(
        contents, OptionsFromPage(page.settings.settings.schedule, page.period.holidays, edtJornada->clockText()),
        [file](WorkerId id) { return ReadAfd(file, MarkingFilter::OfWorker(id)); }, this, card_.folha.workerId,
        quorrin::ParseCompetencia(card_.folha.competencia));
    // Asked before the dialog closes: "Não" keeps the worker, month and jornadas chosen.
    dialog.setReplaceQuestion([this](QWidget* asking) { return mayLetCardGo(LetGo::Replace, asking); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // What the window keeps of the import for the page "Folha", payroll and the espelho.
    if (run([&] {
            FillCard(dialog.plan(), card_, contents.clocks);
            IdentifyCard(contents, dialog.worker(), dialog.markings(), dialog.month(), dialog.cardOptions(),
                         card_.folha);
        })) {
        savedCard_ = card_;
        // Another worker's month now: no longer the card of the file it was opened from.
        cardFile_.clear();
        showCardInTitle();
    }
}
