/*
 * Tests the guard that makes the first start of a program for a user the primary and lets later
 * starts send it messages. The tests work at three levels: the key made from the names, the
 * guard's worker inside this process, and whole probe processes that are started and killed.
 * GuardFixture gives each test its own directory and application name and derives the segment and
 * socket paths from them, so that a test can inspect, occupy or clear them from outside. Raw peers
 * on the socket and a test clock check the bounds on line size, number of connections and
 * connection time.
 */
#include "SingleApplicationInstanceGuard.h"

#include "impl/InstanceKey.h"
#include "impl/SingleApplicationInstanceGuardImpl.h"

#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TestGreenClock.h"

#include <QDir>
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

// Only an upper bound: the waits return as soon as their event comes, so a passing test does not
// spend this time.
constexpr int waitMillis = 30000;
// Goes into key(), so the paths derived by the fixture fit a probe only if the probe runs under
// the same organization.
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

// The digests are constants and not computed here, because separately built programs find each
// other only by an equal key: a change of order, encoding or hash has to fail. The rows for alice
// and bob differ in the user alone, and their keys differ, so two users do not share an instance.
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
    // id -un prints the name of the effective user followed by a line end, which trimmed() takes
    // off.
    id.start("id", {"-un"});
    ASSERT_TRUE(id.waitForFinished(waitMillis));
    EXPECT_EQ(InstanceKey::currentUserName(), QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed());
}

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The guard's files go to a runtime directory of the test's own, of the given path length when one is set.
class GuardFixture : public testing::Test
{
protected:
    // 0 keeps the temporary directory's own path; a positive value asks for a path of exactly that
    // many characters.
    explicit GuardFixture(int runtimeDirLength = 0)
        : m_runtimeDirLength(runtimeDirLength)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_runtimeDir.isValid());
        ASSERT_TRUE(QFile::setPermissions(m_runtimeDir.path(), ownerOnly));
        m_runtimeDirPath = m_runtimeDir.path();
        if (m_runtimeDirLength > 0) {
            // Leaves room for the slash: a base path of 30 characters and a wanted length of 100
            // give 100 - 30 - 1 = 69, and 30 + 1 + 69 is 100 again. The check below fails when the
            // base path is already too long.
            const qsizetype padding = m_runtimeDirLength - m_runtimeDirPath.size() - 1;
            ASSERT_GT(padding, 0);
            m_runtimeDirPath += '/' + QString(padding, 'r');
            ASSERT_TRUE(QDir().mkdir(m_runtimeDirPath));
            ASSERT_TRUE(QFile::setPermissions(m_runtimeDirPath, ownerOnly));
            ASSERT_EQ(m_runtimeDirPath.size(), m_runtimeDirLength);
        }
        static int counter = 0;
        // The process id and the counter make the name, and with it the key, differ between tests
        // and between test runs at the same time. Without that they could meet in the same folder
        // of the temporary directory.
        m_applicationName = QStringLiteral("guard-test-%1-%2").arg(getpid()).arg(++counter);
    }

    // A killed primary leaves its socket, and its folder in the temporary directory; removed without following
    // a link a test made there.
    void TearDown() override
    {
        // Here the socket lies inside m_runtimeDir, which removes itself with its content.
        if (m_runtimeDirLength == 0)
            return;
        // The socket goes first, because rmdir removes only an empty folder.
        QFile::remove(socketPath());
        if (!QFileInfo(socketFolder()).isSymLink())
            QDir().rmdir(socketFolder());
        // Takes away a link or a plain file in the folder's place. It does nothing to a directory,
        // which the lines above deal with.
        QFile::remove(socketFolder());
    }

    QString key() const
    {
        return InstanceKey::forNames(m_applicationName, organizationName, QString(), InstanceKey::currentUserName());
    }
    QString segmentKeyPath() const { return m_runtimeDirPath + '/' + key() + ".shm"; }
    // A socket's address holds 107 bytes of path: the socket of a long runtime directory lies in a folder of the
    // key in the temporary directory.
    QString socketFolder() const
    {
        // With /tmp as the temporary directory the socket's path takes 4 + 1 + 40 + 1 + 40 = 86
        // bytes, the key being 40 hex digits, and so fits.
        return m_runtimeDirLength == 0 ? m_runtimeDirPath : QDir::tempPath() + '/' + key();
    }
    QString socketPath() const { return socketFolder() + '/' + key(); }

    // Frees a segment of the key that no process holds: a killed primary's, or one of an older key file
    // whose inode number the new file reuses (the segment key comes from it).
    void freeStaleSegment() const
    {
        QSharedMemory stale;
        stale.setNativeKey(segmentKeyPath());
        // When the object goes out of scope it detaches as the last user, on which Qt removes the
        // segment. If there is no segment, attach() fails and nothing is changed.
        stale.attach();
    }

    QTemporaryDir m_runtimeDir;
    int m_runtimeDirLength = 0;
    QString m_runtimeDirPath;
    QString m_applicationName;
};

