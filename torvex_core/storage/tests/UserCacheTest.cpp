/*
 * Checks an in-memory user cache against a mocked DAO: reads are answered from a single load of
 * the table, and writes go to the DAO and into memory. The DAO is a strict mock, so an unplanned
 * call, such as a second load, fails the test by itself. The small tests pin single rules with
 * fixed users. The later ones compare the cache with a plain UserSet model and two linear scans,
 * first under random changes and then after one bulk load. Expectations have to be set before the
 * cache call that meets them.
 */
#include "storage_cache/UserCache.h"

#include "MockUserDao.h"
#include "RowName.h"
#include "StorageException.h"

#include <QRandomGenerator>

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::UserCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

// A null email leaves the address unset, while an empty one is stored as an empty string.
// QString("") is empty but not null, so the default {} and "" take different paths here.
User userCacheTestUser(qint64 userId, const QString &userName, bool isAdmin = false, const QString &email = {})
{
    UserProperties properties;
    if (!email.isNull())
        properties.setEmailAddress(email);
    return User(userId, userName, QString(), UserStatus::Active, isAdmin, properties, 1, 2);
}

class UserCacheTest : public testing::Test
{
protected:
    void expectLoad(const QList<User> &users) { EXPECT_CALL(dao, selectAllUsers()).WillOnce(Return(UserSet(users))); }

    StrictMock<MockUserDao> dao;
    UserCache cache{&dao};
};

TEST_F(UserCacheTest, ReadsAreAnsweredFromOneLoad)
{
    expectLoad({userCacheTestUser(2, "bob", true), userCacheTestUser(1, "ann")});
    // The number in brackets counts the users in memory, and asking for it must not cause a load:
    // 0 here although a load of two users is already allowed, 2 at the end.
    EXPECT_EQ(cache.toString(), "UserCache[0]");

    EXPECT_EQ(cache.findUserByUserId(2).userName(), "bob");
    EXPECT_EQ(cache.findUserByUserName("ann").userId(), 1);
    EXPECT_TRUE(cache.findUserByUserName("Ann").isNull());
    EXPECT_TRUE(cache.findUserByUserName("nobody").isNull());
    EXPECT_TRUE(cache.findUserByUserId(3).isNull());
    EXPECT_EQ(cache.selectAllUsers().userIds(), FlatSet<qint64>({1, 2}));
    EXPECT_EQ(cache.selectUsersByAdminRole(true).userIds(), FlatSet<qint64>({2}));
    EXPECT_EQ(cache.selectUsersByAdminRole(false).userIds(), FlatSet<qint64>({1}));
    EXPECT_EQ(cache.toString(), "UserCache[2]");
}

TEST_F(UserCacheTest, NextUserIdIsPassedThroughWithoutLoading)
{
    EXPECT_CALL(dao, nextUserId()).WillOnce(Return(42));
    EXPECT_EQ(cache.nextUserId(), 42);
    EXPECT_EQ(cache.toString(), "UserCache[0]");
}

TEST_F(UserCacheTest, RenameMovesTheNameAndDeleteDropsIdAndName)
{
    expectLoad({userCacheTestUser(1, "ann")});
    const User renamed = userCacheTestUser(1, "anna");
    EXPECT_CALL(dao, updateUser(renamed));
    // The mocked table still answers with ann, so anna can only be found if the cache puts the
    // update on top of the rows it loads.
    cache.updateUser(renamed);
    EXPECT_TRUE(cache.findUserByUserName("ann").isNull());
    EXPECT_EQ(cache.findUserByUserName("anna"), renamed);

    EXPECT_CALL(dao, deleteUserByUserId(1));
    cache.deleteUserByUserId(1);
    EXPECT_TRUE(cache.findUserByUserId(1).isNull());
    EXPECT_TRUE(cache.findUserByUserName("anna").isNull());
}

TEST_F(UserCacheTest, AWriteBeforeAnyReadLoadsTheTableAfterTheWrite)
{
    const User user = userCacheTestUser(7, "gil");
    {
        // The load must see the written row, hence the fixed order. The row then reaches the cache
        // twice, from the load and from the insert, and must still count as one user.
        testing::InSequence order;
        EXPECT_CALL(dao, insertUser(user));
        expectLoad({user});
    }
    cache.insertUser(user);
    EXPECT_EQ(cache.findUserByUserName("gil"), user);
    EXPECT_EQ(cache.toString(), "UserCache[1]");
}

