#include "SingleApplicationInstanceGuard.h"

#include "impl/InstanceKey.h"
#include "impl/SingleApplicationInstanceGuardImpl.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using qtaux_network_impl::InstanceKey;
using qtaux_network_impl::SingleApplicationInstanceGuardImpl;

namespace {

constexpr int waitMillis = 30000;
const QString organizationName = QStringLiteral("Torvex Test");

struct KeyCase
{
    const char *name;
    const char *applicationName;
    const char *organizationName;
    const char *organizationDomain;
    const char *userName;
    const char *key;
};

class InstanceKeyTest : public testing::TestWithParam<KeyCase>
{
};

TEST_P(InstanceKeyTest, IsTheHexDigestOfTheNamesInOrder)
{
    const KeyCase &row = GetParam();
    EXPECT_EQ(InstanceKey::forNames(QString::fromUtf8(row.applicationName), QString::fromUtf8(row.organizationName),
                                    QString::fromUtf8(row.organizationDomain), QString::fromUtf8(row.userName)),
              row.key);
}

INSTANTIATE_TEST_SUITE_P(
    Names, InstanceKeyTest,
    testing::Values(
        KeyCase{"Launcher", "Torvex Server GUI", "Torvex", "", "alice", "f43bdbd9c44020cacbf60de488bae0af779538cd"},
        KeyCase{"OtherUser", "Torvex Server GUI", "Torvex", "", "bob", "47c80e7b1917bf13fa77fdde4be752748c5611ed"},
        KeyCase{"WithDomain", "Torvex Server GUI", "Torvex", "torvex.example", "alice",
                "ec889ac7ab1a5b04d9a6e4d3d17443d04dfe126d"},
        KeyCase{"DigestHoldsASlashByte", "Torvex Server GUI", "Torvex", "", "user1",
                "9b1aaee32f9b67ac768dd213025a411fd12709eb"},
        KeyCase{"NonAscii", "Ünïcödé", "Torvex", "", "jürgen", "4b5a9646ebcd0a54f7a888555fbc2580db76449b"},
        KeyCase{"Empty", "", "", "", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"}),
    rowName<KeyCase>);

TEST(InstanceKeyUserTest, IsTheEffectiveUsersLoginName)
{
    QProcess id;
    id.start("id", {"-un"});
    ASSERT_TRUE(id.waitForFinished(waitMillis));
    EXPECT_EQ(InstanceKey::currentUserName(), QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed());
}

// The guard's files go to a runtime directory of the test's own.
class GuardFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtimeDir.isValid());
        ASSERT_TRUE(QFile::setPermissions(m_runtimeDir.path(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        static int counter = 0;
        m_applicationName = QStringLiteral("guard-test-%1-%2").arg(getpid()).arg(++counter);
    }

    QString key() const
    {
        return InstanceKey::forNames(m_applicationName, organizationName, QString(), InstanceKey::currentUserName());
    }
    QString socketPath() const { return m_runtimeDir.filePath(key()); }

    // Frees a segment of the key that no process holds: a killed primary's, or one of an older key file
    // whose inode number the new file reuses (the segment key comes from it).
    void freeStaleSegment() const
    {
        QSharedMemory stale;
        stale.setNativeKey(socketPath() + ".shm");
        stale.attach();
    }

    QTemporaryDir m_runtimeDir;
    QString m_applicationName;
};

// The worker within this process, whose application object already exists.
class SingleApplicationInstanceGuardImplTest : public GuardFixture
{
protected:
    std::unique_ptr<SingleApplicationInstanceGuardImpl> makeGuard()
    {
        return std::make_unique<SingleApplicationInstanceGuardImpl>(m_runtimeDir.path(), key());
    }
};

TEST_F(SingleApplicationInstanceGuardImplTest, TheSecondIsALaterInstanceThatReachesTheFirst)
{
    auto primary = makeGuard();
    ASSERT_TRUE(primary->isPrimary());
    QSignalSpy reads(primary.get(), &SingleApplicationInstanceGuardImpl::messagesFromSecondary);
    auto secondary = makeGuard();
    ASSERT_FALSE(secondary->isPrimary());
    secondary->sendMessage("wake_up!");
    secondary->sendMessage("");
    secondary->sendMessage("third one");
    QList<QByteArray> received;
    while (received.size() < 3) {
        ASSERT_TRUE(reads.wait(waitMillis));
        received += reads.takeFirst().at(0).value<QList<QByteArray>>();
    }
    EXPECT_EQ(received, (QList<QByteArray>{QByteArray("wake_up!", 8), QByteArray(), "third one"}));
}

TEST_F(SingleApplicationInstanceGuardImplTest, AMessageWrittenInPiecesComesWhenItsLineIsComplete)
{
    auto primary = makeGuard();
    QSignalSpy reads(primary.get(), &SingleApplicationInstanceGuardImpl::messagesFromSecondary);
    QLocalSocket socket;
    socket.connectToServer(primary->socketPath());
    ASSERT_TRUE(socket.waitForConnected(waitMillis)) << socket.errorString().toStdString();
    socket.write("first\r\nsec");
    ASSERT_TRUE(socket.waitForBytesWritten(waitMillis));
    ASSERT_TRUE(reads.wait(waitMillis));
    EXPECT_EQ(reads.takeFirst().at(0).value<QList<QByteArray>>(), QList<QByteArray>{"first"});
    socket.write("ond\r");
    ASSERT_TRUE(socket.waitForBytesWritten(waitMillis));
    socket.write("\n");
    ASSERT_TRUE(socket.waitForBytesWritten(waitMillis));
    ASSERT_TRUE(reads.wait(waitMillis));
    EXPECT_EQ(reads.takeFirst().at(0).value<QList<QByteArray>>(), QList<QByteArray>{"second"});
    EXPECT_TRUE(reads.isEmpty());
}

TEST_F(SingleApplicationInstanceGuardImplTest, ThePrimaryGoneTheNextIsPrimary)
{
    auto primary = makeGuard();
    ASSERT_TRUE(primary->isPrimary());
    primary.reset();
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    EXPECT_TRUE(makeGuard()->isPrimary());
}

TEST_F(SingleApplicationInstanceGuardImplTest, WithoutARuntimeDirectoryTheProgramStillStarts)
{
    LogCapture log;
    SingleApplicationInstanceGuardImpl guard(QString(), key());
    EXPECT_TRUE(guard.isPrimary());
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{"No runtime directory: another instance can neither be found nor woken up"});
}

TEST_F(SingleApplicationInstanceGuardImplTest, ASegmentThatCannotBeMadeIsNoOtherInstance)
{
    LogCapture log;
    SingleApplicationInstanceGuardImpl guard(m_runtimeDir.filePath("missing"), key());
    EXPECT_TRUE(guard.isPrimary());
    const QStringList critical = log.texts(QtCriticalMsg);
    ASSERT_EQ(critical.size(), 2) << critical.join('\n').toStdString();
    EXPECT_TRUE(critical.at(0).startsWith("Failed to create QSharedMemory: \"")) << critical.at(0).toStdString();
    EXPECT_TRUE(critical.at(1).startsWith("Failed to start QLocalServer: \"")) << critical.at(1).toStdString();
}

// The probe program, started as the launcher starts: guard first, then the application object on X.
class Probe
{
public:
    Probe(const QString &runtimeDir, const QString &applicationName, const QStringList &messages,
          std::function<void()> afterKill)
        : m_afterKill(std::move(afterKill))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtimeDir);
        environment.insert("LSAN_OPTIONS", "suppressions=" TEST_DATA_DIR "/probe_lsan_suppressions.txt");
        m_process.setProcessEnvironment(environment);
        m_process.start(SINGLE_INSTANCE_PROBE, QStringList{applicationName} + messages);
    }