// The worker within this process, whose application object already exists.
class SingleApplicationInstanceGuardImplTest : public GuardFixture
{
protected:
    using GuardFixture::GuardFixture;

    // Two calls give two guards over the same directory and key, which stand to each other as two
    // starts of the program do.
    std::unique_ptr<SingleApplicationInstanceGuardImpl> makeGuard()
    {
        return std::make_unique<SingleApplicationInstanceGuardImpl>(m_runtimeDirPath, key());
    }
};

TEST_F(SingleApplicationInstanceGuardImplTest, TheSecondIsALaterInstanceThatReachesTheFirst)
{
    auto primary = makeGuard();
    ASSERT_TRUE(primary->isPrimary());
    // Set up before the second guard exists, so no message can come unseen.
    QSignalSpy reads(primary.get(), &SingleApplicationInstanceGuardImpl::messagesFromSecondary);
    auto secondary = makeGuard();
    ASSERT_FALSE(secondary->isPrimary());
    secondary->sendMessage("wake_up!");
    // An empty message has to arrive as an empty entry and must not be dropped.
    secondary->sendMessage("");
    secondary->sendMessage("third one");
    QList<QByteArray> received;
    // One signal carries a list, and how the messages are spread over signals is not fixed, so the
    // loop collects until all three are there.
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
    // One whole line and the start of the next: first is handed on at once, while sec has to wait
    // in the primary until the rest of its line has come.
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
    // A signal for an unfinished piece would be left over here.
    EXPECT_TRUE(reads.isEmpty());
}

TEST_F(SingleApplicationInstanceGuardImplTest, ThePrimaryGoneTheNextIsPrimary)
{
    auto primary = makeGuard();
    ASSERT_TRUE(primary->isPrimary());
    primary.reset();
    // An orderly end takes the socket file with it, and the segment too, or the next guard would
    // count itself as a later instance.
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    EXPECT_TRUE(makeGuard()->isPrimary());
}

TEST_F(SingleApplicationInstanceGuardImplTest, WithoutARuntimeDirectoryTheProgramStillStarts)
{
    LogCapture log;
    SingleApplicationInstanceGuardImpl guard(QString(), key());
    EXPECT_TRUE(guard.isPrimary());
    // Exactly one message is expected: the guard reports the missing directory and does not add
    // failures of a segment or a server, as it does in the next test.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{"No runtime directory: another instance can neither be found nor woken up"});
}

TEST_F(SingleApplicationInstanceGuardImplTest, ASegmentThatCannotBeMadeIsNoOtherInstance)
{
    LogCapture log;
    // The directory is never made, so neither the segment nor the socket can be created, and each
    // logs its own failure in that order. Only a segment that exists already means another
    // instance; any other failure leaves the guard primary so that the program can start.
    SingleApplicationInstanceGuardImpl guard(m_runtimeDir.filePath("missing"), key());
    EXPECT_TRUE(guard.isPrimary());
    const QStringList critical = log.texts(QtCriticalMsg);
    ASSERT_EQ(critical.size(), 2) << critical.join('\n').toStdString();
    EXPECT_TRUE(critical.at(0).startsWith("Failed to create QSharedMemory: \"")) << critical.at(0).toStdString();
    EXPECT_TRUE(critical.at(1).startsWith("Failed to start QLocalServer: \"")) << critical.at(1).toStdString();
}

// A peer of the same user that connects to the primary's socket and writes what it likes.
class GuardPeer
{
public:
    explicit GuardPeer(const QString &socketPath)
        : m_disconnected(&m_socket, &QLocalSocket::disconnected)
    {
        // The spy is connected by now, so a connection that the primary closes early is recorded
        // as well.
        m_socket.connectToServer(socketPath);
        m_connected = m_socket.waitForConnected(waitMillis);
    }

