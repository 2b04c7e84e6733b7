#pragma once

#include "timecard/Product.h"

#include <QFont>

class QApplication;

namespace quorrin::gui {

// The application title: the caption of every message box and error box.
inline constexpr const char* kApplicationTitle = kProductName;

// Character heights of the window's font sizes at 96 pixels per inch.
inline constexpr int k8pt = 11;
inline constexpr int k10pt = 13;
inline constexpr int k11pt = 15;
inline constexpr int k14pt = 19;

// The window's plain sans-serif face at a pixel size. Family, size and weight are all
// set explicitly, so a control never inherits the weight of a bold group box around it.
QFont WindowFont(int pixelSize = k8pt, bool bold = false);

// What the program and its tests share before the window is built: the classic
// widget look, Qt's own texts in Brazilian Portuguese, the window font, the hint
// timing and the program's icon.
void ConfigureApplication(QApplication& app);

} // namespace quorrin::gui
