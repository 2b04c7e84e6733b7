// Renders the window as the operator first sees it into a PNG file, without a display:
//   quorrin-screenshot docs/janela.png
#include "Application.h"
#include "TForm1.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Uso: quorrin-screenshot ARQUIVO.png\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorrin::gui::ConfigureApplication(app);

    TForm1 form;
    form.show();
    form.activateWindow();
    QApplication::processEvents();

    if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "Não foi possível gravar %s\n", argv[1]);
        return 1;
    }
    return 0;
}
