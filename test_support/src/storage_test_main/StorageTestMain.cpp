#include "ExitLeakCheck.h"
#include "storage_test_main/StorageTestApplication.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

// The shared test main, with the application that the storage needs around its event handlers.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int result = 0;
    {
        StorageTestApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    ExitLeakCheck::run();
    return result;
}
