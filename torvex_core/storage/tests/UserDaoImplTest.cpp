/*
 * Tests the SQLite user DAO against a real database file, mostly by writing through the DAO and
 * reading the rows back through it or through the sqlite3 command line. Writes are followed by
 * finishTurn or reopenStorage before the command line looks at the file. Failures are checked by
 * the exception's text and location and by the Critical lines that LogCapture holds. The
 * parameterised suites cover key violations, unusual names and foreign property bytes.
 */
#include "storage_impl/UserDaoImpl.h"

#include "LogCapture.h"
#include "RowName.h"
#include "ScanInterrupter.h"
#include "SqliteCli.h"
#include "SqliteStatementTrace.h"
#include "StorageException.h"
#include "StorageFixture.h"
#include "dao/UserDao.h"
#include "storage_impl/SqlErrorToString.h"
#include "users/PasswordVerifier.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class UserDaoImplTest : public StorageFixture
{
protected:
    // Asked of the storage on each call and not kept, so that a call after reopenStorage gets the
    // DAO of the reopened storage.
    UserDao *dao() { return storage().userDao(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    // Enough users that an interrupted scan stops well before its last row.
    void insertThreeHundredUsers()
    {
        for (qint64 userId = 1; userId <= 300; ++userId)
            dao()->insertUser(testUser(userId, "user" + QString::number(userId)));
        finishTurn();
    }

    QList<qint64> ids(const UserSet &users) const
    {
        // Keeps the order in which the set is walked, so comparing the result checks order as well
        // as membership.
        QList<qint64> result;
        for (const User &user : users)
            result.append(user.userId());
        return result;
    }
};

TEST_F(UserDaoImplTest, CreatesTheTableAndItsTwoIndexes)
{
    // Called for its effect: the table has to exist before the command line prints it. The
    // comparison is on the exact text, so a changed column order or type fails it.
    storage();
    EXPECT_EQ(cli().run(".schema USER"),
              "CREATE TABLE USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT NULL, PASSWORD_HASH TEXT NOT "
              "NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT NULL, PROPERTIES BLOB, CREATED_UTC_MILLIS "
              "INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL);\n"
              "CREATE INDEX IDX_USER_USER_NAME ON USER(USER_NAME);\n"
              "CREATE INDEX IDX_USER_IS_ADMIN ON USER(IS_ADMIN);");
}

TEST_F(UserDaoImplTest, InsertAndUpdateBindEveryColumnInItsPlace)
{
    const User inserted = testUser(7, "carol", true);
    dao()->insertUser(inserted);
    finishTurn();
    // The hash is compared inside SQL and comes out as 1 or 0. For user 7 the fields are id, name,
    // hash matches, status 1, admin 1, properties in hex, and the times 1007 and 2007, which
    // testUser makes from the id. toUpper is needed because SQLite's hex() writes capitals and
    // Qt's toHex() small letters.
    const QString row = QStringLiteral("SELECT USER_ID, USER_NAME, PASSWORD_HASH = '%1', ACCOUNT_STATUS, IS_ADMIN, "
                                       "hex(PROPERTIES), CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS FROM USER")
                            .arg(secretVerifier());
    EXPECT_EQ(cli().run(row), "7|carol|1|1|1|" + inserted.properties().toByteArray().toHex().toUpper() + "|1007|2007");

    // Every column but the id gets a new value, so an update that skips a column or swaps two
    // shows up in the row.
    UserProperties properties;
    properties.m_title = "Changed";
    const User updated(7, "carol2", PasswordVerifier::fromPassword("other"), UserStatus::DeletionInProgress, false,
                       properties, 3001, 3002);
    dao()->updateUser(updated);
    finishTurn();
    EXPECT_EQ(cli().run(QStringLiteral("SELECT USER_ID, USER_NAME, PASSWORD_HASH = '%1', ACCOUNT_STATUS, IS_ADMIN, "
                                       "hex(PROPERTIES), CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS FROM USER")
                            .arg(updated.passwordHash())),
              "7|carol2|1|2|0|" + properties.toByteArray().toHex().toUpper() + "|3001|3002");
    EXPECT_EQ(dao()->findUserByUserId(7), updated);
}

TEST_F(UserDaoImplTest, StoresTheVerifierThatChecksAfterReopening)
{
    dao()->insertUser(testUser(1, "dave"));
    reopenStorage();
    EXPECT_TRUE(cli().run("SELECT PASSWORD_HASH FROM USER").startsWith("$argon2id$"));
    const User read = dao()->findUserByUserName("dave");
    // Equality with a fresh testUser holds only if the stored text comes back unchanged, as
    // testUser uses one and the same verifier; the two password checks then show that it still
    // works as a verifier.
    EXPECT_EQ(read, testUser(1, "dave"));
    EXPECT_TRUE(read.checkPassword("secret"));
    EXPECT_FALSE(read.checkPassword("Secret"));
}

TEST_F(UserDaoImplTest, EmptyTableAndMissingRows)
{
    EXPECT_TRUE(dao()->selectAllUsers().isEmpty());
    EXPECT_TRUE(dao()->findUserByUserId(1).isNull());
    EXPECT_TRUE(dao()->findUserByUserName("nobody").isNull());

    dao()->insertUser(testUser(1, "erin"));
    // Updating or deleting an id that has no row is no error and creates nothing, so erin stays
    // alone in the table.
    dao()->updateUser(testUser(2, "frank"));
    dao()->deleteUserByUserId(3);
    finishTurn();
    EXPECT_EQ(cli().run("SELECT USER_ID, USER_NAME FROM USER"), "1|erin");
}

TEST_F(UserDaoImplTest, NamesCompareCaseSensitively)
{
    // USER_NAME has no collation of its own, so SQLite compares it byte by byte: both spellings
    // pass the UNIQUE constraint, and each is found only as written.
    dao()->insertUser(testUser(1, "Alice"));
    dao()->insertUser(testUser(2, "alice"));
    EXPECT_EQ(dao()->findUserByUserName("alice").userId(), 2);
    EXPECT_EQ(dao()->findUserByUserName("Alice").userId(), 1);
    EXPECT_TRUE(dao()->findUserByUserName("ALICE").isNull());
}

TEST_F(UserDaoImplTest, AdminRolePartitionsTheUsersInIdOrder)
{
    // Inserted as 3, 1, 4, 2, so ascending ids in the results cannot come from the order of
    // insertion.
    dao()->insertUser(testUser(3, "c", true));
    dao()->insertUser(testUser(1, "a", false));
    dao()->insertUser(testUser(4, "d", false));
    dao()->insertUser(testUser(2, "b", true));
    EXPECT_EQ(ids(dao()->selectUsersByAdminRole(true)), QList<qint64>({2, 3}));
    EXPECT_EQ(ids(dao()->selectUsersByAdminRole(false)), QList<qint64>({1, 4}));
    EXPECT_EQ(ids(dao()->selectAllUsers()), QList<qint64>({1, 2, 3, 4}));
}

struct RefusedInsertRow
{
    const char *name;
    qint64 userId;
    const char *userName;
    const char *sqliteText;
};

class UserDaoImplRefusedInsertTest : public UserDaoImplTest, public testing::WithParamInterface<RefusedInsertRow>
{
};

TEST_P(UserDaoImplRefusedInsertTest, KeyViolationIsLoggedThrownAndChangesNothing)
{
    dao()->insertUser(testUser(1, "grace"));
    finishTurn();

    // Starts after the first insert, so the list of Critical lines below can be compared as a
    // whole: one line, with the quotes that QDebug puts around a QString.
    LogCapture log;
    try {
        dao()->insertUser(testUser(GetParam().userId, GetParam().userName));
        FAIL() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_TRUE(exception.location().startsWith("storage_impl::UserDaoImpl::insertUser:"))
            << exception.location().toStdString();
        EXPECT_TRUE(exception.message().contains(GetParam().sqliteText)) << exception.message().toStdString();
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{'"' + exception.message() + '"'});
    }
    finishTurn();
    EXPECT_EQ(cli().run("SELECT USER_ID, USER_NAME FROM USER"), "1|grace");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UserDaoImplRefusedInsertTest,
    testing::Values(RefusedInsertRow{"TakenName", 2, "grace", "UNIQUE constraint failed: USER.USER_NAME"},
                    RefusedInsertRow{"TakenId", 1, "heidi", "UNIQUE constraint failed: USER.USER_ID"}),
    rowName<RefusedInsertRow>);

TEST_F(UserDaoImplTest, UpdateToAnotherUsersNameFails)
{
    dao()->insertUser(testUser(1, "ivan"));
    dao()->insertUser(testUser(2, "judy"));
    LogCapture log;
    EXPECT_THROW(dao()->updateUser(testUser(2, "ivan")), StorageException);
    EXPECT_EQ(dao()->findUserByUserId(2).userName(), "judy");
}

TEST_F(UserDaoImplTest, BareDigestIsRefusedBeforeAnythingIsWritten)
{
    // Opens the storage before the trace starts, so that the statements creating the table are not
    // in it. After both writes the trace must be empty, which shows that the digest is refused
    // before any SQL runs.
    storage();
    SqliteStatementTrace trace(databasePath());
    const User withDigest(5, "mallory", User::calcPasswordHash("secret"), UserStatus::Active, false, UserProperties(),
                          1, 2);
    for (auto write : {&UserDao::insertUser, &UserDao::updateUser}) {
        LogCapture log;
        EXPECT_THROW((dao()->*write)(withDigest), StorageException);
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
        EXPECT_FALSE(log.texts(QtCriticalMsg).join("").contains(withDigest.passwordHash()));
    }
    EXPECT_TRUE(trace.statements().isEmpty()) << trace.statements().join('\n').toStdString();
}


TEST_F(UserDaoImplTest, InterruptedScanThrowsInsteadOfGivingPartOfTheRows)
{
    insertThreeHundredUsers();

    {
        // The inner block ends the interrupter's life before the second scan, which must then
        // return all 300 rows; the failed scan may leave nothing behind that blocks it.
        const ScanInterrupter interrupter(databasePath());
        LogCapture log;
        EXPECT_THROW(dao()->selectAllUsers(), StorageException);
        EXPECT_EQ(log.count(QtCriticalMsg), 1);
    }
    EXPECT_EQ(dao()->selectAllUsers().size(), 300);
}

TEST_F(UserDaoImplTest, AnInterruptedScanFailsWithTheTextOfQtsDriver)
{
    insertThreeHundredUsers();

    QString driverText;
    {
        const ScanInterrupter interrupter(databasePath());
        QSqlQuery driverQuery(QSqlDatabase::database(databasePath(), false));
        driverQuery.setForwardOnly(true);
        driverQuery.exec("SELECT * FROM USER ORDER BY USER_ID ASC");
        // next() returns false both at the end of the rows and on an error, so lastError() has to
        // tell them apart. Without an error there would be no text to compare, hence the ASSERT.
        while (driverQuery.next()) {
        }
        ASSERT_TRUE(driverQuery.lastError().isValid());
        driverText = storage_impl::sqlErrorToString(driverQuery.lastError());
        driverQuery.finish();
    }

    // The first interrupter ended with its block, so the DAO's scan needs its own.
    const ScanInterrupter interrupter(databasePath());
    LogCapture log;
    try {
        dao()->selectAllUsers();
        ADD_FAILURE() << "no exception";
    } catch (const StorageException &exception) {
        EXPECT_EQ(exception.message(), driverText);
        EXPECT_TRUE(exception.location().startsWith("storage_impl::UserDaoImpl::selectAllUsers:"))
            << exception.location().toStdString();
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{'"' + driverText + '"'});
    }
}