    bool isConnected() const { return m_connected && m_socket.state() == QLocalSocket::ConnectedState; }
    // Qt buffers the bytes and sends them as the event loop runs, so even 10 MB do not block here.
    // That matters where the primary that must read them runs in this same thread.
    void write(const QByteArray &bytes) { m_socket.write(bytes); }
    // Runs the event loop until the primary has closed the connection.
    bool waitUntilClosed() { return !m_disconnected.isEmpty() || m_disconnected.wait(waitMillis); }

private:
    // Declared before the spy, which needs the finished socket when it is constructed.
    QLocalSocket m_socket;
    QSignalSpy m_disconnected;
    bool m_connected = false;
};

struct GuardPeerCase
{
    const char *name;
    QByteArray bytes;
    QList<QByteArray> messages; // handed on before the connection ends
    bool closedAtOnce;          // else it stays open until the deadline
};

class GuardHostilePeerTest : public SingleApplicationInstanceGuardImplTest,
                             public testing::WithParamInterface<GuardPeerCase>
{
};

// The size counts the line end: guardLineOfSize(10) is eight x and the two bytes of the line end.
// The size must be at least 2.
QByteArray guardLineOfSize(qsizetype size)
{
    return QByteArray(size - 2, 'x') + "\r\n";
}

// Whatever a peer sends, the primary keeps no more than one line and no connection past its deadline.
TEST_P(GuardHostilePeerTest, ThePrimaryHandsOnWholeLinesAndEndsTheConnectionAtItsBound)
{
    const GuardPeerCase &row = GetParam();
    // Made before the guard, so that no deadline can start on the real time.
    TestGreenClock clock;
    auto primary = makeGuard();
    QSignalSpy reads(primary.get(), &SingleApplicationInstanceGuardImpl::messagesFromSecondary);
    GuardPeer peer(primary->socketPath());
    ASSERT_TRUE(peer.isConnected());
    // The deadline counts from the accept, which the frozen clock puts at its start.
    QTRY_VERIFY_WITH_TIMEOUT(primary->findChild<QLocalSocket *>() != nullptr, waitMillis);
    peer.write(row.bytes);
    QList<QByteArray> received;
    while (received.size() < row.messages.size()) {
        // QSignalSpy::wait() returns only for a signal that comes after the call, so signals
        // recorded earlier are taken first.
        ASSERT_TRUE(!reads.isEmpty() || reads.wait(waitMillis));
        received += reads.takeFirst().at(0).value<QList<QByteArray>>();
    }
    EXPECT_EQ(received, row.messages);
    // In the rows that are closed at once the clock is not moved, so it is the bound on the line
    // and not the deadline that ends the connection.
    if (!row.closedAtOnce) {
        // The two ticks lie 1000 ms on either side of the deadline: the connection must outlive
        // the first and not the second.
        clock.tickAt(SingleApplicationInstanceGuardImpl::ConnectionDeadlineMillis - 1000);
        EXPECT_TRUE(peer.isConnected());
        clock.tickAt(SingleApplicationInstanceGuardImpl::ConnectionDeadlineMillis + 1000);
    }
    EXPECT_TRUE(peer.waitUntilClosed());
    // Nothing may be handed on beyond the expected messages, neither a part line nor what follows
    // a line that was too long.
    EXPECT_TRUE(reads.isEmpty());
}

constexpr qsizetype guardMaxLine = SingleApplicationInstanceGuardImpl::MaxLineBytes;

// MaxLineBytes includes the line end, so the longest message has MaxLineBytes - 2 bytes, and a
// line one byte longer ends the connection. A good line before the long one is still handed on;
// one behind it, even in the same piece, is not.
INSTANTIATE_TEST_SUITE_P(
    Peers, GuardHostilePeerTest,
    testing::Values(
        GuardPeerCase{"TenMegabytesWithoutALineEnd", QByteArray(10 * 1024 * 1024, 'x'), {}, true},
        GuardPeerCase{"ALineOneByteTooLongAfterAGoodOne", "wake_up!\r\n" + guardLineOfSize(guardMaxLine + 1),
                        {"wake_up!"}, true},
        GuardPeerCase{"ALongLineWithItsEndInOnePiece", guardLineOfSize(guardMaxLine + 100) + "wake_up!\r\n", {}, true},
        GuardPeerCase{"ALineOfTheBoundIsAMessage", guardLineOfSize(guardMaxLine), {QByteArray(guardMaxLine - 2, 'x')}, false},
        GuardPeerCase{"Silent", QByteArray(), {}, false},
        GuardPeerCase{"APartLineAndThenSilence", "wake_", {}, false},
        GuardPeerCase{"AMessageAndThenStaying", "wake_up!\r\n", {"wake_up!"}, false}),
    rowName<GuardPeerCase>);

