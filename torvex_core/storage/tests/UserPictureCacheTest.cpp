/*
 * Shows that the picture cache forwards reads as well as writes and remembers no answer. Two
 * identical rounds run over a strict mock DAO that expects each operation twice.
 */
#include "storage_cache/UserPictureCache.h"

#include "MockUserPictureDao.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::UserPictureCache;
using testing::Return;
using testing::StrictMock;

namespace {

TEST(UserPictureCacheTest, EveryOperationReachesTheDatabaseEachTime)
{
    StrictMock<MockUserPictureDao> dao;
    UserPictureCache cache(&dao);
    const UserPicture picture;
    const FlatSet<qint64> userIds({1, 2});

    // A remembered answer would leave its count at one and fail the test when the mock is
    // destroyed.
    EXPECT_CALL(dao, insertUserPicture(picture)).Times(2);
    EXPECT_CALL(dao, updateUserPicture(picture)).Times(2);
    EXPECT_CALL(dao, deleteUserPictureByUserId(3)).Times(2);
    EXPECT_CALL(dao, findUserPictureByUserId(3)).Times(2).WillRepeatedly(Return(picture));
    EXPECT_CALL(dao, usersPicturesChecksumByUsersIds(userIds)).Times(2).WillRepeatedly(Return(QByteArray("sum")));
    EXPECT_CALL(dao, userPictureLastModifiedUtcMillisByUserId(3)).Times(2).WillRepeatedly(Return(77));
    EXPECT_CALL(dao, userPictureCount()).Times(2).WillRepeatedly(Return(4));
    for (int i = 0; i < 2; ++i) {
        cache.insertUserPicture(picture);
        cache.updateUserPicture(picture);
        cache.deleteUserPictureByUserId(3);
        EXPECT_EQ(cache.findUserPictureByUserId(3), picture);
        // The same id set is passed in both rounds, so even an unchanged key has to be asked
        // again.
        EXPECT_EQ(cache.usersPicturesChecksumByUsersIds(userIds), "sum");
        EXPECT_EQ(cache.userPictureLastModifiedUtcMillisByUserId(3), 77);
        EXPECT_EQ(cache.userPictureCount(), 4);
    }
    // The bracketed number is still zero after two rounds of reads that found a picture.
    EXPECT_EQ(cache.toString(), "UserPictureCache[0]");
}

} // namespace