struct StoredNameRow
{
    const char *name;
    QString storedName;
    QString askedName;
    bool found;
};

class UserDaoImplStoredNameTest : public UserDaoImplTest, public testing::WithParamInterface<StoredNameRow>
{
};

// Names are read back exactly as bound, and a null name is bound as NULL, which equals no stored name.
TEST_P(UserDaoImplStoredNameTest, FindsByNameExactlyAndReadsTheNameBack)
{
    const StoredNameRow &row = GetParam();
    dao()->insertUser(testUser(4, row.storedName));
    finishTurn();
    const User found = dao()->findUserByUserName(row.askedName);
    EXPECT_EQ(found.isNull(), !row.found);
    if (row.found) {
        EXPECT_EQ(found, testUser(4, row.storedName));
    }
    // Checked for the rows that expect no match too, so a failed lookup cannot be down to a name
    // that was stored wrongly.
    EXPECT_EQ(dao()->selectAllUsers().findUser(4).userName(), row.storedName);
    EXPECT_EQ(dao()->findUserByUserId(4).userName(), row.storedName);
}

// The names with a NUL need the explicit length 3, since fromUtf16 would otherwise stop at the
// NUL. The last row differs only behind it, b against c, so a comparison that stops there would
// find the user. An empty and a null QString are equal under ==, so the DAO has to tell them apart
// by other means.
INSTANTIATE_TEST_SUITE_P(
    Names, UserDaoImplStoredNameTest,
    testing::Values(StoredNameRow{"Ascii", "oscar", "oscar", true},
                    StoredNameRow{"EmptyFoundByEmpty", "", "", true},
                    StoredNameRow{"EmptyNotFoundByNull", "", QString(), false},
                    StoredNameRow{"NonAscii", QString::fromUtf8("Zoë-Łukasz"), QString::fromUtf8("Zoë-Łukasz"), true},
                    StoredNameRow{"BeyondTheBasicPlane", QString::fromUtf8("\xF0\x9F\x98\x80 smile"),
                                  QString::fromUtf8("\xF0\x9F\x98\x80 smile"), true},
                    StoredNameRow{"EmbeddedNul", QString::fromUtf16(u"a\0b", 3), QString::fromUtf16(u"a\0b", 3), true},
                    StoredNameRow{"OtherNul", QString::fromUtf16(u"a\0b", 3), QString::fromUtf16(u"a\0c", 3), false}),
    rowName<StoredNameRow>);

