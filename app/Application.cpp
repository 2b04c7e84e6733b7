#include "Application.h"

#include "ButtonPictures.h"
#include "WindowStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace quorrin::gui {

namespace {

// The window was laid out for "MS Sans Serif"; where it is missing, the nearest
// plain sans-serif face keeps the same pixel sizes.
QString FontFamily()
{
    static const QString family = [] {
        for (const char* candidate : {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"})
            if (QFontDatabase::hasFamily(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        return QStringLiteral("Sans Serif");
    }();
    return family;
}

// Qt's own dialogs and buttons (the file chooser, "Cancelar", "... já existe. Deseja
// substituí-la?") come from Qt's catalogue; the operator reads only Brazilian
// Portuguese, whatever language the system is set to.
void SpeakBrazilianPortuguese(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* toolkit = new QTranslator(&app);
    if (toolkit->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit);
    else
        delete toolkit;
}

} // namespace

QFont WindowFont(int pixelSize, bool bold)
{
    QFont font(FontFamily());
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void ConfigureApplication(QApplication& app)
{
    app.setApplicationName(QStringLiteral("quorrin"));
    SpeakBrazilianPortuguese(app);
    app.setStyle(new WindowStyle);
    app.setFont(WindowFont());
    app.setWindowIcon(ProgramIcon());
}

} // namespace quorrin::gui
