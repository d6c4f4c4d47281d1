#include <QApplication>
#include <QCursor>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Qt's platform theme keeps a D-Bus connection for the whole process, whose buffers libdbus frees only at its
// own exit; the leak check would report them in every desktop test.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

// The main of the desktop libraries' tests: widgets need a QApplication, and the pointer is parked in the
// screen's corner so that no window a test shows starts hovered.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QCursor::setPos(0, 0);
    return RUN_ALL_TESTS();
}
