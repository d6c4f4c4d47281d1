/*
 * Builds a launcher widget against stored settings and fake server programs, then drives and
 * inspects it from tests. A test saves its launch settings and writes a script, passes the
 * script's path to createWidget, and then looks controls up in the widget tree by type and object
 * name. Those lookups dereference m_widget, so createWidget has to come first.
 */
#include "LauncherFixture.h"

#include "MLineEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTimer>

void LauncherFixture::SetUp()
{
    ASSERT_TRUE(m_store.isValid());
    ASSERT_TRUE(m_dir.isValid());
    m_clock = std::make_unique<TestGreenClock>();
}

void LauncherFixture::TearDown()
{
    // The widget goes first, while the clock and configuration it was running with still exist.
    m_widget.reset();
    m_clock.reset();
    // Deleting null does nothing, so this also holds when no global configuration was made.
    delete ApplicationConfig::globalInstanceOrNull();
}

void LauncherFixture::storeLaunchConfig(const QString &host, quint16 port, const QString &storageDir,
                                        const QString &otherOptions)
{
    ServerLaunchConfig config;
    config.m_listenHost = host;
    config.m_listenPort = port;
    config.m_storageDir = storageDir;
    config.m_otherOptions = otherOptions;
    Config::global()->setCommonConfigSection(config);
}

QString LauncherFixture::writeFakeServer(const QString &name, const QString &body)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // An empty path tells the caller that the script could not be created.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray("#!") + TORVEX_PYTHON3 + "\nimport os, signal, sys, time\n" + body.toUtf8());
    // Linux refuses to execute a file still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void LauncherFixture::createWidget(const QString &serverProgram)
{
    m_widget = std::make_unique<CentralWidget>(serverProgram, &m_settingsOpener, nullptr);
}

int LauncherFixture::execApplication(const std::function<void()> &action, int timeoutMillis)
{
    // A zero delay runs the action once the loop is running; an exit requested before exec would
    // have no effect.
    QTimer::singleShot(0, qApp, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(timeoutMillis);
    return QApplication::exec();
}

void LauncherFixture::clickAt(const QPoint &globalPos, int button)
{
    // Blocks until xdotool exits; the widget handles the click only when events are next
    // processed.
    QProcess::execute("xdotool", {"mousemove", QString::number(globalPos.x()), QString::number(globalPos.y()),
                                  "click", QString::number(button)});
}

QProcess *LauncherFixture::process() const
{
    // Null when the widget has no QProcess beneath it.
    return m_widget->findChild<QProcess *>();
}

QPushButton *LauncherFixture::startStopButton() const
{
    return m_widget->findChild<QPushButton *>("startStop");
}

QTextBrowser *LauncherFixture::view() const
{
    return m_widget->findChild<QTextBrowser *>("processViewer");
}

QString LauncherFixture::viewText() const
{
    return view()->toPlainText();
}

bool LauncherFixture::fieldsEnabled() const
{
    // One disabled field is enough to give false.
    return m_widget->findChild<QComboBox *>("listenHost")->isEnabled()
           && m_widget->findChild<MLineEdit *>("listenPort")->isEnabled()
           && m_widget->findChild<MLineEdit *>("storageDir")->isEnabled()
           && m_widget->findChild<MLineEdit *>("otherOptions")->isEnabled();
}