TEST_F(SingleApplicationInstanceGuardImplTest, AConnectionPastTheBoundIsClosedAtOnce)
{
    auto primary = makeGuard();
    std::vector<std::unique_ptr<GuardPeer>> peers;
    // One more than the bound. The last peer has to be turned away, while the earlier ones keep
    // their connections.
    for (int i = 0; i < SingleApplicationInstanceGuardImpl::MaxConnections + 1; ++i) {
        peers.push_back(std::make_unique<GuardPeer>(primary->socketPath()));
        // Holds even for the peer that is one too many: the system queues a connection before the
        // primary has looked at it, and the close comes only when the event loop runs.
        ASSERT_TRUE(peers.back()->isConnected());
    }
    EXPECT_TRUE(peers.back()->waitUntilClosed());
    for (int i = 0; i < SingleApplicationInstanceGuardImpl::MaxConnections; ++i)
        EXPECT_TRUE(peers.at(i)->isConnected()) << i;

    // A place comes free when a connection ends.
    QSignalSpy reads(primary.get(), &SingleApplicationInstanceGuardImpl::messagesFromSecondary);
    peers.front().reset();
    // Each connection the primary keeps is a QLocalSocket child of the guard. Waiting for the
    // count to drop makes sure the primary has noticed the end; a peer arriving earlier could
    // still find all places taken.
    QTRY_COMPARE_WITH_TIMEOUT(primary->findChildren<QLocalSocket *>().size(),
                              SingleApplicationInstanceGuardImpl::MaxConnections - 1, waitMillis);
    GuardPeer late(primary->socketPath());
    late.write("wake_up!\r\n");
    ASSERT_TRUE(reads.wait(waitMillis));
    EXPECT_EQ(reads.takeFirst().at(0).value<QList<QByteArray>>(), QList<QByteArray>{"wake_up!"});
}

// In a directory path of 100 characters the socket's path would need 100 + 1 + 40 = 141 bytes,
// more than an address holds, so these tests exercise the folder in the temporary directory.
class LongRuntimeDirGuardTest : public SingleApplicationInstanceGuardImplTest
{
protected:
    LongRuntimeDirGuardTest()
        : SingleApplicationInstanceGuardImplTest(100)
    {
    }
};

