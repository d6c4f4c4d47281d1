#include "ExitLeakCheck.h"

#include <QApplication>
#include <QCursor>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Qt's platform theme keeps a D-Bus connection for the whole process, whose buffers libdbus frees only at its
// own exit; the leak check would report them in every desktop test.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

// The main of the desktop libraries' tests: widgets need a QApplication, and the pointer is parked in the
// screen's corner so that no window a test shows starts hovered. Qt's file dialogs list the folders of their
// shared history when they open, so that history is cleared: a folder an earlier run left there (one of /proc
// blocks the dialog on reading its files) must not reach another test's dialog.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int result = 0;
    {
        QApplication application(argc, argv);
        QCursor::setPos(0, 0);
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
        result = RUN_ALL_TESTS();
    }
    ExitLeakCheck::run();
    return result;
}
