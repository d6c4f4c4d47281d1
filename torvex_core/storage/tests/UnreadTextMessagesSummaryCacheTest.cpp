#include "storage_cache/UnreadTextMessagesSummaryCache.h"

#include "FakeStorageCache.h"
#include "ItemLists.h"
#include "LogCapture.h"
#include "MockTextMessageDao.h"
#include "MockUserToRoomRelationDao.h"
#include "RowName.h"
#include "StorageException.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::UnreadTextMessagesSummaryCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

using UnreadMap = QMap<qint64, FlatSet<qint64>>;

TextMessage unreadTestMessage(qint64 textMessageId, qint64 roomId, const QList<qint64> &readers = {},
                              qint64 parentTextMessageId = 0)
{
    TextMessageProperties properties;
    for (const qint64 reader : readers)
        properties.m_textMessageReadTimestamps.insert(reader, 77);
    return TextMessage(textMessageId, 1, roomId, parentTextMessageId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, QString(), properties, 1, 2);
}

UserToRoomRelationSet unreadTestRelations(qint64 roomId, const QList<qint64> &userIds)
{
    QList<UserToRoomRelation> relations;
    for (const qint64 userId : userIds)
        relations.append(UserToRoomRelation(userId, roomId, {}));
    return UserToRoomRelationSet(relations);
}

class UnreadTextMessagesSummaryCacheTest : public testing::Test
{
protected:
    // Loads the user with the given unread map.
    void hold(qint64 userId, const UnreadMap &unread)
    {
        EXPECT_CALL(dao, unreadTextMessagesSummaryByUserId(userId))
            .WillOnce(Return(UnreadTextMessagesSummary(userId, unread)));
        EXPECT_EQ(cache.unreadTextMessagesSummaryByUserId(userId), UnreadTextMessagesSummary(userId, unread));
        testing::Mock::VerifyAndClearExpectations(&dao);
    }
    UnreadMap held(qint64 userId) { return cache.unreadTextMessagesSummaryByUserId(userId).unreadTextMessageIds(); }
    void related(qint64 roomId, const QList<qint64> &userIds)
    {
        EXPECT_CALL(relations, selectUserToRoomRelationsByRoomId(roomId)).WillOnce(Return(unreadTestRelations(roomId, userIds)));
    }

    StrictMock<MockTextMessageDao> dao;
    StrictMock<MockUserToRoomRelationDao> relations;
    FakeStorageCache storageCache{&relations, nullptr};
    UnreadTextMessagesSummaryCache cache{&dao, &storageCache};
};

TEST_F(UnreadTextMessagesSummaryCacheTest, ASummaryIsLoadedOnceAndAFailedLoadHoldsNothing)
{
    EXPECT_CALL(dao, unreadTextMessagesSummaryByUserId(3))
        .WillOnce(Throw(StorageException(QStringLiteral("here"), QStringLiteral("failed"))))
        .WillOnce(Return(UnreadTextMessagesSummary(3, {})));
    EXPECT_THROW(cache.unreadTextMessagesSummaryByUserId(3), StorageException);
    EXPECT_EQ(cache.size(), 0);
    const UnreadTextMessagesSummary summary = cache.unreadTextMessagesSummaryByUserId(3);
    EXPECT_FALSE(summary.isNull());
    EXPECT_TRUE(summary.unreadTextMessageIds().isEmpty());
    EXPECT_EQ(cache.unreadTextMessagesSummaryByUserId(3), summary);
    EXPECT_EQ(cache.size(), 1);
}

TEST_F(UnreadTextMessagesSummaryCacheTest, AnInsertCountsForEveryHeldRelatedUserWithoutAReadTimestamp)
{
    hold(1, {{5, FlatSet<qint64>({1})}});
    hold(2, {});
    hold(4, {});
    // The author has read the new message; user 2 has not; user 4 is not related; user 3 is not held.
    related(5, {1, 2, 3});
    cache.insert(unreadTestMessage(9, 5, {1}));
    EXPECT_EQ(held(1), UnreadMap({{5, FlatSet<qint64>({1})}}));
    EXPECT_EQ(held(2), UnreadMap({{5, FlatSet<qint64>({9})}}));
    EXPECT_EQ(held(4), UnreadMap());
    // Replies count like any message, the author's own unread ones too.
    related(5, {1, 2});
    cache.insert(unreadTestMessage(10, 5, {}, 9));
    EXPECT_EQ(held(1), UnreadMap({{5, FlatSet<qint64>({1, 10})}}));
    EXPECT_EQ(held(2), UnreadMap({{5, FlatSet<qint64>({9, 10})}}));
    // More related users than held ones: the held users are walked instead, with the same result.
    related(5, {1, 2, 3, 4, 5});
    cache.insert(unreadTestMessage(11, 5, {2}));
    EXPECT_EQ(held(1), UnreadMap({{5, FlatSet<qint64>({1, 10, 11})}}));
    EXPECT_EQ(held(2), UnreadMap({{5, FlatSet<qint64>({9, 10})}}));
    EXPECT_EQ(held(4), UnreadMap({{5, FlatSet<qint64>({11})}}));
}

