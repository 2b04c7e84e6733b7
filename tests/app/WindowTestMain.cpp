#include "Application.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Without a display, on an office's ordinary screen of 1280×1024.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUORRIN_TEST_SCREEN);
#ifdef QUORRIN_TEST_SCALE
    // The same screen scaled as a desktop set to 150 % scales it.
    qputenv("QT_SCALE_FACTOR", QUORRIN_TEST_SCALE);
#endif
    QApplication app(argc, argv);
    quorrin::gui::ConfigureApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
