#pragma once

#include "Espelho.h"

#include <QByteArray>

#include <string>

namespace quorrin::report {

// The espelho as a one-page PDF file: vector text in Liberation Sans, embedded.
QByteArray EspelhoPdf(const Espelho& espelho);

// Writes the espelho's PDF to `path`, aside first and renamed into place, so a failure
// leaves no file behind and harms no earlier one. Throws quorrin::Error naming the file
// and the system's reason.
void WriteEspelhoPdf(const Espelho& espelho, const std::string& path);

} // namespace quorrin::report
