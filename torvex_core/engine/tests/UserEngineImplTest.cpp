/*
 * Exercises the user engine's create, update and lookup calls on a small database. Rows are
 * prepared either through the engine or straight through the writer's dao, and results are checked
 * through the engine's answers, its events, the log and the USER table as sqlite3 reads it. Tests
 * that count events or log lines attach their recorders after the preparation, so that its output
 * is not counted.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "StorageException.h"
#include "UserEngine.h"
#include "dao/UserDao.h"
#include "events/UserCreatedEngineEvent.h"
#include "events/UserUpdatedEngineEvent.h"

#include <gtest/gtest.h>

namespace {

// Derives both times from the id so that rows are easy to tell apart: user 7 is created at 107 and
// last modified at 207.
User makeUser(qint64 userId, const QString &userName, const QStringList &emailAddresses = {}, bool isAdmin = false,
              UserStatus status = UserStatus::Active)
{
    UserProperties properties;
    properties.m_emailAddresses = emailAddresses;
    properties.m_nickname = QStringLiteral("nick %1").arg(userId);
    return User(userId, userName, QStringLiteral("verifier"), status, isAdmin, properties, 100 + userId,
                200 + userId);
}

// Here the caller chooses the modification time, which lets a test pass one that lies before the
// stored time.
User withStatus(const User &user, UserStatus status, qint64 lastModified)
{
    return User(user.userId(), user.userName(), user.passwordHash(), status, user.isAdmin(), user.properties(),
                user.createdUtcMillis(), lastModified);
}

class UserEngineImplTest : public EngineFixture
{
protected:
    UserEngine *users() { return engine().userEngine(); }
    // Inserts past the user engine, so the preparation does not depend on createUser(), which has
    // tests of its own.
    void store(const User &user) { writer().userDao()->insertUser(user); }
    // One line per user in the order id, name, status and modification time, separated by '|'. The
    // turn is finished first because another program reads the file.
    QString userRows()
    {
        finishTurn();
        return SqliteCli(databasePath())
            .run(QStringLiteral("SELECT USER_ID, USER_NAME, ACCOUNT_STATUS, LAST_MODIFIED_UTC_MILLIS FROM USER "
                                "ORDER BY USER_ID"));
    }
};

TEST_F(UserEngineImplTest, IsAChildOfTheEngineAndHandsOutFreshIds)
{
    EXPECT_EQ(users()->parent(), &engine());
    const qint64 first = users()->nextUserId();
    EXPECT_EQ(users()->nextUserId(), first + 1);
}

TEST_F(UserEngineImplTest, CreateStoresTheUserAsGivenAndAnnouncesIt)
{
    EventLog events(&engine());
    const User user = makeUser(7, QStringLiteral("alice"), {QStringLiteral("a@x.org")});
    users()->createUser(user);
    EXPECT_EQ(events.texts(), QStringList{QStringLiteral("UserCreatedEngineEvent[]")});
    EXPECT_EQ(users()->findUserByUserId(7), user);
    EXPECT_EQ(users()->findUserByUserName(QStringLiteral("alice")), user);
    // Lookup by name respects letter case, unlike the lookup by e-mail address tested below.
    EXPECT_TRUE(users()->findUserByUserName(QStringLiteral("Alice")).isNull());
    // Status 0 is Active, and 207 is the time from makeUser(), stored unchanged.
    EXPECT_EQ(userRows(), QStringLiteral("7|alice|0|207"));
}

TEST_F(UserEngineImplTest, ATakenNameFailsInStorageWithoutAnEventOrAChange)
{
    users()->createUser(makeUser(1, QStringLiteral("alice")));
    // Completes the first creation before the failing one, so that the recorders below start clean
    // and the first row is already stored.
    finishTurn();
    EventLog events(&engine());
    LogCapture log;
    // Storage itself refuses the duplicate name: the caller gets an exception, the log gets one
    // critical line, and no event goes out for a user who was not stored.
    EXPECT_THROW(users()->createUser(makeUser(2, QStringLiteral("alice"))), StorageException);
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_TRUE(users()->findUserByUserId(2).isNull());
    EXPECT_EQ(userRows(), QStringLiteral("1|alice|0|201"));
}

TEST_F(UserEngineImplTest, UpdateStoresTheUserAsGivenAndAnnouncesNewAndOld)
{
    const User old = makeUser(3, QStringLiteral("carol"));
    store(old);
    EventsOfClass<UserUpdatedEngineEvent> updated(&engine());
    // 5 is earlier than the 203 that makeUser() gave this user.
    const User changed = withStatus(old, UserStatus::Suspended, 5);
    users()->updateUser(changed);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated.at(0).user(), changed);
    EXPECT_EQ(updated.at(0).oldUser(), old);
    // The engine stamps nothing: the caller's time is stored even when it goes backwards.
    EXPECT_EQ(userRows(), QStringLiteral("3|carol|1|5"));
}

TEST_F(UserEngineImplTest, UpdatingAMissingUserIsOneCriticalLine)
{
    EventLog events(&engine());
    LogCapture log;
    users()->updateUser(makeUser(-4, QStringLiteral("nobody")));
    // Unlike a failure in storage, a missing user is logged and not thrown, so the caller gets no
    // exception to react to. The update must not insert the user either, as the empty table below
    // shows.
    EXPECT_EQ(log.texts(), QStringList{QStringLiteral("\"User not found by userId=-4.\"")});
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_EQ(userRows(), QString());
}

// An address to look up and the user it should find. 0 can stand for nobody because the stored ids
// start at 1.
struct EmailRow
{
    const char *name;
    const char *argument;
    qint64 expectedUserId; // 0: nobody
};

void PrintTo(const EmailRow &row, std::ostream *out)
{
    *out << row.name;
}

class UserEmailLookupTest : public UserEngineImplTest, public testing::WithParamInterface<EmailRow>
{
protected:
    void SetUp() override
    {
        // Each user covers one case: 1 has two addresses, 2 has none, 3 an empty first one before
        // a real one, 4 a blank one, 5 a capital letter outside ASCII, and 6 and 7 the same
        // address in different letter case.
        store(makeUser(1, QStringLiteral("u1"), {QStringLiteral("Alice@Example.com"), QStringLiteral("second@x.org")}));
        store(makeUser(2, QStringLiteral("u2")));
        store(makeUser(3, QStringLiteral("u3"), {QString(), QStringLiteral("c@x.org")}));
        store(makeUser(4, QStringLiteral("u4"), {QStringLiteral("  ")}));
        store(makeUser(5, QStringLiteral("u5"), {QStringLiteral("\u00c4rger@x.org")}));
        store(makeUser(6, QStringLiteral("u6"), {QStringLiteral("shared@x.org")}));
        store(makeUser(7, QStringLiteral("u7"), {QStringLiteral("SHARED@x.org")}));
        finishTurn();
    }
};

TEST_P(UserEmailLookupTest, OnlyTheFirstAddressMatchesLetterCaseIgnored)
{
    const EmailRow &row = GetParam();
    LogCapture log;
    // The rows hold UTF-8 bytes, so fromLatin1() would turn the umlaut into two wrong characters.
    const User found = users()->findUserByEmailAddress(QString::fromUtf8(row.argument));
    EXPECT_EQ(found.isNull() ? 0 : found.userId(), row.expectedUserId);
    // Finding nobody is an ordinary answer and must not be logged.
    EXPECT_EQ(log.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UserEmailLookupTest,
    testing::Values(EmailRow{"firstInOtherCase", "alice@EXAMPLE.com", 1}, EmailRow{"secondAddress", "second@x.org", 0},
                    EmailRow{"secondAfterEmptyFirst", "c@x.org", 0}, EmailRow{"untrimmed", " alice@example.com", 0},
                    EmailRow{"emptyArgument", "", 0}, EmailRow{"blankArgument", "  ", 0},
                    EmailRow{"unicodeCase", "\xc3\xa4rger@x.org", 5}, EmailRow{"sharedSmallestIdWins", "shared@X.ORG", 6},
                    EmailRow{"unknown", "zed@x.org", 0}),
    rowName<EmailRow>);

TEST_F(UserEngineImplTest, AnAddressChangeMovesTheUserInTheLookup)
{
    const User user = makeUser(1, QStringLiteral("u1"), {QStringLiteral("old@x.org")});
    store(user);
    UserProperties properties = user.properties();
    properties.m_emailAddresses = {QStringLiteral("new@x.org")};
    const User changed(1, user.userName(), user.passwordHash(), user.status(), false, properties, 1, 2);
    users()->updateUser(changed);
    // The old address must stop matching as soon as updateUser() returns. No turn is finished in
    // between, so the lookup has to see the change at once.
    EXPECT_TRUE(users()->findUserByEmailAddress(QStringLiteral("old@x.org")).isNull());
    EXPECT_EQ(users()->findUserByEmailAddress(QStringLiteral("NEW@x.org")), changed);
}

class UserQueriesTest : public UserEngineImplTest
{
protected:
    // Users 1 to 5 (2 and 4 administrators); room 10 holds 1 and 3, room 20 holds 3 and 5, room 30 is empty.
    void SetUp() override
    {
        // Even ids become administrators, which gives 2 and 4.
        for (qint64 userId : {1, 2, 3, 4, 5})
            store(makeUser(userId, QStringLiteral("u%1").arg(userId), {}, userId % 2 == 0));
        addRooms({10, 20, 30});
        // In each room the larger user id is added first, so a result in order of insertion would
        // fail the tests that expect ascending ids.
        addRelation(3, 10);
        addRelation(1, 10);
        addRelation(5, 20);
        addRelation(3, 20);
        finishTurn();
    }
};

TEST_F(UserQueriesTest, SelectByIdsIsOrderedByIdOnceEachWithoutTheUnknown)
{
    // The repeated 3 yields one user, the unknown 9 is dropped without an error, and the rest
    // comes back as 3, 5.
    EXPECT_EQ(users()->selectUsersByUserIds({5, 3, 3, 9}).userIds(), FlatSet<qint64>(QList<qint64>{3, 5}));
    EXPECT_TRUE(users()->selectUsersByUserIds({}).isEmpty());
    EXPECT_EQ(users()->selectAllUsers().size(), 5);
}

TEST_F(UserQueriesTest, RoomMembers)
{
    EXPECT_EQ(users()->userIdsByRoomId(20), (QList<qint64>{3, 5}));
    EXPECT_EQ(users()->selectUsersByRoomId(10).userIds(), FlatSet<qint64>(QList<qint64>{1, 3}));
    EXPECT_EQ(users()->selectUsersByRoomId(10).at(0), users()->findUserByUserId(1));
    EXPECT_TRUE(users()->userIdsByRoomId(30).isEmpty());
    // A room that does not exist answers like the empty room 30, so callers cannot tell the two
    // apart by this result.
    EXPECT_TRUE(users()->userIdsByRoomId(99).isEmpty());
    EXPECT_TRUE(users()->selectUsersByRoomId(99).isEmpty());
}

TEST_F(UserQueriesTest, TheUsersToTellAreTheAdministratorsAndEveryoneSharingARoom)
{
    // User 1 shares room 10 with 3, and the administrators 2 and 4 are added. The user asked about
    // is in the list too.
    EXPECT_EQ(users()->adminAndMutualRoomUserIds(1), (QList<qint64>{1, 2, 3, 4}));
    // User 3 is in both rooms, which brings in 1 from room 10 and 5 from room 20.
    EXPECT_EQ(users()->adminAndMutualRoomUserIds(3), (QList<qint64>{1, 2, 3, 4, 5}));
    // An administrator without rooms: every administrator, once.
    EXPECT_EQ(users()->adminAndMutualRoomUserIds(4), (QList<qint64>{2, 4}));
}

} // namespace
