/*
 * Feeds admin account commands to an executor and checks the stored user and the captured log.
 * Most tests hand the message bytes straight to the executor's handler; one sends them over a live
 * link. The password verifier is computed on a pool and its result applied later on the main
 * thread, so a test calls finishVerifiers() between delivering a command and reading the final
 * user.
 */
#include "ControlLinkFixture.h"

#include "Engine.h"
#include "HeldPasswordPool.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/TorvexServerControlExecutorImpl.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"
#include "protocol/CreateOrUpdateAdminAccountCommand.h"
#include "protocol/ServerInitialInfoRequest.h"

#include <optional>

using namespace torvex_server_control_protocol;
using torvex_server_control_executor_impl::TorvexServerControlExecutorImpl;

namespace {

const QString kUserName = QStringLiteral("cloud-admin");
// A command carries a digest, while the user stores a verifier derived from it. The two texts
// differ, so tests compare them through PasswordVerifier::check.
const QString kOldDigest = PasswordVerifier::digestOf(QStringLiteral("old secret"));
const QString kNewDigest = PasswordVerifier::digestOf(QStringLiteral("new secret"));

class AdminAccountCommandTest : public ControlLinkFixture
{
protected:
    // start() is not called on this executor; the tests call its message handler directly.
    AdminAccountCommandTest()
    {
        m_executor = TorvexServerControlExecutor::create(&m_engine.engine(), HostPort(QStringLiteral("127.0.0.1"), 1),
                                                         HostPort(QStringLiteral("127.0.0.1"), 2), nullptr);
    }

    UserEngine *users() { return m_engine.engine().userEngine(); }

    // The nickname, the Suspended status and the creation time 5 differ from what a newly created
    // account gets, so a test can tell an update in place from a replacement.
    void addUser(bool isAdmin, bool fromDirectory, qint64 lastModified)
    {
        UserProperties properties;
        properties.m_nickname = QStringLiteral("Kept");
        properties.m_isUserFromDirectoryServer = fromDirectory;
        users()->createUser(User(users()->nextUserId(), kUserName, PasswordVerifier::fromDigest(kOldDigest),
                                 UserStatus::Suspended, isAdmin, properties, 5, lastModified));
    }

    // Serializing the command sends it through the type lookup and the list constructor, as a
    // received message would be.
    void deliver(const QString &digest, qint64 lastModified)
    {
        static_cast<TorvexServerControlExecutorImpl *>(m_executor)
            ->onIncomingMessage(CreateOrUpdateAdminAccountCommand(kUserName, digest, lastModified).toByteArray());
    }

    User stored() { return users()->findUserByUserName(kUserName); }

