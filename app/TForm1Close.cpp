// "Menu › Fechar o mês…" and "Menu › Salvar cartão": the company's month closed beside
// the window, a worker's card opened from it, corrected and written back.
#include "TForm1.h"

#include "CloseDialog.h"
#include "CoreText.h"
#include "MessageBox.h"

#include "exchange/CardExport.h"

using quorrin::gui::ToCore;

void TForm1::FecharMes1Click()
{
    CloseDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenCard().isEmpty())
        openCardFile(dialog.chosenCard());
}

void TForm1::SalvarCartao1Click()
{
    QString path = cardFile_;
    if (path.isEmpty()) {
        // A card of no file yet is saved where the operator says, and then stays there.
        path = askCardFile();
        if (path.isEmpty())
            return;
    }
    if (!run([&] { quorrin::ExportCard(card_, ToCore(path)); }))
        return;
    cardFile_ = path;
    savedCard_ = card_;
}