TEST_F(UnreadTextMessagesSummaryCacheTest, TheRelationsAreAskedOnEveryInsertEvenWithNobodyHeld)
{
    related(5, {1});
    cache.insert(unreadTestMessage(9, 5));
    related(5, {1});
    cache.insert(unreadTestMessage(10, 5));
    EXPECT_EQ(cache.size(), 0);
}

TEST_F(UnreadTextMessagesSummaryCacheTest, UpdatesRemoveTheOldVersionAndInsertTheNew)
{
    hold(2, {{5, FlatSet<qint64>({9})}});
    // Moved to room 6 and unread there; room 5 is left without unread messages.
    related(6, {2});
    cache.update(unreadTestMessage(9, 6), unreadTestMessage(9, 5));
    EXPECT_EQ(held(2), UnreadMap({{6, FlatSet<qint64>({9})}}));
    related(6, {2});
    cache.update(unreadTestMessage(9, 6, {2}), unreadTestMessage(9, 6));
    EXPECT_EQ(held(2), UnreadMap());
    related(6, {2});
    cache.update(unreadTestMessage(9, 6), unreadTestMessage(9, 6, {2}));
    EXPECT_EQ(held(2), UnreadMap({{6, FlatSet<qint64>({9})}}));
    cache.remove(unreadTestMessage(9, 6));
    EXPECT_EQ(held(2), UnreadMap());
}

TEST_F(UnreadTextMessagesSummaryCacheTest, ReadMarksTouchHeldUsersOnly)
{
    hold(1, {{5, FlatSet<qint64>({1, 2, 3})}, {6, FlatSet<qint64>({4, 5})}, {7, FlatSet<qint64>({6})}});
    cache.markTextMessagesAsRead(1, FlatSet<qint64>({2, 4, 5, 99}));
    EXPECT_EQ(held(1), UnreadMap({{5, FlatSet<qint64>({1, 3})}, {7, FlatSet<qint64>({6})}}));
    cache.markRoomAsRead(1, 7);
    cache.markRoomAsRead(1, 8);
    EXPECT_EQ(held(1), UnreadMap({{5, FlatSet<qint64>({1, 3})}}));
    cache.markTextMessagesAsRead(2, FlatSet<qint64>({1}));
    cache.markRoomAsRead(2, 5);
    EXPECT_EQ(cache.size(), 1);
}

TEST_F(UnreadTextMessagesSummaryCacheTest, MembershipChangesForgetTheUserOrTheRoom)
{
    hold(1, {{5, FlatSet<qint64>({1})}, {6, FlatSet<qint64>({2})}});
    hold(2, {{5, FlatSet<qint64>({1})}});
    cache.forgetRoom(5);
    EXPECT_EQ(held(1), UnreadMap({{6, FlatSet<qint64>({2})}}));
    EXPECT_EQ(held(2), UnreadMap());
    cache.forgetUser(1);
    cache.forgetUser(3);
    EXPECT_EQ(cache.size(), 1);
    hold(1, {{5, FlatSet<qint64>({1})}});
}

TEST_F(UnreadTextMessagesSummaryCacheTest, EachHeldUserIsOneItemInTheSummarysOwnByteForm)
{
    const UnreadMap unread{{6, FlatSet<qint64>({3})}, {5, FlatSet<qint64>({1, 2})}, {40, FlatSet<qint64>({9, 7})}};
    for (const auto &[userId, held] : {std::pair{1, unread}, std::pair{2, UnreadMap()}}) {
        cache.clear();
        hold(userId, held);
        ArgList expected;
        expected.addByteArray(UnreadTextMessagesSummary(userId, held).toByteArray());
        EXPECT_EQ(cache.toByteArray(), expected.toByteArray()) << "user " << userId;
    }
}

TEST_F(UnreadTextMessagesSummaryCacheTest, TheByteFormRestoresEveryHeldSummary)
{
    hold(1, {{5, FlatSet<qint64>({1, 2})}, {6, FlatSet<qint64>({3})}});
    hold(2, {});
    UnreadTextMessagesSummaryCache restored(&dao, &storageCache);
    ASSERT_TRUE(restored.fromByteArray(cache.toByteArray()));
    EXPECT_EQ(restored.size(), 2);
    EXPECT_EQ(restored.unreadTextMessagesSummaryByUserId(1), cache.unreadTextMessagesSummaryByUserId(1));
    EXPECT_EQ(restored.unreadTextMessagesSummaryByUserId(2), UnreadTextMessagesSummary(2, {}));
    UnreadTextMessagesSummaryCache empty(&dao, &storageCache);
    ASSERT_TRUE(restored.fromByteArray(empty.toByteArray()));
    EXPECT_EQ(restored.size(), 0);
}

