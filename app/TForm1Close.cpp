// "Menu › Fechar o mês…" and "Menu › Salvar cartão": the company's month closed beside
// the window, a worker's card opened from it, corrected and written back.
#include "TForm1.h"

#include "CarteiraDialog.h"
#include "CloseDialog.h"
#include "CoreText.h"
#include "MessageBox.h"

#include "exchange/CardExport.h"

#include <QDir>
#include <QStatusBar>

using quorrin::gui::ToCore;

namespace {

// How long the status line tells where the card was written before it shows the
// developer's line again.
constexpr int kSavedMessagePause = 10000;

} // namespace

void TForm1::FecharMes1Click()
{
    // The card is opened while the dialog still stands: a card with work not yet saved
    // is asked about over it, and "Não" keeps the summary to choose again.
    CloseDialog dialog(this, [this, &dialog](const QString& card) {
        if (!openCardFile(card, &dialog))
            return false;
        // The day being typed was another worker's.
        run([&] { entry_ = {}; });
        return true;
    });
    dialog.exec();
}

void TForm1::Carteira1Click()
{
    // Each company chosen is closed in the close's own dialog, started at once from the
    // company's folder; its summary opens a worker's card as "Fechar o mês…" does.
    CarteiraDialog carteira(this, [this, &carteira](const quorrin::carteira::CompanyFolder& company,
                                                    std::chrono::year_month competencia) {
        CloseDialog dialog(&carteira, [this, &dialog](const QString& card) {
            if (!openCardFile(card, &dialog))
                return false;
            run([&] { entry_ = {}; });
            return true;
        });
        quorrin::fechamento::CloseRequest request = quorrin::carteira::CloseRequestOf(company, competencia, false);
        request.certificate = company.certificate;
        dialog.startWith(request);
        dialog.exec();
    });
    carteira.exec();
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
    showCardInTitle();
    StatusBar1->showMessage(QStringLiteral("Cartão gravado em \"%1\".").arg(QDir::toNativeSeparators(path)),
                            kSavedMessagePause);
}