    // Call this only once a user is stored, because the stored hash is among the texts searched
    // for.
    void expectNoSecretLogged()
    {
        const QString all = m_log.texts().join(QLatin1Char('\n'));
        EXPECT_FALSE(all.contains(kOldDigest));
        EXPECT_FALSE(all.contains(kNewDigest));
        EXPECT_FALSE(all.contains(stored().passwordHash()));
        EXPECT_FALSE(all.contains(QStringLiteral("$argon2")));
    }
};

TEST_F(AdminAccountCommandTest, UnknownNameCreatesAnActiveAdministratorWithAVerifierOfTheDigest)
{
    deliver(kNewDigest, 77);
    EXPECT_TRUE(stored().isNull()) << "the verifier is computed off the main thread";
    finishVerifiers();
    const User user = stored();
    ASSERT_FALSE(user.isNull());
    EXPECT_TRUE(user.isAdmin());
    EXPECT_EQ(user.status(), UserStatus::Active);
    EXPECT_EQ(user.properties().m_nickname, QStringLiteral("Administrator"));
    // Both times of a new account come from the test clock; the command's own time, 77, is not
    // what the test expects here.
    EXPECT_EQ(user.createdUtcMillis(), m_clock.utcNow());
    EXPECT_EQ(user.lastModifiedUtcMillis(), m_clock.utcNow());
    EXPECT_NE(user.passwordHash(), kNewDigest);
    EXPECT_TRUE(PasswordVerifier::check(kNewDigest, user.passwordHash()));
    EXPECT_TRUE(m_log.contains(QtInfoMsg, QStringLiteral("Admin account created: User name: \"cloud-admin\"")));
    expectNoSecretLogged();
}

// One case of a command meeting an existing user. A null warning means that no warning at all may
// be logged; otherwise it is a text that some warning must contain.
struct ExistingRow
{
    const char *name;
    bool isAdmin;
    bool fromDirectory;
    qint64 storedTime;
    qint64 commandTime;
    bool updated;
    const char *warning;
};

class AdminAccountExistingTest : public AdminAccountCommandTest, public testing::WithParamInterface<ExistingRow>
{
};

TEST_P(AdminAccountExistingTest, OnlyANewerCommandForALocalAdministratorSetsTheHash)
{
    const ExistingRow &row = GetParam();
    addUser(row.isAdmin, row.fromDirectory, row.storedTime);
    const User before = stored();
    deliver(kNewDigest, row.commandTime);
    finishVerifiers();
    const User after = stored();
    // This checks both directions: in a refused row the new digest must not match the stored hash.
    EXPECT_EQ(PasswordVerifier::check(kNewDigest, after.passwordHash()), row.updated);
    // An update takes over the command's time, not the clock's, so later commands are compared
    // with the time of the last one applied.
    EXPECT_EQ(after.lastModifiedUtcMillis(), row.updated ? row.commandTime : row.storedTime);
    EXPECT_EQ(after.status(), before.status());
    EXPECT_EQ(after.isAdmin(), before.isAdmin());
    EXPECT_EQ(after.properties().m_nickname, QStringLiteral("Kept"));
    EXPECT_EQ(after.createdUtcMillis(), 5);
    EXPECT_EQ(m_log.contains(QtInfoMsg, QStringLiteral("Admin account updated: User name: \"cloud-admin\"")), row.updated);
    if (row.warning != nullptr)
        EXPECT_TRUE(m_log.containsSubstring(QtWarningMsg, QString::fromLatin1(row.warning)));
    else
        EXPECT_EQ(m_log.count(QtWarningMsg), 0);
    expectNoSecretLogged();
}

// The command must be strictly newer: 101 against 100 updates, while 100 and 99 are ignored
// without a warning. The last two rows use 200 against 100, so time cannot be the reason for their
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdminAccountExistingTest,
    testing::Values(ExistingRow{"Newer", true, false, 100, 101, true, nullptr},
                    ExistingRow{"Equal", true, false, 100, 100, false, nullptr},
                    ExistingRow{"Older", true, false, 100, 99, false, nullptr},
                    ExistingRow{"InitialAccountOfTimeZero", true, false, 0, 1, true, nullptr},
                    ExistingRow{"NotAnAdministrator", false, false, 100, 200, false, "\"cloud-admin\""},
                    ExistingRow{"FromTheDirectory", true, true, 100, 200, false, "\"cloud-admin\""}),
    [](const testing::TestParamInfo<ExistingRow> &info) { return std::string(info.param.name); });

// Both commands are newer than the stored 100 when delivered, as no result is applied before
// finishVerifiers(). Comparing with the stored time at delivery alone could let 200 overwrite 300.
TEST_F(AdminAccountCommandTest, NewerThenOlderBackToBackKeepsTheNewer)
{
    addUser(true, false, 100);
    deliver(kNewDigest, 300);
    deliver(kOldDigest, 200);
    finishVerifiers();
    EXPECT_EQ(stored().lastModifiedUtcMillis(), 300);
    EXPECT_TRUE(PasswordVerifier::check(kNewDigest, stored().passwordHash()));
}

TEST_F(AdminAccountCommandTest, ExecutorDeletedWhileTheVerifierIsComputedStoresNothing)
{
    deliver(kNewDigest, 10);
    delete m_executor;
    // The fixture's destructor deletes m_executor again, which is harmless only for a null
    // pointer.
    m_executor = nullptr;
    finishVerifiers();
    EXPECT_TRUE(stored().isNull());
}