TEST_F(UserCacheTest, AFailedWriteLeavesMemoryAsItWas)
{
    expectLoad({userCacheTestUser(1, "ann")});
    // Fills the memory first, so that the failing writes have something they could damage. The
    // last lookup must find ann without a reload, since only one load is allowed.
    cache.findUserByUserId(1);
    EXPECT_CALL(dao, updateUser(testing::_)).WillOnce(Throw(StorageException("here", "disk full")));
    EXPECT_CALL(dao, deleteUserByUserId(1)).WillOnce(Throw(StorageException("here", "disk full")));
    EXPECT_THROW(cache.updateUser(userCacheTestUser(1, "anna")), StorageException);
    EXPECT_THROW(cache.deleteUserByUserId(1), StorageException);
    EXPECT_EQ(cache.findUserByUserName("ann").userId(), 1);
}

TEST_F(UserCacheTest, AFailedLoadPassesTheErrorAndTheNextReadLoadsAgain)
{
    EXPECT_CALL(dao, selectAllUsers())
        .WillOnce(Throw(StorageException("here", "locked")))
        .WillOnce(Return(UserSet({userCacheTestUser(1, "ann")})));
    EXPECT_THROW(cache.findUserByUserId(1), StorageException);
    // A failed load must not leave the cache marked as loaded: it stays empty, and the next read
    // asks the DAO once more and gets ann.
    EXPECT_EQ(cache.toString(), "UserCache[0]");
    EXPECT_EQ(cache.findUserByUserId(1).userName(), "ann");
}

TEST_F(UserCacheTest, ClearMakesTheNextReadLoadAgain)
{
    EXPECT_CALL(dao, selectAllUsers()).Times(2).WillRepeatedly(Return(UserSet({userCacheTestUser(1, "ann")})));
    cache.findUserByUserId(1);
    cache.clear();
    EXPECT_EQ(cache.toString(), "UserCache[0]");
    cache.findUserByUserId(1);
}

TEST_F(UserCacheTest, LookupsByIdsAndEmailAddress)
{
    expectLoad({userCacheTestUser(3, "c", false, "Shared@Example.org"), userCacheTestUser(5, "e", false, "shared@example.org"),
                userCacheTestUser(8, "h", false, ""), userCacheTestUser(9, "i")});
    // A repeated id gives its user once and the unknown id 42 is skipped, so four ids give two
    // users.
    EXPECT_EQ(cache.selectUsersByUserIds({5, 3, 3, 42}).userIds(), FlatSet<qint64>({3, 5}));
    EXPECT_TRUE(cache.selectUsersByUserIds({}).isEmpty());
    // Of several users with one address the lowest id wins, here 3 over 5. Once 3 is deleted, 5
    // has to come up, so the cache may not forget the others that share an address.
    EXPECT_EQ(cache.findUserByEmailAddress("SHARED@example.ORG").userId(), 3);
    EXPECT_TRUE(cache.findUserByEmailAddress("other@example.org").isNull());
    // An empty address finds nobody, although user 8 stores one.
    EXPECT_TRUE(cache.findUserByEmailAddress("").isNull());

    EXPECT_CALL(dao, deleteUserByUserId(3));
    cache.deleteUserByUserId(3);
    EXPECT_EQ(cache.findUserByEmailAddress("shared@example.org").userId(), 5);
}

struct EmailFoldRow
{
    const char *name;
    QString storedAddress;
    QString askedAddress;
    bool found;
};

class UserCacheEmailFoldTest : public testing::TestWithParam<EmailFoldRow>
{
};

TEST_P(UserCacheEmailFoldTest, FindsExactlyTheAddressesEqualAfterLowerCasing)
{
    const EmailFoldRow &row = GetParam();
    StrictMock<MockUserDao> dao;
    UserCache cache(&dao);
    EXPECT_CALL(dao, selectAllUsers())
        .WillOnce(Return(UserSet({userCacheTestUser(4, "d", false, row.storedAddress)})));
    // A user that was not found has id 0, which lets one comparison cover both outcomes.
    EXPECT_EQ(cache.findUserByEmailAddress(row.askedAddress).userId(), row.found ? 4 : 0) << row.name;
}

// 15 characters 8 times and 12 more make 132. Must stay above the table below, whose rows copy it:
// globals of one file are set up in the order they are written.
const QString kLongAddress = QStringLiteral("Very.Long.Name.").repeated(8) + QStringLiteral("@Example.org");