struct StoredPropertiesRow
{
    const char *name;
    const char *sqlValue;
    // No bytes are an empty record, whose missing date reads as Julian day 0; bytes that are no record read as
    // the default record.
    QDate dateOfBirth;
};

class UserDaoImplStoredPropertiesTest : public UserDaoImplTest, public testing::WithParamInterface<StoredPropertiesRow>
{
};

// Missing or foreign property bytes read as a record without fields; the other columns stay.
TEST_P(UserDaoImplStoredPropertiesTest, PropertiesWithoutFieldsReadAsARecordWithoutFields)
{
    dao()->insertUser(testUser(6, "pat", true));
    finishTurn();
    // No WHERE clause is needed, as pat is the only user. The value is set from outside because
    // insertUser writes the bytes of a proper record.
    cli().run(QStringLiteral("UPDATE USER SET PROPERTIES = %1").arg(QString::fromUtf8(GetParam().sqlValue)));
    UserProperties properties;
    properties.m_dateOfBirth = GetParam().dateOfBirth;
    // Repeats what testUser stores for id 6, Suspended and the times 1006 and 2006, with the
    // properties replaced.
    const User expected(6, "pat", secretVerifier(), UserStatus::Suspended, true, properties, 1006, 2006);
    EXPECT_EQ(dao()->findUserByUserId(6), expected);
    EXPECT_EQ(dao()->selectAllUsers(), UserSet({expected}));
    EXPECT_EQ(dao()->selectUsersByAdminRole(true), UserSet({expected}));
}

INSTANTIATE_TEST_SUITE_P(Bytes, UserDaoImplStoredPropertiesTest,
                         testing::Values(StoredPropertiesRow{"Null", "NULL", QDate::fromJulianDay(0)},
                                         StoredPropertiesRow{"Empty", "X''", QDate::fromJulianDay(0)},
                                         StoredPropertiesRow{"NoList", "X'FF00'", QDate()}),
                         rowName<StoredPropertiesRow>);

} // namespace