    ~Probe()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

    // The next line of its output, or empty text when it ended without one.
    QString nextLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(waitMillis))
                return m_process.canReadLine() ? nextLine() : QString();
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    bool finishesWithZero()
    {
        return m_process.waitForFinished(waitMillis) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }

    // As kill -9 does: the primary's segment outlives it.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(waitMillis);
        m_afterKill();
    }

    QString errorOutput() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    std::function<void()> m_afterKill;
};

class SingleApplicationInstanceGuardTest : public GuardFixture
{
protected:
    std::unique_ptr<Probe> start(const QStringList &messages = {})
    {
        return std::make_unique<Probe>(m_runtimeDir.path(), m_applicationName, messages, [this] {
            if (m_freeSegmentsOfKilledProbes)
                freeStaleSegment();
        });
    }

    static QString primaryLine()
    {
        return "primary " + qEnvironmentVariable("QT_QPA_PLATFORM", "xcb");
    }

    static QString messageLine(const QByteArray &message) { return "message " + QString::fromLatin1(message.toHex()); }

    // Off where the test shows that the next start frees the segment itself.
    bool m_freeSegmentsOfKilledProbes = true;
};

TEST_F(SingleApplicationInstanceGuardTest, ALaterStartWakesThePrimaryWithEightBytes)
{
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    auto secondary = start({"wake_up!"});
    EXPECT_EQ(secondary->nextLine(), "secondary");
    EXPECT_TRUE(secondary->finishesWithZero());
    EXPECT_EQ(primary->nextLine(), messageLine(QByteArray("wake_up!", 8)));
}

