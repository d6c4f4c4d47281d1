/*
 * Drives a per-room cache of author ids over a strict mock DAO, where a query that no test has
 * announced is a failure. The tests announce the loads they expect, change the cache with inserts,
 * updates and removes, and read the ids back through the same select call that fills it. The
 * number of loads therefore shows whether a room was held, dropped or pushed out.
 */
#include "storage_cache/UserIdsByRoomIdCache.h"

#include "MockTextMessageDao.h"
#include "StorageException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::UserIdsByRoomIdCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

TextMessage authorsTestMessage(qint64 textMessageId, qint64 userId, qint64 roomId)
{
    return TextMessage(textMessageId, userId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QString(), {}, 1, 2);
}

class UserIdsByRoomIdCacheTest : public testing::Test
{
protected:
    // The load is allowed once, so after this call the room has to be answered from memory until
    // the test announces another load.
    void expectLoad(qint64 roomId, const QList<qint64> &userIds)
    {
        EXPECT_CALL(dao, selectUserIdsWhoCreatedTextMessagesInRoom(roomId)).WillOnce(Return(FlatSet<qint64>(userIds)));
    }

    StrictMock<MockTextMessageDao> dao;
    UserIdsByRoomIdCache cache{&dao};
};

TEST_F(UserIdsByRoomIdCacheTest, AnInsertLoadsItsRoomAndAddsANewAuthorInOrder)
{
    // The database already holds the new message, so the load names its author.
    expectLoad(1, {2, 5});
    cache.insert(authorsTestMessage(1, 5, 1));
    // The set goes from {2, 5} to {2, 3, 5}, and the repeated author 5 on the next line leaves it
    // alone.
    cache.insert(authorsTestMessage(2, 3, 1));
    cache.insert(authorsTestMessage(3, 5, 1));
    EXPECT_EQ(cache.selectUserIdsWhoCreatedTextMessagesInRoom(1), FlatSet<qint64>({2, 3, 5}));
    EXPECT_EQ(cache.size(), 1);
}

TEST_F(UserIdsByRoomIdCacheTest, ADeleteOrAnEditOfIdsDropsTheRoomAndAContentEditDoesNothing)
{
    expectLoad(1, {2});
    expectLoad(2, {4});
    cache.selectUserIdsWhoCreatedTextMessagesInRoom(1);
    cache.selectUserIdsWhoCreatedTextMessagesInRoom(2);
    TextMessage edited = authorsTestMessage(1, 2, 1);
    edited.setText(QStringLiteral("edited"));
    // The new message comes first and the old one second. Only the text differs here, so both
    // rooms stay held.
    cache.update(edited, authorsTestMessage(1, 2, 1));
    EXPECT_EQ(cache.size(), 2);
    testing::Mock::VerifyAndClearExpectations(&dao);
    // Moved from room 1 to room 2: room 1 is dropped, room 2 gains the author.
    cache.update(authorsTestMessage(1, 2, 2), authorsTestMessage(1, 2, 1));
    EXPECT_EQ(cache.selectUserIdsWhoCreatedTextMessagesInRoom(2), FlatSet<qint64>({2, 4}));
    // A remove drops the whole room, because the ids alone don't tell whether author 2 has other
    // messages there. The next read must load again.
    cache.remove(authorsTestMessage(1, 2, 2));
    EXPECT_EQ(cache.size(), 0);
    expectLoad(2, {4});
    EXPECT_EQ(cache.selectUserIdsWhoCreatedTextMessagesInRoom(2), FlatSet<qint64>({4}));
}

TEST_F(UserIdsByRoomIdCacheTest, AFailedLoadHoldsNothingAndTheNextRequestLoadsAgain)
{
    EXPECT_CALL(dao, selectUserIdsWhoCreatedTextMessagesInRoom(1))
        .WillOnce(Throw(StorageException(QStringLiteral("here"), QStringLiteral("failed"))))
        .WillOnce(Return(FlatSet<qint64>({3})));
    EXPECT_THROW(cache.insert(authorsTestMessage(1, 3, 1)), StorageException);
    // A failed load must not leave an empty set behind, which a later read would take for the
    // answer.
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.selectUserIdsWhoCreatedTextMessagesInRoom(1), FlatSet<qint64>({3}));
    EXPECT_EQ(cache.selectUserIdsWhoCreatedTextMessagesInRoom(1), FlatSet<qint64>({3}));
}

TEST_F(UserIdsByRoomIdCacheTest, RoomsStayWithinTheBound)
{
    UserIdsByRoomIdCache bounded(&dao, 3);
    // Rooms 1 to 4 cost four loads and push room 1 out of the three places, so asking for it again
    // costs the fifth.
    EXPECT_CALL(dao, selectUserIdsWhoCreatedTextMessagesInRoom(testing::_)).Times(5).WillRepeatedly(Return(FlatSet<qint64>()));
    for (qint64 roomId = 1; roomId <= 4; ++roomId)
        bounded.selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
    EXPECT_EQ(bounded.size(), 3);
    bounded.selectUserIdsWhoCreatedTextMessagesInRoom(1);
}

} // namespace