TEST_F(UnreadTextMessagesSummaryCacheTest, ManyUsersSharingRoomsAreEachOneItemInTheSummarysOwnByteForm)
{
    hold(1, {{5, FlatSet<qint64>({1, 2})}, {6, FlatSet<qint64>({3})}, {9, FlatSet<qint64>({4})}});
    hold(2, {{6, FlatSet<qint64>({3, 8})}});
    hold(3, {});
    hold(4, {{9, FlatSet<qint64>({4})}, {5, FlatSet<qint64>({2})}, {2, FlatSet<qint64>({7})}});
    QMap<qint64, QByteArray> items;
    ArgReader reader(cache.toByteArray());
    while (reader.hasNext()) {
        const QByteArray item = reader.readByteArray();
        items.insert(UnreadTextMessagesSummary::fromByteArray(item).userId(), item);
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorText().toStdString();
    ASSERT_EQ(items.keys(), QList<qint64>({1, 2, 3, 4}));
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        EXPECT_EQ(*item, UnreadTextMessagesSummary(item.key(), held(item.key())).toByteArray()) << "user " << item.key();
    }
}

QByteArray unreadSummaryItem(qint64 userId, const QList<std::pair<qint64, QList<qint64>>> &rooms)
{
    return argListBytes([&](ArgList &l) {
        l.addInt64(userId);
        for (const auto &[roomId, ids] : rooms) {
            l.addInt64(roomId);
            l.addInt64Vector(ids);
        }
    });
}

struct UnreadFormRow
{
    const char *name;
    QList<QByteArray> items;
};

class UnreadFormTest : public UnreadTextMessagesSummaryCacheTest, public testing::WithParamInterface<UnreadFormRow>
{
};

// Items written by other hands hold rooms and ids in any order: the cache holds what the summary's own reader
// makes of each item, the later of two items of a user, and no room without ids.
TEST_P(UnreadFormTest, IsReadAsTheSummaryReadsIt)
{
    ArgList list;
    QMap<qint64, UnreadMap> expected;
    for (const QByteArray &item : GetParam().items) {
        list.addByteArray(item);
        const UnreadTextMessagesSummary summary = UnreadTextMessagesSummary::fromByteArray(item);
        UnreadMap unread = summary.unreadTextMessageIds();
        unread.removeIf([](const auto &room) { return room.value().isEmpty(); });
        expected.insert(summary.userId(), unread);
    }
    ASSERT_TRUE(cache.fromByteArray(list.toByteArray()));
    EXPECT_EQ(cache.size(), expected.size());
    for (auto user = expected.cbegin(); user != expected.cend(); ++user)
        EXPECT_EQ(held(user.key()), user.value()) << "user " << user.key();
}

const UnreadFormRow kUnreadFormRows[] = {
    {"RoomsOutOfOrder", {unreadSummaryItem(1, {{9, {3}}, {2, {1}}, {5, {2}}})}},
    {"RepeatedRoomTheLaterWins", {unreadSummaryItem(1, {{5, {1}}, {6, {4}}, {5, {2, 3}}})}},
    {"IdsOutOfOrderAndRepeated", {unreadSummaryItem(1, {{5, {4, 1, 4, -2}}})}},
    {"RepeatedUserTheLaterWins", {unreadSummaryItem(1, {{5, {1}}}), unreadSummaryItem(2, {{5, {1}}}),
                                  unreadSummaryItem(1, {{6, {2}}})}},
    {"RoomWithoutIds", {unreadSummaryItem(1, {{5, {}}, {6, {1}}}), unreadSummaryItem(2, {{5, {}}})}},
};

INSTANTIATE_TEST_SUITE_P(Items, UnreadFormTest, testing::ValuesIn(kUnreadFormRows), rowName<UnreadFormRow>);

struct UnreadBytesRow
{
    const char *name;
    QByteArray (*bytes)();
};

class UnreadBadBytesTest : public UnreadTextMessagesSummaryCacheTest, public testing::WithParamInterface<UnreadBytesRow>
{
};

TEST_P(UnreadBadBytesTest, LeaveTheCacheAsItWas)
{
    hold(1, {{5, FlatSet<qint64>({1})}});
    LogCapture log;
    EXPECT_FALSE(cache.fromByteArray(GetParam().bytes()));
    EXPECT_EQ(cache.size(), 1);
    EXPECT_EQ(held(1), UnreadMap({{5, FlatSet<qint64>({1})}}));
}

QByteArray unreadBytesEmptyItem()
{
    ArgList list;
    list.addByteArray(UnreadTextMessagesSummary(7, {}).toByteArray());
    list.addByteArray(QByteArray());
    return list.toByteArray();
}

QByteArray unreadBytesNotASummary()
{
    ArgList list;
    list.addByteArray(QByteArray("not a summary"));
    return list.toByteArray();
}

QByteArray unreadBytesNotAnItem()
{
    ArgList list;
    list.addInt64(7);
    return list.toByteArray();
}

const UnreadBytesRow kUnreadBytesRows[] = {
    {"EmptyItem", unreadBytesEmptyItem},
    {"ItemThatIsNoSummary", unreadBytesNotASummary},
    {"ItemThatIsNoByteArray", unreadBytesNotAnItem},
};

INSTANTIATE_TEST_SUITE_P(Bytes, UnreadBadBytesTest, testing::ValuesIn(kUnreadBytesRows),
                         rowName<UnreadBytesRow>);

} // namespace