// The command is newer than the stored time, 200 against 100, so only the form of its hash can
// cause the refusal.
TEST_F(AdminAccountCommandTest, HashThatIsNoDigestIsRefusedWithoutShowingIt)
{
    addUser(true, false, 100);
    const QString notADigest = QStringLiteral("plain-text-password");
    deliver(notADigest, 200);
    finishVerifiers();
    EXPECT_EQ(stored().lastModifiedUtcMillis(), 100);
    EXPECT_TRUE(m_log.containsSubstring(QtCriticalMsg, QStringLiteral("not a digest")));
    EXPECT_FALSE(m_log.texts().join(QLatin1Char('\n')).contains(notADigest));
}

// The list lacks its third item, the time, so the list constructor fails and logs the items. The
// hash at index 1 must then appear as its type and length, here 40, instead of its text.
TEST_F(AdminAccountCommandTest, MalformedCommandShowsTheHashByTypeAndLength)
{
    ArgList args;
    args.addString(kUserName);
    args.addString(kNewDigest);
    // The bytes 0e 00 are type 14 in little-endian order, put together by hand because the command
    // class would write all three items.
    static_cast<TorvexServerControlExecutorImpl *>(m_executor)
        ->onIncomingMessage(QByteArray::fromHex("0e00") + args.toByteArray());
    EXPECT_TRUE(m_log.contains(QtCriticalMsg, QStringLiteral("Cannot create CreateOrUpdateAdminAccountCommand from QByteArray")));
    EXPECT_TRUE(m_log.containsSubstring(QtCriticalMsg, QStringLiteral("String[40]")));
    EXPECT_FALSE(m_log.texts().join(QLatin1Char('\n')).contains(kNewDigest));
}

} // namespace

TEST_F(AdminAccountCommandTest, ACommandOfALinkThatDroppedIsDroppedBeforeItsVerifier)
{
    // startLink overwrites m_executor without deleting the old one, so the executor made by the
    // constructor has to go first.
    delete m_executor;
    m_executor = nullptr;
    ControlServerStandIn standIn;
    startLink(standIn);
    ASSERT_TRUE(standIn.waitForFrames(1));
    // The counter covers jobs of earlier tests in the same process too, so only the difference
    // counts.
    const qint64 checksBefore = PasswordVerifierThreadPool::startedJobCount();
    // The pool is held until release() below, so the command's job cannot run before the link has
    // dropped.
    HeldPasswordPool held;
    standIn.send(CreateOrUpdateAdminAccountCommand(kUserName, kNewDigest, 10).toByteArray());
    // The answer to the next frame shows that the command has been read.
    standIn.send(ServerInitialInfoRequest(8).toByteArray());
    // The first frame was sent on connecting; the second is the answer to the request with id 8.
    ASSERT_TRUE(standIn.waitForFrames(2));
    standIn.close();
    // The reconnect message shows that the executor has noticed the closed link; releasing the
    // pool earlier would let the job start while the link still counted as up.
    ASSERT_TRUE(waitForLog(QtDebugMsg, QStringLiteral("Next connection attempt will occur in ~")));

    held.release();
    finishVerifiers();
    EXPECT_TRUE(stored().isNull());
    // A missing user alone could also mean that a computed result was thrown away; a difference of
    // 0 shows that the job did not start.
    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - checksBefore, 0);
}

TEST_F(AdminAccountCommandTest, ACommandPastTheBoundOfThePoolIsRefused)
{
    HeldPasswordPool held;
    QObject receiver;
    // Fills the queue exactly to its bound, with each job still accepted, so the job of the
    // command delivered next is the first one too many.
    for (int i = 0; i < PasswordVerifierThreadPool::MaxQueuedJobs; ++i)
        ASSERT_TRUE(PasswordVerifierThreadPool::run("logins", &receiver, [] { return 0; }, [](QObject *, int) {}));
    deliver(kNewDigest, 10);

    held.release();
    finishVerifiers();
    EXPECT_TRUE(stored().isNull());
    // The refusal must be logged once, and finishing the queued jobs must not bring the command
    // back.
    EXPECT_EQ(logCount(QtCriticalMsg, QStringLiteral("Admin account command refused: the password pool is full")), 1);
}
