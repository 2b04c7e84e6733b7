#include "Application.h"
#include "TForm1.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

// For measuring the start-up: with QUORRIN_EXIT_WHEN_SHOWN set, the program ends as
// soon as the window has been painted for the first time.
class ExitWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quorrin::gui::ConfigureApplication(app);

    TForm1 form;
    ExitWhenShown exitWhenShown;
    if (qEnvironmentVariableIsSet("QUORRIN_EXIT_WHEN_SHOWN"))
        form.installEventFilter(&exitWhenShown);
    form.show();
    form.raise();
    form.activateWindow();
    return app.exec();
}
