#include "storage_cache/UserPictureCache.h"

#include "LogCapture.h"
#include "MockUserPictureDao.h"
#include "StorageFixture.h"
#include "StorageImpl.h"
#include "dao/UserDao.h"
#include "storage_cache/StorageCacheImpl.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using storage_cache_impl::StorageCacheImpl;
using storage_cache_impl::UserPictureCache;
using testing::Return;
using testing::StrictMock;

namespace {

TEST(UserPictureCacheTest, WritesAndPictureReadsReachTheDatabaseEachTime)
{
    StrictMock<MockUserPictureDao> dao;
    UserPictureCache cache(&dao);
    const UserPicture picture;

    EXPECT_CALL(dao, insertUserPicture(picture)).Times(2);
    EXPECT_CALL(dao, updateUserPicture(picture)).Times(2);
    EXPECT_CALL(dao, deleteUserPictureByUserId(3)).Times(2);
    EXPECT_CALL(dao, findUserPictureByUserId(3)).Times(2).WillRepeatedly(Return(picture));
    EXPECT_CALL(dao, userPictureCount()).Times(2).WillRepeatedly(Return(4));
    for (int i = 0; i < 2; ++i) {
        cache.insertUserPicture(picture);
        cache.updateUserPicture(picture);
        cache.deleteUserPictureByUserId(3);
        EXPECT_EQ(cache.findUserPictureByUserId(3), picture);
        EXPECT_EQ(cache.userPictureCount(), 4);
    }
    EXPECT_EQ(cache.toString(), "UserPictureCache[0]");
}

TEST(UserPictureCacheTest, EachUsersTimeIsReadOnceUntilTheCacheIsCleared)
{
    StrictMock<MockUserPictureDao> dao;
    UserPictureCache cache(&dao);
    const FlatSet<qint64> userIds({1, 2});
    for (int round = 0; round < 2; ++round) {
        EXPECT_CALL(dao, userPictureLastModifiedUtcMillisByUserId(1)).WillOnce(Return(10));
        // No picture: the DAO's -1, and no row.
        EXPECT_CALL(dao, userPictureLastModifiedUtcMillisByUserId(2)).WillOnce(Return(-1));
        EXPECT_CALL(dao, findUserPictureByUserId(2)).WillOnce(Return(UserPicture()));
        const QByteArray checksum = cache.usersPicturesChecksumByUsersIds(userIds);
        EXPECT_EQ(cache.usersPicturesChecksumByUsersIds(userIds), checksum);
        EXPECT_EQ(cache.userPictureLastModifiedUtcMillisByUserId(1), 10);
        EXPECT_EQ(cache.userPictureLastModifiedUtcMillisByUserId(2), -1);
        testing::Mock::VerifyAndClearExpectations(&dao);
        cache.clear();
    }
}

// The cache in front of the table, with the table's own DAO beside it to compare with.
class UserPictureCacheOnTableTest : public StorageFixture
{
protected:
    UserPictureCacheOnTableTest()
        : m_table(new StorageImpl(databasePath(), nullptr))
        , m_cache(std::make_unique<StorageCacheImpl>(m_table, nullptr))
    {
        for (qint64 userId = 1; userId <= 5; ++userId)
            m_cache->userDao()->insertUser(testUser(userId, QStringLiteral("user%1").arg(userId)));
        finishTurn();
    }

    UserPictureDao *cache() { return m_cache->userPictureDao(); }
    UserPictureDao *table() { return m_table->userPictureDao(); }

    static UserPicture picture(qint64 userId, qint64 lastModified, const QByteArray &image = "image")
    {
        return UserPicture(userId, image, UserPictureProperties(), 100, lastModified);
    }

    // Every subset's checksum and every user's time, as the cache answers and as the table does.
    void expectCacheAgreesWithTable(const char *step)
    {
        for (const QList<qint64> &userIds : QList<QList<qint64>>{{}, {1}, {1, 2, 3, 4, 5, 6}, {6, 4, 2}, {3, 5}}) {
            const FlatSet<qint64> ids(userIds);
            EXPECT_EQ(cache()->usersPicturesChecksumByUsersIds(ids).toHex(),
                      table()->usersPicturesChecksumByUsersIds(ids).toHex())
                << step << ", " << userIds.size() << " ids";
        }
        for (qint64 userId = 1; userId <= 6; ++userId)
            EXPECT_EQ(cache()->userPictureLastModifiedUtcMillisByUserId(userId),
                      table()->userPictureLastModifiedUtcMillisByUserId(userId))
                << step << ", user " << userId;
    }

    StorageImpl *m_table;
    std::unique_ptr<StorageCacheImpl> m_cache;
};

TEST_F(UserPictureCacheOnTableTest, RememberedTimesFollowEveryWrite)
{
    struct Step
    {
        const char *name;
        std::function<void(UserPictureDao *)> write;
    };
    const Step steps[] = {
        {"no pictures", [](UserPictureDao *) {}},
        {"two pictures", [](UserPictureDao *dao) {
             dao->insertUserPicture(picture(1, 1000));
             dao->insertUserPicture(picture(3, 3000));
         }},
        {"a new time", [](UserPictureDao *dao) { dao->updateUserPicture(picture(3, 3500)); }},
        {"new image bytes alone", [](UserPictureDao *dao) { dao->updateUserPicture(picture(1, 1000, "other")); }},
        {"an update of a user without picture", [](UserPictureDao *dao) { dao->updateUserPicture(picture(2, 2000)); }},
        {"a picture whose time is the DAO's -1", [](UserPictureDao *dao) { dao->insertUserPicture(picture(4, -1)); }},
        {"a delete", [](UserPictureDao *dao) { dao->deleteUserPictureByUserId(1); }},
        {"a delete of no picture", [](UserPictureDao *dao) { dao->deleteUserPictureByUserId(5); }},
        {"the deleted picture again", [](UserPictureDao *dao) { dao->insertUserPicture(picture(1, 1100)); }},
    };
    for (const Step &step : steps) {
        step.write(cache());
        finishTurn();
        expectCacheAgreesWithTable(step.name);
    }
}

TEST_F(UserPictureCacheOnTableTest, ARolledBackChangeIsForgotten)
{
    cache()->insertUserPicture(picture(1, 1000));
    finishTurn();
    expectCacheAgreesWithTable("stored");
    const QSqlDatabase connection = QSqlDatabase::database(databasePath(), false);
    ASSERT_TRUE(QSqlQuery(connection).exec("CREATE TABLE FK_PROBE (USER_ID INTEGER NOT NULL REFERENCES USER (USER_ID))"));
    finishTurn();
    cache()->updateUserPicture(picture(1, 2000));
    QSqlQuery probe(connection);
    ASSERT_TRUE(probe.exec("PRAGMA defer_foreign_keys = ON"));
    ASSERT_TRUE(probe.exec("INSERT INTO FK_PROBE VALUES (99)"));
    LogCapture log;
    finishTurn();
    ASSERT_EQ(table()->userPictureLastModifiedUtcMillisByUserId(1), 1000);
    expectCacheAgreesWithTable("rolled back");
}

} // namespace
