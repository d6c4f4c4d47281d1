/*
 * Gives tests an engine with cheap password verifiers, fixed account settings and a way to read
 * the accounts back. The verifier cost is set through static calls and so outlives the fixture
 * object, which is why TearDown has to put the defaults back. The names and passwords are repeated
 * literally in tests, so a change here has to be made there too.
 */
#include "InitialDataTestEngine.h"

#include "Engine.h"
#include "UserEngine.h"
#include "users/PasswordVerifier.h"

#include <algorithm>

void InitialDataTestEngine::SetUp()
{
    ASSERT_TRUE(m_engine.isValid());
    ASSERT_TRUE(PasswordVerifier::setCostParameters({8, 1, 1}));
}

void InitialDataTestEngine::TearDown()
{
    PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
}

InitialAccountsSettings InitialDataTestEngine::completeSettings()
{
    // The administrator comes from the smaller settings, so both kinds of test see the same one.
    InitialAccountsSettings settings = settingsWithoutTestUsers();
    settings.m_testUsers = {{QStringLiteral("alice"), QStringLiteral("Alice-pass-1"), QStringLiteral("Alice")},
                            {QStringLiteral("bob"), QStringLiteral("Bob-pass-22"), QStringLiteral("Bob")}};
    return settings;
}

InitialAccountsSettings InitialDataTestEngine::settingsWithoutTestUsers()
{
    InitialAccountsSettings settings;
    settings.m_isNull = false;
    settings.m_administratorUserName = QStringLiteral("boss");
    settings.m_administratorPassword = QStringLiteral("Boss-secret-333");
    settings.m_administratorNickname = QStringLiteral("The Boss");
    return settings;
}

QList<User> InitialDataTestEngine::users()
{
    const UserSet set = m_engine.engine().userEngine()->selectAllUsers();
    QList<User> result(set.begin(), set.end());
    // Tests take the first account for the administrator, so the order must not depend on the
    // set's.
    std::sort(result.begin(), result.end(), [](const User &a, const User &b) { return a.userId() < b.userId(); });
    return result;
}
