/*
 * Runs the server's directory synchronizer against a real LDAP server started for the suite.
 * Setting the directory options starts a first run, which brings in the existing users; a user
 * added to the directory after that can only arrive with the run the timer starts. Timer offsets
 * come from the test clock, while the waits for the LDAP work take real time.
 */
#include "DirectoryTestEngine.h"
#include "ServerPropertyEngine.h"
#include "SlapdTestSuite.h"
#include "UserEngine.h"
#include "WaitUntil.h"
#include "WiredServerFixture.h"
#include "directory/DirectoryServerSynchronizer.h"
#include "server/TorvexServer.h"
#include "users/PasswordVerifier.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDirectoryWaitMillis = 30000;

class TorvexServerDirectoryTest : public SlapdTestSuite<TorvexServerDirectoryTest, WiredServerFixture>
{
protected:
    // The cost parameters are static and outlive the test, so the destructor has to put the
    // defaults back for whatever runs next in this process.
    TorvexServerDirectoryTest() { PasswordVerifier::setCostParameters({8, 1, 1}); }
    ~TorvexServerDirectoryTest() override { PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters()); }

    bool waitForUser(const QString &userName)
    {
        return waitUntil([&] { return !engine().userEngine()->findUserByUserName(userName).isNull(); },
                               kDirectoryWaitMillis);
    }
};

TEST_F(TorvexServerDirectoryTest, TheOptionsStartARunAndTheTimerTheNextOne)
{
    const DirectoryServerSynchronizer *const synchronizer = serverChild<DirectoryServerSynchronizer>();
    ASSERT_NE(synchronizer, nullptr);
    DirectoryTestOptions options{s_slapd->port(), SlapdServer::AgentDn, SlapdServer::AgentPassword,
                                 SlapdServer::PeopleDn};
    options.syncIntervalMillis = 60000;

    engine().serverPropertyEngine()->setDirectoryServerOptions(options.toOptions());
    for (const QString &userName : {QStringLiteral("ann"), QStringLiteral("bob"), QStringLiteral("cyd")})
        ASSERT_TRUE(waitForUser(userName)) << userName.toStdString();
    // The first run must be over before dan is added. Otherwise it might pick him up itself, and
    // the timer's run would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return !synchronizer->isRunning(); }, kDirectoryWaitMillis));
    QString error;
    ASSERT_TRUE(s_slapd->ldapmodify("dn: uid=dan,ou=people,dc=example,dc=test\nchangetype: add\n"
                                    "objectClass: inetOrgPerson\ncn: Dan Dale\nuid: dan\nsn: Dale\n\n",
                                    &error))
        << error.toStdString();

    // One second short of the 60,000 ms interval nothing may start; 100 ms past it a run must be
    // under way.
    m_clock.tickAt(59'000);
    EXPECT_FALSE(synchronizer->isRunning());
    m_clock.tickAt(60'100);
    EXPECT_TRUE(synchronizer->isRunning());
    EXPECT_TRUE(waitForUser(QStringLiteral("dan")));
    EXPECT_TRUE(engine().userEngine()->findUserByUserName(QStringLiteral("dan")).properties().m_isUserFromDirectoryServer);
}

} // namespace
