#include "ExitLeakCheck.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

// Like the shared test main, but a run with TORVEX_ENGINE_TESTS_GUI_APPLICATION set gets a GUI application
// object: the engine behaves differently inside the desktop launcher's process.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    std::unique_ptr<QCoreApplication> application;
    if (qEnvironmentVariableIsSet("TORVEX_ENGINE_TESTS_GUI_APPLICATION"))
        application = std::make_unique<QGuiApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    const int result = RUN_ALL_TESTS();
    application.reset();
    ExitLeakCheck::run();
    return result;
}
