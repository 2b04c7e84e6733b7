// "Menu › Fechar o mês…" and "Menu › Salvar cartão": the company's month closed beside
// the window, a worker's card opened from it, corrected and written back.
#include "TForm1.h"

#include "CloseDialog.h"
#include "CoreText.h"
#include "FileDialogs.h"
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
        if (lastExport_.isEmpty())
            lastExport_ = FileDialogs::startFolder() + QStringLiteral("/Cartao de Ponto.xlsx");
        path = FileDialogs::saveWorkbook(this, lastExport_);
        if (path.isEmpty())
            return;
        lastExport_ = path;
    }
    if (!run([&] { quorrin::ExportCard(card_, ToCore(path)); }))
        return;
    cardFile_ = path;
    savedCard_ = card_;
}