TEST_F(LongRuntimeDirGuardTest, TheSocketLiesInAPrivateFolderOfTheKeyThatGoesWithThePrimary)
{
    auto primary = makeGuard();
    EXPECT_EQ(primary->socketPath(), socketPath());
    struct stat folder{};
    // lstat does not follow links, so a link to a directory would fail the check below.
    ASSERT_EQ(lstat(QFile::encodeName(socketFolder()).constData(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    // The mask covers the permission bits and the special bits, so the mode must be 0700 exactly.
    EXPECT_EQ(folder.st_mode & 07777, 0700u) << std::oct << folder.st_mode;
    // Only the socket moves to the other folder; the segment's key file stays in the runtime
    // directory.
    EXPECT_TRUE(QFileInfo::exists(segmentKeyPath()));
    auto secondary = makeGuard();
    EXPECT_FALSE(secondary->isPrimary());
    EXPECT_TRUE(secondary->sendMessage("wake_up!"));
    // The later instance goes first, so that the folder's removal is seen to come from the end of
    // the primary.
    secondary.reset();
    primary.reset();
    EXPECT_FALSE(QFileInfo::exists(socketFolder()));
}

// A temporary directory as long as the runtime one leaves /tmp for the socket's folder.
TEST_F(LongRuntimeDirGuardTest, ALongTemporaryDirectoryLeavesTheSocketInTmp)
{
    const QByteArray previous = qgetenv("TMPDIR");
    // QDir::tempPath() follows TMPDIR on Unix. A folder there would give 100 + 1 + 40 + 1 + 40 =
    // 182 bytes, which is too long again.
    qputenv("TMPDIR", QFile::encodeName(m_runtimeDirPath));
    {
        // The enclosing scope ends both guards before the folder is looked for and before TMPDIR
        // is put back.
        auto primary = makeGuard();
        EXPECT_EQ(primary->socketPath(), "/tmp/" + key() + '/' + key());
        auto secondary = makeGuard();
        EXPECT_TRUE(secondary->sendMessage("wake_up!"));
    }
    EXPECT_FALSE(QFileInfo::exists("/tmp/" + key()));
    // qgetenv gives a null array for an unset variable, so a variable that was not there is
    // removed again and not left behind empty.
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}

struct ForeignFolderCase
{
    const char *name;
    // Makes the folder's path in the way of the row, given a private folder of the test for a link's target.
    std::function<bool(const QString &folder, const QString &elsewhere)> make;
};

class ForeignSocketFolderTest : public LongRuntimeDirGuardTest, public testing::WithParamInterface<ForeignFolderCase>
{
};

// A folder of the key that others may enter or that is no folder of this user's is never used.
TEST_P(ForeignSocketFolderTest, NeitherInstanceUsesIt)
{
    const QString elsewhere = m_runtimeDir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    ASSERT_TRUE(QFile::setPermissions(elsewhere, ownerOnly));
    ASSERT_TRUE(GetParam().make(socketFolder(), elsewhere));
    LogCapture log;
    auto primary = makeGuard();
    // Being primary depends on the segment in the runtime directory, which the unusable folder
    // does not touch. The second guard therefore still knows that it is a later instance; only
    // messages cannot pass.
    EXPECT_TRUE(primary->isPrimary());
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    // Matters for the row with the link: nothing may have been written through it into its target.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    auto secondary = makeGuard();
    EXPECT_FALSE(secondary->isPrimary());
    EXPECT_FALSE(secondary->sendMessage("wake_up!"));
    const QString notPrivate = "The folder of the local socket " + socketFolder() + " is not this user's alone";
    // Both instances check the folder for themselves, so the complaint comes twice, followed once
    // by the failure to listen and once by the failure to connect. The exact list also rules out
    // further critical messages.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{notPrivate, "Failed to start QLocalServer: no private folder for its socket", notPrivate,
                           "Failed to connect to QLocalServer: no private folder for its socket"}));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ForeignSocketFolderTest,
    testing::Values(ForeignFolderCase{"OpenToOthers",
                                      [](const QString &folder, const QString &) {
                                          // Gives mode 0705: the folder belongs to this user, but
                                          // others may list and enter it.
                                          return QDir().mkdir(folder)
                                                 && QFile::setPermissions(folder, ownerOnly | QFileDevice::ReadOther
                                                                                      | QFileDevice::ExeOther);
                                      }},
                    ForeignFolderCase{"ALinkToAnotherFolder",
                                      [](const QString &folder, const QString &elsewhere) {
                                          // The target is itself a private folder of this user, so
                                          // only a check of the link and not of what it points to
                                          // can refuse it.
                                          return QFile::link(elsewhere, folder);
                                      }},
                    ForeignFolderCase{"AFile",
                                      [](const QString &folder, const QString &) {
                                          QFile file(folder);
                                          return file.open(QIODevice::WriteOnly);
                                      }}),
    rowName<ForeignFolderCase>);

// The probe program, started as the launcher starts: guard first, then the application object on X.
class Probe
{
public:
    Probe(const QString &runtimeDir, const QString &applicationName, const QStringList &messages,
          std::function<void()> afterKill)
        : m_afterKill(std::move(afterKill))
    {
        // Starts from this process's environment, so the probe keeps what it needs to reach the
        // display, and overrides only the entries below.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtimeDir);
        // Read by the leak checker alone, so it has no effect on a probe built without one.
        environment.insert("LSAN_OPTIONS", "suppressions=" TEST_DATA_DIR "/probe_lsan_suppressions.txt");
        m_process.setProcessEnvironment(environment);
        // Returns without waiting for the process; nextLine() is what synchronizes a test with its
        // probe.
        m_process.start(SINGLE_INSTANCE_PROBE, QStringList{applicationName} + messages);
    }

