/*
 * Tests a cache that remembers four kinds of relation reads, forgets all of them after a
 * successful write and then tells a listener whose relations changed. The DAO and the listener are
 * strict mocks, so an unexpected query or notification fails the test. What is held is seen from
 * outside in two ways: by the sizes in toString and by whether a repeated read reaches the DAO.
 * The write tests are driven by a table with one row for each kind of write.
 */
#include "storage_cache/UserToRoomRelationCache.h"

#include "MockUserToRoomRelationDao.h"
#include "RowName.h"
#include "StorageException.h"
#include "storage_cache/UserToRoomRelationListener.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::UserToRoomRelationCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

UserToRoomRelation relationCacheTestRelation(qint64 userId, qint64 roomId)
{
    return UserToRoomRelation(userId, roomId, UserToRoomRelationProperties());
}

// Each pair is a user id followed by a room id, so {2, 3} means user 2 in room 3.
UserToRoomRelationSet relationCacheTestSet(const QList<std::pair<qint64, qint64>> &pairs)
{
    QList<UserToRoomRelation> relations;
    for (const auto &[userId, roomId] : pairs)
        relations.append(relationCacheTestRelation(userId, roomId));
    return UserToRoomRelationSet(relations);
}

class MockRelationListener : public storage_cache_impl::UserToRoomRelationListener
{
public:
    MOCK_METHOD(void, userRelationsChanged, (qint64 userId), (override));
    MOCK_METHOD(void, roomRelationsChanged, (qint64 roomId), (override));
};

// The text of a cache that holds nothing. Comparing with it checks all four sizes at once, so a
// write that forgets only some of the answers is caught.
constexpr char kFreshRelationCacheText[] =
    "UserToRoomRelationCache[m_byUserIdAndRoomIdCache.size()=0, m_userIdsByMutualRoomsCache.size()=0, "
    "m_byUserIdCache.size()=0, m_byRoomIdCache.size()=0]";

class UserToRoomRelationCacheTest : public testing::Test
{
protected:
    // The listener is set in the constructor body, when all the members already exist, although
    // the cache is declared last.
    UserToRoomRelationCacheTest() { cache.setListener(&listener); }

    // One answer of each of the four remembered reads.
    void fillEveryAnswer()
    {
        // User 1 and room 3 are used throughout, so that the writes of the table, which touch user
        // 6 and room 8, hit none of the remembered keys.
        EXPECT_CALL(dao, findUserToRoomRelationByUserIdAndRoomId(1, 3)).WillOnce(Return(relationCacheTestRelation(1, 3)));
        EXPECT_CALL(dao, userIdsByMutualRooms(1)).WillOnce(Return(FlatSet<qint64>({1, 2})));
        EXPECT_CALL(dao, selectUserToRoomRelationsByUserId(1)).WillOnce(Return(relationCacheTestSet({{1, 3}})));
        EXPECT_CALL(dao, selectUserToRoomRelationsByRoomId(3)).WillOnce(Return(relationCacheTestSet({{1, 3}})));
        cache.findUserToRoomRelationByUserIdAndRoomId(1, 3);
        cache.userIdsByMutualRooms(1);
        cache.selectUserToRoomRelationsByUserId(1);
        cache.selectUserToRoomRelationsByRoomId(3);
        EXPECT_EQ(cache.toString(),
                  "UserToRoomRelationCache[m_byUserIdAndRoomIdCache.size()=1, m_userIdsByMutualRoomsCache.size()=1, "
                  "m_byUserIdCache.size()=1, m_byRoomIdCache.size()=1]");
        // With the expectations cleared, a DAO call that the test does not announce afterwards is
        // a failure. A later read that succeeds without one must come from memory.
        testing::Mock::VerifyAndClearExpectations(&dao);
    }

    // The mocks are declared before the cache, which holds pointers to them, and so they are
    // destroyed after it.
    StrictMock<MockUserToRoomRelationDao> dao;
    StrictMock<MockRelationListener> listener;
    UserToRoomRelationCache cache{&dao};
};