TEST_F(SingleApplicationInstanceGuardTest, TwoMessagesOfOneStartArriveInOrder)
{
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    auto secondary = start({"first", "second"});
    EXPECT_TRUE(secondary->finishesWithZero());
    EXPECT_EQ(primary->nextLine(), messageLine("first"));
    EXPECT_EQ(primary->nextLine(), messageLine("second"));
}

TEST_F(SingleApplicationInstanceGuardTest, AfterAKilledPrimaryTheNextStartIsPrimary)
{
    m_freeSegmentsOfKilledProbes = false;
    auto killed = start();
    ASSERT_EQ(killed->nextLine(), primaryLine()) << killed->errorOutput().toStdString();
    killed->kill();
    m_freeSegmentsOfKilledProbes = true;
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    auto secondary = start({"wake_up!"});
    EXPECT_EQ(secondary->nextLine(), "secondary");
    EXPECT_EQ(primary->nextLine(), messageLine("wake_up!"));
}

TEST_F(SingleApplicationInstanceGuardTest, APrimaryThatEndsLeavesNothingBehind)
{
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    ASSERT_TRUE(QFileInfo::exists(socketPath() + ".shm"));
    auto secondary = start({"quit"});
    EXPECT_TRUE(secondary->finishesWithZero());
    EXPECT_EQ(primary->nextLine(), messageLine("quit"));
    EXPECT_TRUE(primary->finishesWithZero()) << primary->errorOutput().toStdString();
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    EXPECT_FALSE(QFileInfo::exists(socketPath() + ".shm"));
}

TEST_F(SingleApplicationInstanceGuardTest, TheSocketIsTheOwnersOnly)
{
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    struct stat status{};
    ASSERT_EQ(stat(QFile::encodeName(socketPath()).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 077, 0u) << std::oct << status.st_mode;
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_TRUE(QFileInfo::exists(socketPath() + ".shm"));
}

TEST_F(SingleApplicationInstanceGuardTest, ALaterStartWithoutAServerLogsAndEnds)
{
    // This process holds the segment as a primary whose server is gone would.
    freeStaleSegment();
    QSharedMemory segment;
    segment.setNativeKey(socketPath() + ".shm");
    ASSERT_TRUE(segment.create(1));
    auto secondary = start({"wake_up!"});
    EXPECT_EQ(secondary->nextLine(), "secondary");
    EXPECT_TRUE(secondary->finishesWithZero());
    EXPECT_TRUE(secondary->errorOutput().contains("Failed to connect to QLocalServer: \""));
}

} // namespace
