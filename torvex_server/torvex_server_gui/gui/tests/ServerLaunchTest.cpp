#include "LauncherFixture.h"
#include "MainThreadWait.h"

#include "config/PathUtil.h"

#include "ServerProcess.h"
#include "SqliteCli.h"
#include "WaitUntil.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <signal.h>
#include <unistd.h>

namespace {

constexpr int ServerTimeoutMillis = 120000;

// The real server program beside the launcher, as its child on 127.0.0.1: a storage directory used before, so
// that no key is made, and runtime and data directories of the test's own, which the child inherits.
class ServerLaunchTest : public LauncherFixture
{
protected:
    void SetUp() override
    {
        LauncherFixture::SetUp();
        m_previousRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("runtime") && QDir(m_dir.path()).mkpath("data"));
        QFile::setPermissions(m_dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.filePath("runtime")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("data")));
        ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir()));
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        m_port = probe.serverPort();
    }

    void TearDown() override
    {
        LauncherFixture::TearDown();
        qputenv("XDG_RUNTIME_DIR", m_previousRuntimeDir);
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    }

    QString storageDir() const { return m_dir.filePath("storage"); }

    bool portAccepts() const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        return socket.waitForConnected(1000);
    }

    int countInView(const QString &text) const { return viewText().count(text); }

    QByteArray m_previousRuntimeDir;
    QByteArray m_previousDataHome;
    quint16 m_port = 0;
};

TEST_F(ServerLaunchTest, KeepsTheRealServerRunningUntilStop)
{
    ASSERT_TRUE(QFileInfo(PathUtil::torvexServerAppPathName()).isExecutable());
    storeLaunchConfig("127.0.0.1", m_port, storageDir());
    m_widget = std::make_unique<CentralWidget>(nullptr);
    m_widget->start();
    QTRY_VERIFY_WITH_TIMEOUT(countInView("Successfully bound to") == 1, ServerTimeoutMillis);
    EXPECT_TRUE(viewText().contains("Starting Torvex Server...")) << viewText().toStdString();
    QTRY_VERIFY(portAccepts());

    // At the main thread, which the server's monitor watches: a fault sent to the whole process may land on a
    // thread of no monitor, which ends it by the sanitizers' own handler, an ordinary exit.
    const pid_t pid = static_cast<pid_t>(process()->processId());
    ASSERT_TRUE(waitUntil([pid] { return mainThreadWaitsInPoll(pid); }, ServerTimeoutMillis));
    ASSERT_EQ(syscall(SYS_tgkill, pid, pid, SIGSEGV), 0);
    // The view says how the server ended when it was not a crash.
    QTRY_VERIFY2_WITH_TIMEOUT(viewText().contains("Process crashed. Exit code:"), qPrintable(viewText().right(2000)),
                              ServerTimeoutMillis);
    EXPECT_TRUE(viewText().contains("(Crashed)")) << viewText().toStdString();
    EXPECT_EQ(startStopButton()->text(), "Stop");

    m_clock->tickAt(CentralWidget::RestartDelayMillis);
    EXPECT_TRUE(viewText().contains("Restarting...")) << viewText().toStdString();
    QTRY_VERIFY_WITH_TIMEOUT(countInView("Successfully bound to") == 2, ServerTimeoutMillis);
    QTRY_VERIFY(portAccepts());

    startStopButton()->click();
    EXPECT_TRUE(viewText().contains("Process finished. Exit code: 0.")) << viewText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(ServerProcess::databaseFilePath(storageDir()) + ".lock"));
    EXPECT_EQ(startStopButton()->text(), "Start");
}

// The launcher's other options reach the server: an accounts file gives the started server its administrator.
TEST_F(ServerLaunchTest, OtherOptionsGiveTheServerItsAdministrator)
{
    const QString accounts = m_dir.filePath("initial accounts.json");
    QFile file(accounts);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\n    \"administrator\": {\"user_name\": \"chief\", \"nickname\": \"Administrator\", "
               "\"password\": \"Xq7-long-and-random\"},\n    \"test_users\": []\n}\n");
    file.close();
    storeLaunchConfig("127.0.0.1", m_port, storageDir(), QString("--initial-accounts \"%1\"").arg(accounts));
    m_widget = std::make_unique<CentralWidget>(nullptr);
    m_widget->start();
    QTRY_VERIFY_WITH_TIMEOUT(countInView("Successfully bound to") == 1, ServerTimeoutMillis);
    m_widget->stop();
    ASSERT_TRUE(viewText().contains("Process finished. Exit code: 0.")) << viewText().toStdString();
    EXPECT_EQ(SqliteCli(ServerProcess::databaseFilePath(storageDir()))
                  .run("SELECT USER_NAME, IS_ADMIN FROM USER WHERE USER_NAME = 'chief'"),
              "chief|1");
    EXPECT_FALSE(viewText().contains("Xq7-long-and-random"));
}

} // namespace
