#include "ExitLeakCheck.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Every test binary runs with an application object, as the programs do, and with Qt's test locations,
// so that nothing a test writes lands in the user's real data directories.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int result = 0;
    {
        QCoreApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    ExitLeakCheck::run();
    return result;
}
