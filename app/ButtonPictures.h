#pragma once

#include <QIcon>

namespace quorrin::gui {

// The 16 x 16 pictures shown left of the captions of "Soma Cartão" and "Excel".
QIcon SumPicture();
QIcon SpreadsheetPicture();

// The program's icon: a time card with a clock.
QIcon ProgramIcon();

} // namespace quorrin::gui
