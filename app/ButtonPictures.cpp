#include "ButtonPictures.h"

// The pictures are drawn as SVG in packaging/icons and rendered into the program's
// resources at build time.
static void LoadPictures()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)loaded;
}

namespace quorrin::gui {

QIcon SumPicture()
{
    LoadPictures();
    return QIcon(QStringLiteral(":/icons/soma.png"));
}

QIcon SpreadsheetPicture()
{
    LoadPictures();
    return QIcon(QStringLiteral(":/icons/excel.png"));
}

QIcon ProgramIcon()
{
    LoadPictures();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quorrin-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace quorrin::gui