TEST_F(UserToRoomRelationCacheTest, APairIsRememberedOnlyWhenFound)
{
    // A pair that is not found comes back null and is asked for anew each time, three rounds
    // giving three queries. The found pair costs one.
    EXPECT_CALL(dao, findUserToRoomRelationByUserIdAndRoomId(1, 2)).Times(3).WillRepeatedly(Return(UserToRoomRelation()));
    EXPECT_CALL(dao, findUserToRoomRelationByUserIdAndRoomId(1, 3)).WillOnce(Return(relationCacheTestRelation(1, 3)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(cache.findUserToRoomRelationByUserIdAndRoomId(1, 2).isNull());
        EXPECT_EQ(cache.findUserToRoomRelationByUserIdAndRoomId(1, 3), relationCacheTestRelation(1, 3));
    }
}

TEST_F(UserToRoomRelationCacheTest, KeyedReadsAskOncePerKeyEmptyAnswersIncluded)
{
    EXPECT_CALL(dao, selectUserToRoomRelationsByUserId(1)).WillOnce(Return(relationCacheTestSet({{1, 3}, {1, 4}})));
    // Unlike a missing pair, an empty set counts as an answer and is remembered, for users and
    // rooms alike.
    EXPECT_CALL(dao, selectUserToRoomRelationsByUserId(9)).WillOnce(Return(UserToRoomRelationSet()));
    EXPECT_CALL(dao, selectUserToRoomRelationsByRoomId(7)).WillOnce(Return(UserToRoomRelationSet()));
    EXPECT_CALL(dao, userIdsByMutualRooms(9)).WillOnce(Return(FlatSet<qint64>({9})));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cache.selectUserToRoomRelationsByUserId(1), relationCacheTestSet({{1, 3}, {1, 4}}));
        EXPECT_TRUE(cache.selectUserToRoomRelationsByUserId(9).isEmpty());
        EXPECT_TRUE(cache.selectUserToRoomRelationsByRoomId(7).isEmpty());
        EXPECT_EQ(cache.userIdsByMutualRooms(9), FlatSet<qint64>({9}));
    }
}

TEST_F(UserToRoomRelationCacheTest, ManyRoomsAreTheOrderedUnionOfThePerRoomAnswers)
{
    // Each room may be loaded once. The second call with both rooms and the later read of room 3
    // alone must use the answers that the first call left under the single room ids.
    EXPECT_CALL(dao, selectUserToRoomRelationsByRoomId(1)).WillOnce(Return(relationCacheTestSet({{2, 1}, {5, 1}})));
    EXPECT_CALL(dao, selectUserToRoomRelationsByRoomId(3)).WillOnce(Return(relationCacheTestSet({{2, 3}, {4, 3}})));
    // The union is ordered by user and then by room, so user 2 appears with rooms 1 and 3 before
    // users 4 and 5.
    const UserToRoomRelationSet expected = relationCacheTestSet({{2, 1}, {2, 3}, {4, 3}, {5, 1}});
    EXPECT_EQ(cache.selectUserToRoomRelationsByRoomIds(FlatSet<qint64>({3, 1})), expected);
    EXPECT_EQ(cache.selectUserToRoomRelationsByRoomIds(FlatSet<qint64>({1, 3})), expected);
    EXPECT_EQ(cache.selectUserToRoomRelationsByRoomId(3), relationCacheTestSet({{2, 3}, {4, 3}}));
    // No rooms means no query, and the result is empty.
    EXPECT_TRUE(cache.selectUserToRoomRelationsByRoomIds(FlatSet<qint64>()).isEmpty());
}

TEST_F(UserToRoomRelationCacheTest, SelectingAllIsPassedThroughEveryTime)
{
    EXPECT_CALL(dao, selectAllUserToRoomRelations()).Times(2).WillRepeatedly(Return(relationCacheTestSet({{1, 1}})));
    cache.selectAllUserToRoomRelations();
    EXPECT_EQ(cache.selectAllUserToRoomRelations(), relationCacheTestSet({{1, 1}}));
    // The full list is not used to fill the keyed answers either.
    EXPECT_EQ(cache.toString(), kFreshRelationCacheText);
}

// One kind of write: what the DAO must receive, the call on the cache that causes it, and what the
// listener must hear. The steps are functions so that a test can place the expectations itself, or
// leave them out for a write that fails.
struct RelationWriteRow
{
    const char *name;
    std::function<void(MockUserToRoomRelationDao &)> expectDao;
    std::function<void(UserToRoomRelationCache &)> write;
    std::function<void(MockRelationListener &)> expectListener;
};

// This stands before the table and at namespace scope, so the lambdas can use it without capturing
// anything.
const UserToRoomRelation kWrittenRelation = relationCacheTestRelation(6, 8);

// Only the delete by room reports a room. The other four report the user, and the delete of a pair
// does so without mentioning its room.
const RelationWriteRow kRelationWriteRows[] = {
    {"Insert", [](auto &dao) { EXPECT_CALL(dao, insertUserToRoomRelation(kWrittenRelation)); },
     [](auto &cache) { cache.insertUserToRoomRelation(kWrittenRelation); },
     [](auto &listener) { EXPECT_CALL(listener, userRelationsChanged(6)); }},
    {"Update", [](auto &dao) { EXPECT_CALL(dao, updateUserToRoomRelation(kWrittenRelation)); },
     [](auto &cache) { cache.updateUserToRoomRelation(kWrittenRelation); },
     [](auto &listener) { EXPECT_CALL(listener, userRelationsChanged(6)); }},
    {"DeleteByUser", [](auto &dao) { EXPECT_CALL(dao, deleteAllUserToRoomRelationsByUserId(6)); },
     [](auto &cache) { cache.deleteAllUserToRoomRelationsByUserId(6); },
     [](auto &listener) { EXPECT_CALL(listener, userRelationsChanged(6)); }},
    {"DeleteByRoom", [](auto &dao) { EXPECT_CALL(dao, deleteAllUserToRoomRelationsByRoomId(8)); },
     [](auto &cache) { cache.deleteAllUserToRoomRelationsByRoomId(8); },
     [](auto &listener) { EXPECT_CALL(listener, roomRelationsChanged(8)); }},
    {"DeletePair", [](auto &dao) { EXPECT_CALL(dao, deleteUserToRoomRelationByUserIdAndRoomId(6, 8)); },
     [](auto &cache) { cache.deleteUserToRoomRelationByUserIdAndRoomId(6, 8); },
     [](auto &listener) { EXPECT_CALL(listener, userRelationsChanged(6)); }},
};

