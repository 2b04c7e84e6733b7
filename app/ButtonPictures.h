#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorrin::gui {

// The 16 x 16 pictures shown left of the captions of "Soma Cartão" and "Excel",
// drawn here so that the program ships no image files.
QPixmap SumPicture();
QPixmap SpreadsheetPicture();

// The program's icon: a time card with a clock.
QIcon ProgramIcon();

} // namespace quorrin::gui