// [ and {, like @ and the backtick, differ by just the bit 0x20 that separates A from a, so a fold
// that sets this bit without checking for a letter would match them wrongly. İ lower-cases to two
// characters, i and a combining dot, so folded text can be longer than its source.
const EmailFoldRow kEmailFoldRows[] = {
    {"AsciiAskedInUpperCase", "ann@example.org", "ANN@Example.ORG", true},
    {"AsciiStoredInUpperCase", "Ann@EXAMPLE.org", "ann@example.org", true},
    {"AsciiLongerThanTheFoldBuffer", kLongAddress, kLongAddress.toUpper(), true},
    {"AsciiLongerThanTheFoldBufferDiffersInOneLetter", kLongAddress, kLongAddress.toUpper().replace(0, 1, u'W'),
     false},
    {"AnotherAddress", "ann@example.org", "anne@example.org", false},
    {"BracketsAreNoCaseOfBraces", "[a]@x.org", "{a}@x.org", false},
    {"AtSignIsNoCaseOfBacktick", "a@x.org", "a`x.org", false},
    {"NonAsciiLettersInEitherCase", "Étienne@Exämple.org", "éTIENNE@EXÄMPLE.ORG", true},
    {"NonAsciiLetterIsNoCaseOfItsBase", "änn@x.org", "ann@x.org", false},
    {"KelvinSignAskedFoldsToAsciiK", "kate@x.org", "KATE@x.org", true},
    {"KelvinSignStoredFoldsToAsciiK", "Kate@x.org", "KATE@X.ORG", true},
    {"DottedCapitalIInEitherCase", "İna@x.org", "İNA@X.ORG", true},
};

INSTANTIATE_TEST_SUITE_P(Addresses, UserCacheEmailFoldTest, testing::ValuesIn(kEmailFoldRows), rowName<EmailFoldRow>);

// The engine's linear definitions of the two lookups, over the users in id order.
User userCacheTestScanByEmail(const UserSet &users, const QString &emailAddress)
{
    const QString wanted = emailAddress.toLower();
    // The first match in id order is the lowest id, the rule the cache has to follow for shared
    // addresses.
    for (const User &user : users) {
        if (user.properties().emailAddress().toLower() == wanted)
            return user;
    }
    return User();
}

UserSet userCacheTestScanByIds(const UserSet &users, const QList<qint64> &userIds)
{
    QList<User> kept;
    // Walks the users and not the ids, so repeated ids give a user once and unknown ids give
    // nothing.
    for (const User &user : users) {
        if (userIds.contains(user.userId()))
            kept.append(user);
    }
    return UserSet(kept);
}

TEST_F(UserCacheTest, IndexAgreesWithTheLinearLookupsUnderRandomChanges)
{
    // The only load is empty, so what the cache answers later comes from the writes it was told
    // of.
    EXPECT_CALL(dao, selectAllUsers()).WillOnce(Return(UserSet()));
    EXPECT_CALL(dao, insertUser(testing::_)).Times(testing::AnyNumber());
    EXPECT_CALL(dao, updateUser(testing::_)).Times(testing::AnyNumber());
    EXPECT_CALL(dao, deleteUserByUserId(testing::_)).Times(testing::AnyNumber());

    QRandomGenerator random(29);
    // Eight spellings fold to four addresses and the empty one; with 39 possible ids, users often
    // share an address, which exercises the choice of the lowest id.
    const QStringList addresses = {"a@x.org", "A@X.org", "b@x.org", "B@x.ORG", "c@x.org", "", "\u00c9t\u00e9@x.org",
                                   "\u00e9T\u00c9@x.org"};
    UserSet model;
    for (int step = 0; step < 3000; ++step) {
        const qint64 userId = random.bounded(1, 40);
        const QString address = addresses.at(random.bounded(int(addresses.size())));
        const User user = userCacheTestUser(userId, QStringLiteral("u%1").arg(random.bounded(60)), false, address);
        switch (random.bounded(3)) {
        case 0:
            if (model.findUser(userId).isNull())
                cache.insertUser(user);
            else
                cache.updateUser(user);
            model.insert(user);
            break;
        case 1:
            if (!model.findUser(userId).isNull()) {
                cache.updateUser(user);
                model.insert(user);
            }
            break;
        default:
            // Runs for absent ids too, which must change nothing in the cache or in the model.
            cache.deleteUserByUserId(userId);
            model.remove(userId);
            break;
        }

        for (const QString &wanted : addresses) {
            // The empty address is skipped because the two sides differ on it: the scan would
            // match a user with no address, while the cache finds nobody.
            if (!wanted.isEmpty()) {
                ASSERT_EQ(cache.findUserByEmailAddress(wanted), userCacheTestScanByEmail(model, wanted))
                    << "step " << step << " address " << wanted.toStdString();
            }
        }
        // Up to five ids from 0 to 41, repeats included; 0, 40 and 41 are never in use, as users
        // have ids 1 to 39.
        QList<qint64> ids;
        for (int i = random.bounded(6); i > 0; --i)
            ids.append(random.bounded(0, 42));
        ASSERT_EQ(cache.selectUsersByUserIds(ids), userCacheTestScanByIds(model, ids)) << "step " << step;
        ASSERT_EQ(cache.selectAllUsers(), model) << "step " << step;
    }
}

