// Test entry for suites that drive real windows: one QApplication for the run.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Window tests never need a display; listing the tests at build time has no CTest environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A new program home is filled from the build's installation data.
    if (!qEnvironmentVariableIsSet("ZEPHLON_DATA_DIR"))
        qputenv("ZEPHLON_DATA_DIR", ZEPHLON_BINARY_DIR "/data");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
