/*
 * Checks what fillInitialData does for a given database, test data path and cloud mode. It runs
 * over a real server, but the function that would make the test data is replaced by one that
 * appends its arguments to m_handOvers. A test arranges the database, calls fill once and then
 * reads that list together with the user and room counts: a record means that test data was asked
 * for, counts of three mean that the initial content was made. A database that already holds a
 * user stays as it is, with or without a path.
 */
#include "Engine.h"
#include "InitialDataFiller.h"
#include "InitialDataTestEngine.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RoomEngine.h"
#include "RowName.h"
#include "TorvexServerFixture.h"
#include "UserEngine.h"
#include "users/PasswordVerifier.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

struct HandOver
{
    QString configPath;
    TorvexServer *server = nullptr;
    InitialAccountsSettings settings;
};

// The server over a real engine, and a test data filler that only records what it was handed.
class FillInitialDataTest : public InitialDataTestEngine
{
protected:
    bool fill(const QString &configPath, bool isCloudModeEnabled = false)
    {
        return fillInitialData(configPath, isCloudModeEnabled, &m_server.server(), completeSettings(),
                        [this](const QString &path, TorvexServer *server, const InitialAccountsSettings &settings) {
                            m_handOvers.append({path, server, settings});
                            return true;
                        });
    }

    // Goes straight to the user engine, so that the database holds one account before fill looks
    // at it.
    void createUser(UserStatus status)
    {
        UserEngine *users = m_server.engine().userEngine();
        users->createUser(User(users->nextUserId(), QStringLiteral("someone"),
                               PasswordVerifier::fromPassword(QStringLiteral("Someone-1")), status, false,
                               UserProperties(), 1, 1));
    }

    qsizetype userCount() { return m_server.engine().userEngine()->selectAllUsers().size(); }
    qsizetype roomCount() { return m_server.engine().roomEngine()->selectAllRooms().size(); }

    // The tests fill and count through this server's engine, not through m_engine of the base
    // class.
    TorvexServerFixture m_server{{true, false, 0}};
    QList<HandOver> m_handOvers;
};

struct NonEmptyCase
{
    const char *name;
    UserStatus status;
    QString configPath;
};

class NonEmptyDatabaseTest : public FillInitialDataTest, public testing::WithParamInterface<NonEmptyCase>
{
};

TEST_P(NonEmptyDatabaseTest, IsLeftAloneAndNothingIsHandedOver)
{
    ASSERT_TRUE(m_server.isValid());
    // A suspended account is enough to make the database count as filled, even where no test data
    // path is given.
    createUser(GetParam().status);
    fill(GetParam().configPath);
    EXPECT_EQ(userCount(), 1);
    EXPECT_EQ(roomCount(), 0);
    EXPECT_TRUE(m_handOvers.isEmpty());
}

const NonEmptyCase nonEmptyCases[] = {
    {"SuspendedUser", UserStatus::Suspended, QString()},
    {"ActiveUserAndTestDataPath", UserStatus::Active, QStringLiteral("/tmp/filler.json")},
};

INSTANTIATE_TEST_SUITE_P(InitialData, NonEmptyDatabaseTest, testing::ValuesIn(nonEmptyCases), rowName<NonEmptyCase>);

TEST_F(FillInitialDataTest, EmptyDatabaseWithATestDataPathIsHandedOverWhole)
{
    ASSERT_TRUE(m_server.isValid());
    EXPECT_TRUE(fill(QStringLiteral("/tmp/filler.json")));
    ASSERT_EQ(m_handOvers.size(), 1);
    EXPECT_EQ(m_handOvers[0].configPath, QStringLiteral("/tmp/filler.json"));
    EXPECT_EQ(m_handOvers[0].server, &m_server.server());
    EXPECT_EQ(m_handOvers[0].settings, completeSettings());
    // The recorder makes no accounts, so a user found here would mean that the initial content was
    // made as well.
    EXPECT_EQ(userCount(), 0);
}

TEST_F(FillInitialDataTest, EmptyDatabaseWithoutTestDataPathGetsTheInitialContent)
{
    ASSERT_TRUE(m_server.isValid());
    fill(QString());
    EXPECT_TRUE(m_handOvers.isEmpty());
    // Boss, Alice and Bob; the rooms are the private rooms of Alice and Bob with the
    // administrator, and the welcome room.
    EXPECT_EQ(userCount(), 3);
    EXPECT_EQ(roomCount(), 3);
}

// The generated accounts have their base names as passwords: never on a server that the cloud runs.
TEST_F(FillInitialDataTest, CloudModeRefusesTestDataAndEndsTheStartUp)
{
    ASSERT_TRUE(m_server.isValid());
    LogCapture log;
    EXPECT_FALSE(fill(QStringLiteral("/tmp/filler.json"), true));
    EXPECT_TRUE(m_handOvers.isEmpty());
    EXPECT_EQ(userCount(), 0);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{"Test data is never made in cloud mode: its accounts have weak passwords."});
}

} // namespace