// Many addresses in a few hundred users: the index grows several times, and removals close the gaps between
// the runs of other addresses. Long and non-Latin-1 addresses are among them.
TEST_F(UserCacheTest, IndexAgreesWithTheLinearLookupsOverManyAddresses)
{
    EXPECT_CALL(dao, selectAllUsers()).WillOnce(Return(UserSet()));
    EXPECT_CALL(dao, insertUser(testing::_)).Times(testing::AnyNumber());
    EXPECT_CALL(dao, updateUser(testing::_)).Times(testing::AnyNumber());
    EXPECT_CALL(dao, deleteUserByUserId(testing::_)).Times(testing::AnyNumber());

    QStringList addresses;
    for (int index = 0; index < 150; ++index)
        addresses.append(QStringLiteral("Person.%1@Example.org").arg(index));
    for (int index = 0; index < 20; ++index) {
        addresses.append(QStringLiteral("a.rather.long.address.of.person.%1@Example.org").arg(index));
        addresses.append(QStringLiteral("\u03a3\u03bf\u03c6\u03af\u03b1.%1@x.org").arg(index));
        addresses.append(QStringLiteral("\u0130nci.%1@X.org").arg(index));
    }
    QRandomGenerator random(37);
    UserSet model;
    for (int step = 0; step < 2500; ++step) {
        const qint64 userId = random.bounded(1, 400);
        const QString address = addresses.at(random.bounded(int(addresses.size())));
        if (random.bounded(3) == 0) {
            cache.deleteUserByUserId(userId);
            model.remove(userId);
        } else {
            const User user = userCacheTestUser(userId, QStringLiteral("u%1").arg(userId), false,
                                                random.bounded(2) == 0 ? address : address.toUpper());
            if (model.findUser(userId).isNull())
                cache.insertUser(user);
            else
                cache.updateUser(user);
            model.insert(user);
        }
        // Four random probes keep a step cheap, since the linear scan may walk the whole model;
        // the loop after the steps checks the full list of 210 addresses once.
        for (int probe = 0; probe < 4; ++probe) {
            const QString wanted = addresses.at(random.bounded(int(addresses.size())));
            ASSERT_EQ(cache.findUserByEmailAddress(wanted), userCacheTestScanByEmail(model, wanted))
                << "step " << step << " address " << wanted.toStdString();
        }
    }
    for (const QString &wanted : addresses)
        ASSERT_EQ(cache.findUserByEmailAddress(wanted), userCacheTestScanByEmail(model, wanted)) << wanted.toStdString();
}

// A table loaded at once must index exactly as the same users inserted one by one.
TEST_F(UserCacheTest, ALoadedTableAgreesWithTheLinearLookups)
{
    QRandomGenerator random(31);
    const QStringList addresses = {"a@x.org", "A@X.org", "b@x.org", "", "\u00c9t\u00e9@x.org", "\u00e9T\u00c9@x.org"};
    QList<User> users;
    for (qint64 userId = 1; userId <= 60; ++userId) {
        if (random.bounded(4) != 0) {
            users.append(userCacheTestUser(userId, QStringLiteral("u%1").arg(userId), false,
                                           addresses.at(random.bounded(int(addresses.size())))));
        }
    }
    // Descending order in the list, so that the lowest id for a shared address cannot come from
    // the order in which the users were given.
    std::reverse(users.begin(), users.end());
    const UserSet model(users);
    expectLoad(users);

    for (const QString &wanted : addresses) {
        if (!wanted.isEmpty())
            EXPECT_EQ(cache.findUserByEmailAddress(wanted), userCacheTestScanByEmail(model, wanted)) << wanted.toStdString();
    }
    // Includes 0 and 61, just outside the ids in use, where both sides must give the null user.
    for (qint64 userId = 0; userId <= 61; ++userId)
        EXPECT_EQ(cache.findUserByUserId(userId), model.findUser(userId)) << userId;
    for (const User &user : model)
        EXPECT_EQ(cache.findUserByUserName(user.userName()), user) << user.userName().toStdString();
    EXPECT_EQ(cache.selectAllUsers(), model);
}

} // namespace