    // Ends a probe that still runs, also when a failed ASSERT leaves the test early.
    ~Probe()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

    // The next line of its output, or empty text when it ended without one.
    QString nextLine()
    {
        while (!m_process.canReadLine()) {
            // The wait fails when the process ends or the time is up. A last complete line may
            // have come in by then, so it is looked for once more; in that case the inner call
            // returns it without waiting.
            if (!m_process.waitForReadyRead(waitMillis))
                return m_process.canReadLine() ? nextLine() : QString();
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    bool finishesWithZero() { return finishesWith(0); }
    bool finishesWithOne() { return finishesWith(1); }

    qint64 processId() const { return m_process.processId(); }

    // As kill -9 does: the primary's segment outlives it.
    void kill()
    {
        m_process.kill();
        // The process has to be gone before the callback runs, as a segment is freed only when
        // nothing else is attached to it.
        m_process.waitForFinished(waitMillis);
        m_afterKill();
    }

    QString errorOutput() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    bool finishesWith(int exitCode)
    {
        // waitForFinished() returns false for a process already known to have ended, so this can
        // be asked only once for each probe.
        return m_process.waitForFinished(waitMillis) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == exitCode;
    }

    QProcess m_process;
    std::function<void()> m_afterKill;
};

struct RuntimeDirCase
{
    const char *name;
    int length; // 0: the temporary directory's own path
};

class SingleApplicationInstanceGuardTest : public GuardFixture, public testing::WithParamInterface<RuntimeDirCase>
{
protected:
    // GetParam() is a static function in gtest, so the length is available here before the
    // parameter base class is constructed.
    SingleApplicationInstanceGuardTest()
        : GuardFixture(GetParam().length)
    {
    }

    std::unique_ptr<Probe> start(const QStringList &messages = {})
    {
        // The callback uses this fixture, so a probe must not outlive it. The tests keep their
        // probes in local variables, which are gone before the fixture is.
        return std::make_unique<Probe>(m_runtimeDirPath, m_applicationName, messages, [this] {
            if (m_freeSegmentsOfKilledProbes)
                freeStaleSegment();
        });
    }

    static QString primaryLine()
    {
        // The line names the platform plugin, xcb unless the environment chooses another, so it
        // also shows that the application object came up after the guard.
        return "primary " + qEnvironmentVariable("QT_QPA_PLATFORM", "xcb");
    }

    // Hex keeps any bytes of a message on one line of output: quit is expected as 71756974.
    static QString messageLine(const QByteArray &message) { return "message " + QString::fromLatin1(message.toHex()); }

    // Off where the test shows that the next start frees the segment itself.
    bool m_freeSegmentsOfKilledProbes = true;
};

TEST_P(SingleApplicationInstanceGuardTest, ALaterStartWakesThePrimaryWithEightBytes)
{
    auto primary = start();
    // The first line shows that the guard is in place. Starting the second probe before that would
    // leave open which of them becomes primary.
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    auto secondary = start({"wake_up!"});
    EXPECT_EQ(secondary->nextLine(), "secondary");
    EXPECT_TRUE(secondary->finishesWithZero());
    EXPECT_EQ(primary->nextLine(), messageLine(QByteArray("wake_up!", 8)));
}

TEST_P(SingleApplicationInstanceGuardTest, TwoMessagesOfOneStartArriveInOrder)
{
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    auto secondary = start({"first", "second"});
    EXPECT_TRUE(secondary->finishesWithZero());
    EXPECT_EQ(primary->nextLine(), messageLine("first"));
    EXPECT_EQ(primary->nextLine(), messageLine("second"));
}

TEST_P(SingleApplicationInstanceGuardTest, AfterAKilledPrimaryTheNextStartIsPrimary)
{
    // The killed process's segment has to stay, or the next start would have nothing left over to
    // deal with.
    m_freeSegmentsOfKilledProbes = false;
    auto killed = start();
    ASSERT_EQ(killed->nextLine(), primaryLine()) << killed->errorOutput().toStdString();
    killed->kill();
    // On again, so that the probe started next is cleaned up after when its destructor kills it.
    m_freeSegmentsOfKilledProbes = true;
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    auto secondary = start({"wake_up!"});
    EXPECT_EQ(secondary->nextLine(), "secondary");
    EXPECT_EQ(primary->nextLine(), messageLine("wake_up!"));
}

TEST_P(SingleApplicationInstanceGuardTest, APrimaryThatEndsLeavesNothingBehind)
{
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    ASSERT_TRUE(QFileInfo::exists(segmentKeyPath()));
    // This message makes the primary end by itself, with its destructors run, unlike a kill.
    auto secondary = start({"quit"});
    EXPECT_TRUE(secondary->finishesWithZero());
    EXPECT_EQ(primary->nextLine(), messageLine("quit"));
    EXPECT_TRUE(primary->finishesWithZero()) << primary->errorOutput().toStdString();
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    EXPECT_FALSE(QFileInfo::exists(segmentKeyPath()));
    // For the short path the socket's folder is the runtime directory itself, which must stay; for
    // the long one it is the key's own folder, which must go.
    EXPECT_EQ(QFileInfo::exists(socketFolder()), GetParam().length == 0);
}

TEST_P(SingleApplicationInstanceGuardTest, TheSocketIsTheOwnersOnly)
{
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    for (const QString &path : {socketPath(), socketFolder()}) {
        struct stat status{};
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
        EXPECT_TRUE(path == socketPath() ? S_ISSOCK(status.st_mode) : S_ISDIR(status.st_mode)) << path.toStdString();
        // No permission bit for the group or for others may be set, on the socket or on its
        // folder.
        EXPECT_EQ(status.st_mode & 077, 0u) << path.toStdString() << " " << std::oct << status.st_mode;
        EXPECT_EQ(status.st_uid, geteuid()) << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(segmentKeyPath()));
}

TEST_P(SingleApplicationInstanceGuardTest, ALaterStartWithoutAServerLogsAndEnds)
{
    // This process holds the segment as a primary whose server is gone would.
    freeStaleSegment();
    QSharedMemory segment;
    segment.setNativeKey(segmentKeyPath());
    // One byte is enough, since it is the segment's existence that turns the probe into a later
    // instance.
    ASSERT_TRUE(segment.create(1));
    auto secondary = start({"wake_up!"});
    EXPECT_EQ(secondary->nextLine(), "secondary");
    // The message could not be delivered, and the probe reports that through its exit code.
    EXPECT_TRUE(secondary->finishesWithOne());
    EXPECT_TRUE(secondary->errorOutput().contains("Failed to connect to QLocalServer: \""));
}

// The resident memory of a process, in kB.
qint64 residentKilobytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // From a line such as VmRSS: 1234 kB the label's six characters are cut, the spaces
        // trimmed and the first word taken, which gives 1234. A process that is gone, or a status
        // without this line, gives -1.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

TEST_P(SingleApplicationInstanceGuardTest, APeerWritingTenMegabytesWithoutALineEndIsCutOffCheaply)
{
    auto primary = start();
    ASSERT_EQ(primary->nextLine(), primaryLine()) << primary->errorOutput().toStdString();
    const qint64 before = residentKilobytes(primary->processId());
    // Rules out the -1 of a failed reading, which would distort the difference below.
    ASSERT_GT(before, 0);
    {
        GuardPeer peer(socketPath());
        ASSERT_TRUE(peer.isConnected());
        peer.write(QByteArray(10 * 1024 * 1024, 'x'));
        EXPECT_TRUE(peer.waitUntilClosed());
    }
    const qint64 after = residentKilobytes(primary->processId());
    // The peer offers 10240 kB, so a primary that kept it all would grow far beyond the 2048 kB
    // allowed here.
    EXPECT_LT(after - before, 2048) << before << " kB before, " << after << " kB after";
    // It still serves the next later instance.
    auto secondary = start({"wake_up!"});
    EXPECT_TRUE(secondary->finishesWithZero());
    EXPECT_EQ(primary->nextLine(), messageLine("wake_up!"));
}

// Each test runs with the socket in the runtime directory and again with the socket in the key's
// folder in the temporary directory.
INSTANTIATE_TEST_SUITE_P(RuntimeDirs, SingleApplicationInstanceGuardTest,
                         testing::Values(RuntimeDirCase{"Short", 0}, RuntimeDirCase{"HundredCharacters", 100}),
                         rowName<RuntimeDirCase>);

} // namespace
