#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The system's print dialog, modal: the operator picks the printer (the system's CUPS
// printers), the copies and the paper for a printer already set up by the caller.
//
// Tests answer a dialog without showing it: setNextAnswer() gives the next dialog a
// function that sets the printer up (to a PDF file, say) and says whether to print.
class PrintDialog {
public:
    // False when the operator cancels.
    static bool ask(QWidget* parent, QPrinter& printer);

    static void setNextAnswer(std::function<bool(QPrinter&)> answer);
};
