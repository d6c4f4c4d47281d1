#include "application/LauncherMain.h"

#include "application/Application.h"
#include "application/CrashReportUi.h"
#include "main_window/MainWindow.h"

#include "ExecutionMonitor.h"
#include "FontUtil.h"
#include "MStyle.h"
#include "SingleApplicationInstanceGuard.h"
#include "WindowUtil.h"
#include "application_logger/ApplicationLogger.h"

#include <QApplication>

namespace {

const QString organizationName = QStringLiteral("Torvex");
#ifdef NDEBUG
const QString applicationName = QStringLiteral("Torvex Server GUI");
#else
const QString applicationName = QStringLiteral("Torvex Server GUI Debug");
#endif
const QString showCrashReportOption = QStringLiteral("--show-crash-report");

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

const QByteArray &LauncherMain::wakeUpMessage()
{
    static const QByteArray message = QByteArrayLiteral("wake_up!");
    return message;
}

Version LauncherMain::version()
{
    return Version(2, 5, 2, 25062815);
}

int LauncherMain::run(int &argc, char **argv, CrashReportUi *crashReportUi)
{
    // The names first: the report viewer's title and the crash report's places carry them.
    QCoreApplication::setOrganizationName(organizationName);
    QCoreApplication::setApplicationName(applicationName);
    // A report is shown by a process of its own, which is no launcher: it neither takes nor asks the guard.
    if (const std::optional<QString> file = crashReportFile(argumentList(argc, argv))) {
        QApplication application(argc, argv);
        applyStyleAndFonts();
        return crashReportUi->showReportFromFile(*file);
    }
    ExecutionMonitor::setCrashReportHandler(crashReportUi->crashReportHandler());
    SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::instance();
    // A later start that cannot reach the running launcher has logged why.
    if (guard->isSecondaryInstance())
        return guard->sendMessage(wakeUpMessage()) ? 0 : 1;
    ApplicationLogger::instance();
    Application application(argc, argv);
    QObject::connect(guard, &SingleApplicationInstanceGuard::messageFromSecondary, &application,
                     &LauncherMain::onMessageFromSecondary, Qt::QueuedConnection);
    int result = 0;
    int monitorStatus = 0;
    {
        MainWindow window;
        monitorStatus = ExecutionMonitor::execute([&result] { result = QApplication::exec(); });
    }
    // An exception that left the event loop is a failure, not a normal quit.
    return monitorStatus != 0 ? monitorStatus : result;
}

std::optional<QString> LauncherMain::crashReportFile(const QStringList &arguments)
{
    const qsizetype index = arguments.indexOf(showCrashReportOption);
    if (index < 1 || index + 1 >= arguments.size())
        return std::nullopt;
    return arguments.at(index + 1);
}

void LauncherMain::applyStyleAndFonts()
{
    QApplication::setStyle(MStyle::create(QApplication::style()));
    kitDefaultFont();
    QApplication::setFont(defaultApplicationFont());
}

void LauncherMain::onMessageFromSecondary(const QByteArray &message)
{
    if (message != wakeUpMessage())
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (dynamic_cast<MainWindow *>(window))
            showAndActivateWindow(window);
    }
}