class UserToRoomRelationCacheWriteTest : public UserToRoomRelationCacheTest,
                                         public testing::WithParamInterface<RelationWriteRow>
{
};

TEST_P(UserToRoomRelationCacheWriteTest, ASuccessfulWriteForgetsEverythingThenTellsTheListener)
{
    fillEveryAnswer();
    {
        // The sequence demands the DAO write first and the notification second, so a listener
        // never hears of a write that has not reached the database. It ends with the block and
        // does not bind the later read.
        testing::InSequence order;
        GetParam().expectDao(dao);
        GetParam().expectListener(listener);
    }
    GetParam().write(cache);
    // The write concerned user 6 or room 8, yet the answers for user 1 and room 3 are gone too.
    // Forgetting covers everything, not just the keys written.
    EXPECT_EQ(cache.toString(), kFreshRelationCacheText);

    // The read must reach the DAO again, which now gives an empty set in place of the one
    // remembered before.
    EXPECT_CALL(dao, selectUserToRoomRelationsByUserId(1)).WillOnce(Return(UserToRoomRelationSet()));
    cache.selectUserToRoomRelationsByUserId(1);
}

TEST_P(UserToRoomRelationCacheWriteTest, AFailedWriteKeepsEveryAnswerAndTellsNobody)
{
    fillEveryAnswer();
    using testing::_;
    // All five writes are made to throw, so the same body serves whichever row is running.
    // WillRepeatedly without a count also accepts no call, which is what the other four get.
    EXPECT_CALL(dao, insertUserToRoomRelation(_)).WillRepeatedly(Throw(StorageException("here", "busy")));
    EXPECT_CALL(dao, updateUserToRoomRelation(_)).WillRepeatedly(Throw(StorageException("here", "busy")));
    EXPECT_CALL(dao, deleteAllUserToRoomRelationsByUserId(_)).WillRepeatedly(Throw(StorageException("here", "busy")));
    EXPECT_CALL(dao, deleteAllUserToRoomRelationsByRoomId(_)).WillRepeatedly(Throw(StorageException("here", "busy")));
    EXPECT_CALL(dao, deleteUserToRoomRelationByUserIdAndRoomId(_, _))
        .WillRepeatedly(Throw(StorageException("here", "busy")));
    // No listener call is expected, so a notification after the failed write would fail the test.
    EXPECT_THROW(GetParam().write(cache), StorageException);
    // These reads have no DAO expectation, so the answers must have survived the exception.
    EXPECT_EQ(cache.findUserToRoomRelationByUserIdAndRoomId(1, 3), relationCacheTestRelation(1, 3));
    EXPECT_EQ(cache.userIdsByMutualRooms(1), FlatSet<qint64>({1, 2}));
}

// Both parameterised tests run for each of the five rows, which makes ten cases. A new kind of
// write needs only a row in the table and, for the failing case, a throwing expectation above.
INSTANTIATE_TEST_SUITE_P(Writes, UserToRoomRelationCacheWriteTest, testing::ValuesIn(kRelationWriteRows),
                         rowName<UserToRoomRelationCacheWriteTest::ParamType>);

TEST_F(UserToRoomRelationCacheTest, AFailedReadRemembersNothing)
{
    // The first load fails inside the read of many rooms. Nothing may be stored for room 3, so the
    // later read of that room asks again and gets the real answer.
    EXPECT_CALL(dao, selectUserToRoomRelationsByRoomId(3))
        .WillOnce(Throw(StorageException("here", "busy")))
        .WillOnce(Return(relationCacheTestSet({{1, 3}})));
    EXPECT_THROW(cache.selectUserToRoomRelationsByRoomIds(FlatSet<qint64>({3})), StorageException);
    EXPECT_EQ(cache.toString(), kFreshRelationCacheText);
    EXPECT_EQ(cache.selectUserToRoomRelationsByRoomId(3).size(), 1);
}

TEST_F(UserToRoomRelationCacheTest, WithoutAListenerWritesStillForget)
{
    // This takes back the listener set by the fixture. Null must be accepted, and a call to the
    // old listener would fail because its mock is strict.
    cache.setListener(nullptr);
    fillEveryAnswer();
    EXPECT_CALL(dao, deleteAllUserToRoomRelationsByRoomId(3));
    cache.deleteAllUserToRoomRelationsByRoomId(3);
    // Forgetting must not depend on there being someone to tell.
    EXPECT_EQ(cache.toString(), kFreshRelationCacheText);
}

} // namespace
