/*
 * Shows the system print dialog for a printer the caller has set up, unless a test answer is
 * waiting; that function then runs instead and its result stands for the operator's choice.
 */
#include "PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace {

std::function<bool(QPrinter&)> nextAnswer;

} // namespace

bool PrintDialog::ask(QWidget* parent, QPrinter& printer)
{
    if (nextAnswer) {
        // Taken out and cleared before the call, so each answer serves one dialog only.
        const auto answer = std::exchange(nextAnswer, {});
        return answer(printer);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir espelho de ponto"));
    // One page: no range to choose, nor a selection to print.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialog::setNextAnswer(std::function<bool(QPrinter&)> answer) { nextAnswer = std::move(answer); }
