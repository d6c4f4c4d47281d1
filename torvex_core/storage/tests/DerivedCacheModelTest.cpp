// Seeded random sequences of message writes, read marks and membership changes drive the derived text message
// caches; after every step each answer they hold must equal what the data gives afresh.

#include "FakeStorageCache.h"
#include "MockRoomDao.h"
#include "MockTextMessageDao.h"
#include "ModelTextMessageDao.h"
#include "RowName.h"
#include "StorageFixture.h"
#include "dao/RoomDao.h"
#include "discussion_charts/DiscussionChartSerializer.h"
#include "dao/UserToRoomRelationDao.h"
#include "storage_cache/DiscussionChartCache.h"
#include "storage_cache/EntityIdToLastModifiedCache.h"
#include "storage_cache/IssueChartCache.h"
#include "LogCapture.h"
#include "StorageImpl.h"
#include "storage_cache/StorageCacheImpl.h"
#include "storage_cache/SummaryChecksumCache.h"
#include "storage_cache/TextMessageCache.h"
#include "storage_cache/TextMessageSyncTraits.h"
#include "storage_cache/UnreadTextMessagesSummaryCache.h"
#include "storage_cache/UserIdsByRoomIdCache.h"

#include <QSet>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace storage_cache_impl;
using testing::NiceMock;
using testing::Return;

namespace {

// Small ranges make steps collide often: ids are reused, rooms shared and the store sometimes
// full. The users and rooms that reopenDatabase() adds are written out as 1 to 4 and 1 to 3, so
// raising either count means adding rows there too.
constexpr qint64 kModelUsers = 4;
constexpr qint64 kModelRooms = 3;
constexpr qint64 kModelIds = 30;

// The writes of a step and the answers checked after it, the same for every way of holding the caches.
class ModelSubject
{
public:
    // Subjects are owned and deleted through a pointer to this base.
    virtual ~ModelSubject() = default;

    virtual void insert(const TextMessage &textMessage) = 0;
    virtual void update(const TextMessage &textMessage) = 0;
    virtual void remove(qint64 textMessageId) = 0;
    virtual void markRead(const FlatSet<qint64> &textMessageIds, qint64 userId, qint64 readTimestamp) = 0;
    virtual void markRoomRead(qint64 roomId, qint64 userId, qint64 readTimestamp) = 0;
    virtual void join(qint64 userId, qint64 roomId) = 0;
    virtual void leave(qint64 userId, qint64 roomId) = 0;
    // A save and a restore of whatever the subject keeps across a restart.
    virtual void restart() {}

    // For the subjects below, asking is also what brings an answer into a cache. A user or room
    // never asked for exercises the other path, a write about something not held.
    virtual UnreadTextMessagesSummary unread(qint64 userId) = 0;
    virtual DiscussionChart chart(qint64 roomId) = 0;
    virtual FlatSet<qint64> authors(qint64 roomId) = 0;
    virtual IssueChart issues(const IssueFilter &filter) = 0;
    virtual EntityIdToLastModifiedMap map(qint64 roomId) = 0;
    virtual EntityIdToLastModifiedMap mapInRange(qint64 roomId, const EntityIdRange &range) = 0;
    virtual QByteArray checksum(qint64 roomId, int perPage) = 0;

    // Answers computed from the data now, holding nothing.
    virtual TextMessageDao &fresh() = 0;
};

// Gives the mocked room object the same rooms, 1 to kModelRooms, that the random steps draw from.
RoomSet modelRooms()
{
    QList<Room> rooms;
    for (qint64 roomId = 1; roomId <= kModelRooms; ++roomId)
        rooms.append(Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId), RoomProperties(), 1, 2));
    return RoomSet(rooms);
}

// The derived members driven in the text message cache's order over a data-access object, with membership
// changes told to the unread summaries as the storage cache's relation listener does.
class MemberDriver : public ModelSubject
{
public:
    // The three pointers are borrowed and must outlive the driver. The callback set in the body
    // captures this, so a driver has to stay where it was built; subjectFor() hands it out by
    // pointer.
    MemberDriver(TextMessageDao *dao, UserToRoomRelationDao *relations, RoomDao *rooms)
        : m_dao(dao)
        , m_relations(relations)
        , m_storageCache(relations, rooms)
        , m_lastModified(dao)
        , m_unread(dao, &m_storageCache)
        , m_checksums(&m_owner)
        , m_authors(dao)
        , m_charts(dao)
        , m_issueCharts(dao, &m_storageCache)
    {
        // The checksums read the owner's maps, which come from its last-modified cache.
        ON_CALL(m_owner, textMessageIdToLastModifiedMap(testing::_)).WillByDefault([this](qint64 roomId) {
            return m_lastModified.idToLastModifiedMap(roomId);
        });
    }

    // The data is written before any member is told, so a member that reads it while handling the
    // call sees the new row. The last-modified maps are told before the checksums, which are
    // worked out from those maps.
    void insert(const TextMessage &textMessage) override
    {
        m_dao->insertTextMessage(textMessage);
        m_unread.insert(textMessage);
        m_lastModified.insert(textMessage);
        m_checksums.insert(textMessage);
        m_authors.insert(textMessage);
        m_charts.insert(textMessage);
        m_issueCharts.insert(textMessage);
    }
    void update(const TextMessage &textMessage) override
    {
        // Read before the write, since afterwards the former room, parent, type and read marks are
        // gone. The members need both versions: a message moved from room 1 to room 2 concerns the
        // answers of both.
        const TextMessage old = m_dao->findTextMessageByTextMessageId(textMessage.textMessageId());
        m_dao->updateTextMessage(textMessage);
        m_unread.update(textMessage, old);
        m_lastModified.update(textMessage, old);
        m_checksums.update(textMessage, old);
        m_authors.update(textMessage, old);
        m_charts.update(textMessage, old);
        m_issueCharts.update(textMessage, old);
    }
    void remove(qint64 textMessageId) override
    {
        // Fetched before the delete, because the members are told what was removed and an id alone
        // doesn't give its room or author.
        const TextMessage old = m_dao->findTextMessageByTextMessageId(textMessageId);
        m_dao->deleteTextMessageByTextMessageId(textMessageId);
        m_unread.remove(old);
        m_lastModified.remove(old);
        m_checksums.insert(old);
        m_authors.remove(old);
        m_charts.remove(old);
        m_issueCharts.remove(old);
    }
    // Only the unread summaries are told. That the other answers stay right without being told is
    // checked by the comparison after the step.
    void markRead(const FlatSet<qint64> &textMessageIds, qint64 userId, qint64 readTimestamp) override
    {
        m_dao->setTextMessageReadTimestampsByTextMessageIds(textMessageIds, userId, readTimestamp);
        m_unread.markTextMessagesAsRead(userId, textMessageIds);
    }
    void markRoomRead(qint64 roomId, qint64 userId, qint64 readTimestamp) override
    {
        m_dao->setReadTimestampsForUnreadTextMessagesInRoom(roomId, userId, readTimestamp);
        m_unread.markRoomAsRead(userId, roomId);
    }
    // The relation is stored before the user is forgotten, so a summary worked out afterwards sees
    // the new membership. leave() follows the same order.
    void join(qint64 userId, qint64 roomId) override
    {
        m_relations->insertUserToRoomRelation(UserToRoomRelation(userId, roomId, {}));
        m_unread.forgetUser(userId);
    }
    void leave(qint64 userId, qint64 roomId) override
    {
        m_relations->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
        m_unread.forgetUser(userId);
    }

    UnreadTextMessagesSummary unread(qint64 userId) override { return m_unread.unreadTextMessagesSummaryByUserId(userId); }
    DiscussionChart chart(qint64 roomId) override { return m_charts.discussionChartByRoomId(roomId); }
    FlatSet<qint64> authors(qint64 roomId) override { return m_authors.selectUserIdsWhoCreatedTextMessagesInRoom(roomId); }
    IssueChart issues(const IssueFilter &filter) override { return m_issueCharts.issueChart(filter); }
    EntityIdToLastModifiedMap map(qint64 roomId) override { return m_lastModified.idToLastModifiedMap(roomId); }
    EntityIdToLastModifiedMap mapInRange(qint64 roomId, const EntityIdRange &range) override
    {
        return m_lastModified.idToLastModifiedMapInRange(roomId, range);
    }
    QByteArray checksum(qint64 roomId, int perPage) override { return m_checksums.summaryChecksum(roomId, perPage); }
    // The same object the members read from, asked directly so that no held answer is involved.
    TextMessageDao &fresh() override { return *m_dao; }

private:
    // Members are built in the order declared here. The storage cache and the mocked owner come
    // before the members that take their addresses, so moving them further down would hand out
    // pointers to objects not yet built.
    TextMessageDao *m_dao;
    UserToRoomRelationDao *m_relations;
    FakeStorageCache m_storageCache;
    NiceMock<MockTextMessageDao> m_owner;
    EntityIdToLastModifiedCache<TextMessageSyncTraits> m_lastModified;
    UnreadTextMessagesSummaryCache m_unread;
    SummaryChecksumCache<TextMessageSyncTraits> m_checksums;
    UserIdsByRoomIdCache m_authors;
    DiscussionChartCache m_charts;
    IssueChartCache m_issueCharts;
};

// The text message cache over the model; a restart is its byte form read into a new cache.
class TextMessageCacheSubject : public ModelSubject
{
public:
    // Owns its relation and message models; only the room object is borrowed and has to outlive
    // the subject.
    explicit TextMessageCacheSubject(RoomDao *rooms)
        : m_messages(&m_relations)
        , m_storageCache(&m_relations, rooms)
        , m_cache(std::make_unique<TextMessageCache>(&m_messages, &m_storageCache))
    {
    }

    // The cache under test does the data write itself, so unlike in the member driver nothing is
    // written separately here.
    void insert(const TextMessage &textMessage) override { m_cache->insertTextMessage(textMessage); }
    void update(const TextMessage &textMessage) override { m_cache->updateTextMessage(textMessage); }
    void remove(qint64 textMessageId) override { m_cache->deleteTextMessageByTextMessageId(textMessageId); }
    void markRead(const FlatSet<qint64> &textMessageIds, qint64 userId, qint64 readTimestamp) override
    {
        m_cache->setTextMessageReadTimestampsByTextMessageIds(textMessageIds, userId, readTimestamp);
    }
    void markRoomRead(qint64 roomId, qint64 userId, qint64 readTimestamp) override
    {
        m_cache->setReadTimestampsForUnreadTextMessagesInRoom(roomId, userId, readTimestamp);
    }
    // The relation model is changed directly, past the cache, so the cache has to be told by hand
    // to drop the user's summary.
    void join(qint64 userId, qint64 roomId) override
    {
        m_relations.insertUserToRoomRelation(UserToRoomRelation(userId, roomId, {}));
        m_cache->unreadTextMessagesSummaryCache().forgetUser(userId);
    }
    void leave(qint64 userId, qint64 roomId) override
    {
        m_relations.deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
        m_cache->unreadTextMessagesSummaryCache().forgetUser(userId);
    }
    // The message model isn't touched, so from here on restored answers are compared with
    // unchanged data. A wrongly saved or restored part shows up in the next comparison that asks
    // for it.
    void restart() override
    {
        const QByteArray bytes = m_cache->toByteArray();
        m_cache = std::make_unique<TextMessageCache>(&m_messages, &m_storageCache);
        EXPECT_TRUE(m_cache->fromByteArray(bytes));
    }

    UnreadTextMessagesSummary unread(qint64 userId) override { return m_cache->unreadTextMessagesSummaryByUserId(userId); }
    DiscussionChart chart(qint64 roomId) override { return m_cache->discussionChartByRoomId(roomId); }
    FlatSet<qint64> authors(qint64 roomId) override { return m_cache->selectUserIdsWhoCreatedTextMessagesInRoom(roomId); }
    IssueChart issues(const IssueFilter &filter) override { return m_cache->issueChart(filter); }
    EntityIdToLastModifiedMap map(qint64 roomId) override { return m_cache->textMessageIdToLastModifiedMap(roomId); }
    EntityIdToLastModifiedMap mapInRange(qint64 roomId, const EntityIdRange &range) override
    {
        return m_cache->textMessageIdToLastModifiedMap(roomId, range);
    }
    QByteArray checksum(qint64 roomId, int perPage) override { return m_cache->textMessagePageListHash(roomId, perPage); }
    TextMessageDao &fresh() override { return m_messages; }

private:
    // The messages take the relations' address and the cache takes that of both the messages and
    // the storage cache, so this order builds them first and destroys them last.
    ModelUserToRoomRelationDao m_relations;
    ModelTextMessageDao m_messages;
    FakeStorageCache m_storageCache;
    std::unique_ptr<TextMessageCache> m_cache;
};

// The storage cache over the database, memberships through its relation cache; a restart is a clean shutdown
// and a new start on the same file, which restores the snapshot.
class StorageCacheSubject : public ModelSubject
{
public:
    explicit StorageCacheSubject(const QString &databasePath)
        : m_databasePath(databasePath)
    {
        start();
    }

    void insert(const TextMessage &textMessage) override { messages()->insertTextMessage(textMessage); }
    void update(const TextMessage &textMessage) override { messages()->updateTextMessage(textMessage); }
    void remove(qint64 textMessageId) override { messages()->deleteTextMessageByTextMessageId(textMessageId); }
    void markRead(const FlatSet<qint64> &textMessageIds, qint64 userId, qint64 readTimestamp) override
    {
        messages()->setTextMessageReadTimestampsByTextMessageIds(textMessageIds, userId, readTimestamp);
    }
    void markRoomRead(qint64 roomId, qint64 userId, qint64 readTimestamp) override
    {
        messages()->setReadTimestampsForUnreadTextMessagesInRoom(roomId, userId, readTimestamp);
    }
    // No summary is dropped by hand here. The change goes through the storage cache's own relation
    // object, so telling the summaries is part of what is tested.
    void join(qint64 userId, qint64 roomId) override
    {
        m_cache->userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(userId, roomId, {}));
    }
    void leave(qint64 userId, qint64 roomId) override
    {
        m_cache->userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    }
    void restart() override
    {
        // Taken before the shutdown, as the text can't be asked for once the cache is gone.
        const QString before = m_cache->toString();
        // The old cache has to be destroyed before start(): its shutdown saves the snapshot, and
        // the new storage opens the same file. Assigning the new cache directly would have both
        // alive at once.
        m_cache.reset();
        // Begins after the shutdown, so it covers the start only. Any line at all counts as a
        // failure, since a clean restart has nothing to report.
        LogCapture log;
        start();
        EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
        // The saved parts come back whole.
        EXPECT_EQ(snapshotSizes(m_cache->toString()), snapshotSizes(before));
    }

    UnreadTextMessagesSummary unread(qint64 userId) override { return messages()->unreadTextMessagesSummaryByUserId(userId); }
    DiscussionChart chart(qint64 roomId) override { return messages()->discussionChartByRoomId(roomId); }
    FlatSet<qint64> authors(qint64 roomId) override { return messages()->selectUserIdsWhoCreatedTextMessagesInRoom(roomId); }
    IssueChart issues(const IssueFilter &filter) override { return messages()->issueChart(filter); }
    EntityIdToLastModifiedMap map(qint64 roomId) override { return messages()->textMessageIdToLastModifiedMap(roomId); }
    EntityIdToLastModifiedMap mapInRange(qint64 roomId, const EntityIdRange &range) override
    {
        return messages()->textMessageIdToLastModifiedMap(roomId, range);
    }
    QByteArray checksum(qint64 roomId, int perPage) override { return messages()->textMessagePageListHash(roomId, perPage); }
    // Goes to the storage beneath the cache, so the expected answers come from the database and
    // not from anything held.
    TextMessageDao &fresh() override { return *m_storage->textMessageDao(); }

private:
    // The sizes of the three members that the snapshot keeps, as the debug text prints them.
    static QStringList snapshotSizes(const QString &text)
    {
        // Cuts each size out with its label: the text is taken from the label on and ends before
        // the next comma, so "m_discussionChartCache.size()=3, ..." becomes
        // "m_discussionChartCache.size()=3". The labels must match the debug text exactly.
        QStringList sizes;
        for (const char *label : {"m_unreadTextMessagesSummaryCache.size()=", "m_textMessageSummaryChecksumCache.size()=",
                                  "m_discussionChartCache.size()="})
            sizes.append(text.mid(text.indexOf(QLatin1String(label))).section(QLatin1Char(','), 0, 0));
        return sizes;
    }
    // Sets both pointers together. The storage lives and dies with the cache that owns it, so
    // m_storage may be used only while m_cache holds an object.
    void start()
    {
        m_storage = new StorageImpl(m_databasePath, nullptr);
        m_cache = std::make_unique<StorageCacheImpl>(m_storage, nullptr);
    }
    // Looked up on each call because a restart replaces the cache and everything it hands out.
    TextMessageDao *messages() { return m_cache->textMessageDao(); }

    QString m_databasePath;
    // Owned by the cache.
    StorageImpl *m_storage = nullptr;
    std::unique_ptr<StorageCacheImpl> m_cache;
};

// One seeded run: random steps over a few users, rooms and ids, each followed by the comparison of every answer
// asked so far.
class ModelRun
{
public:
    // The subject is borrowed and must outlive the run. The seed feeds the generator from which
    // all choices are drawn.
    ModelRun(ModelSubject &subject, quint64 seed)
        : m_subject(subject)
        , m_random(seed)
    {
    }

    // Starts with each possible membership set at even odds, then repeats: write, perhaps ask for
    // something new, compare. Answers first asked for in one step are thus held when the next
    // write arrives.
    void run(int steps)
    {
        for (qint64 userId = 1; userId <= kModelUsers; ++userId) {
            for (qint64 roomId = 1; roomId <= kModelRooms; ++roomId) {
                if (chance(50))
                    join(userId, roomId);
            }
        }
        for (m_step = 1; m_step <= steps; ++m_step) {
            SCOPED_TRACE(testing::Message() << "step " << m_step);
            // The restart comes before the write of the middle step, for example before step 125
            // of 250, so that write already meets restored answers.
            if (m_step == steps / 2)
                m_subject.restart();
            doStep();
            askMore();
            compare();
            // Stops at the first wrong step. The trace then names the step that broke an answer,
            // instead of burying it under later ones that repeat the difference.
            if (testing::Test::HasFailure())
                return;
        }
    }

private:
    // Both ends are included, and last must not be below first. Takes a remainder instead of using
    // a standard distribution, whose results may differ between libraries, whereas the generator's
    // numbers are fixed by the standard.
    qint64 pick(qint64 first, qint64 last) { return first + qint64(m_random() % quint64(last - first + 1)); }
    // chance(25) holds for draws 1 to 25 out of 1 to 100. Each call uses up one random number, so
    // adding or moving a call changes the rest of the run for a seed.
    bool chance(int percent) { return pick(1, 100) <= percent; }
    // The list must not be empty: the range would have a size of 0 and the remainder in pick()
    // would divide by it. Callers check this or rely on doStep() for it.
    template <typename T>
    T pickOf(const QList<T> &values)
    {
        return values.at(pick(0, values.size() - 1));
    }

    // Reads the messages from the data instead of keeping a copy here, and goes round the caches,
    // so a wrong held answer can't steer the steps. The map is sorted by id, which gives the picks
    // a fixed order.
    QMap<qint64, TextMessage> stored()
    {
        QList<qint64> ids;
        for (qint64 id = 1; id <= kModelIds; ++id)
            ids.append(id);
        QMap<qint64, TextMessage> messages;
        for (const TextMessage &textMessage : m_subject.fresh().selectTextMessagesByTextMessageIds(FlatSet<qint64>(ids)))
            messages.insert(textMessage.textMessageId(), textMessage);
        return messages;
    }

    static bool hasReplies(const QMap<qint64, TextMessage> &messages, qint64 textMessageId)
    {
        return std::any_of(messages.cbegin(), messages.cend(), [textMessageId](const TextMessage &textMessage) {
            return textMessage.parentTextMessageId() == textMessageId;
        });
    }

    // Replies go to a stored top-level message of the same room; a message with replies never moves, so that
    // no reply is ever left without its parent.
    qint64 pickParent(const QMap<qint64, TextMessage> &messages, qint64 roomId, qint64 textMessageId)
    {
        // Only messages that aren't replies themselves qualify, so discussions stay one level
        // deep. The message's own id is left out because edit() also calls this for a message
        // already stored.
        QList<qint64> parents;
        for (const TextMessage &textMessage : messages) {
            if (textMessage.roomId() == roomId && !textMessage.isInDiscussion()
                && textMessage.textMessageId() != textMessageId)
                parents.append(textMessage.textMessageId());
        }
        // 0 stands for no parent. The even chance is drawn only when there is a candidate.
        return parents.isEmpty() || chance(50) ? 0 : pickOf(parents);
    }

    // Authors have read their own message more often than others, 60 against 25 in 100, but not
    // always, so unread messages by the user themself occur too.
    TextMessageProperties randomProperties(qint64 authorId)
    {
        TextMessageProperties properties;
        for (qint64 userId = 1; userId <= kModelUsers; ++userId) {
            if (chance(userId == authorId ? 60 : 25))
                properties.m_textMessageReadTimestamps.insert(userId, 500 + m_step);
        }
        // Drawn for every type, not only for issues, so a message that a later edit turns into an
        // issue already carries a status.
        properties.m_issueStatus = pickOf(QList<IssueStatus>{IssueStatus::Backlog, IssueStatus::InProgress, IssueStatus::Done});
        if (chance(50))
            properties.m_issueAssignees = {pick(1, kModelUsers)};
        return properties;
    }

    TextMessageType randomType()
    {
        return pickOf(QList<TextMessageType>{TextMessageType::Regular, TextMessageType::Issue, TextMessageType::Meeting});
    }

    // One draw chooses the kind of step: up to 30 insert, 50 edit, 62 remove, 72 mark messages
    // read, 80 mark a room read, 90 join, and the rest leave. The bounds are cumulative, so
    // changing one changes the share of its neighbour too.
    void doStep()
    {
        const QMap<qint64, TextMessage> messages = stored();
        const int kind = int(pick(1, 100));
        // An empty store always leads to an insert, so edit() has something to pick. A full store
        // can't take one: a draw of 20 then falls through to edit(), and any draw above 50 becomes
        // a removal, which makes room again.
        if ((kind <= 30 || messages.isEmpty()) && messages.size() < kModelIds)
            insert(messages);
        else if (kind <= 50)
            edit(messages);
        else if (kind <= 62 || messages.size() == kModelIds)
            remove(messages);
        else if (kind <= 72)
            markRead();
        else if (kind <= 80)
            m_subject.markRoomRead(pick(1, kModelRooms), pick(1, kModelUsers), 700 + m_step);
        else if (kind <= 90)
            join(pick(1, kModelUsers), pick(1, kModelRooms));
        else
            leave();
    }

    void insert(const QMap<qint64, TextMessage> &messages)
    {
        qint64 textMessageId = pick(1, kModelIds);
        // Looks for a free id upwards from the draw and wraps round: 29 leads to 30, and 30 % 30 +
        // 1 leads to 1. It ends because doStep() inserts only while fewer than kModelIds messages
        // are stored.
        while (messages.contains(textMessageId))
            textMessageId = textMessageId % kModelIds + 1;
        // One draw per statement, so that a seed gives the same run whatever order arguments are evaluated in.
        const qint64 userId = pick(1, kModelUsers);
        const qint64 roomId = pick(1, kModelRooms);
        const qint64 parentId = pickParent(messages, roomId, textMessageId);
        const TextMessageType type = randomType();
        const TextMessageProperties properties = randomProperties(userId);
        // The created time follows from the id, so id 7 is always created at 700, also when it is
        // used again after a removal. The modified time follows the step, so each write leaves a
        // new value for the maps and checksums.
        m_subject.insert(TextMessage(textMessageId, userId, roomId, parentId, type, TextMarkupType::TextPlain,
                                     QStringLiteral("m%1").arg(m_step), properties, 100 * textMessageId,
                                     10000 + m_step));
    }

    void edit(const QMap<qint64, TextMessage> &messages)
    {
        const TextMessage old = messages.value(pickOf(messages.keys()));
        // A message with replies keeps its room and parent. Moving it would part it from its
        // replies, and giving it a parent would put replies beneath a reply.
        const bool canMove = !hasReplies(messages, old.textMessageId());
        qint64 roomId = old.roomId();
        qint64 parentId = old.parentTextMessageId();
        // A quarter of the movable messages draw a new room, which may be the old one, and a
        // parent to go with it. Of the others a quarter only draw a new parent, so a message can
        // enter, leave or change a discussion inside its room.
        if (canMove && chance(25)) {
            roomId = pick(1, kModelRooms);
            parentId = pickParent(messages, roomId, old.textMessageId());
        } else if (canMove && chance(25)) {
            parentId = pickParent(messages, roomId, old.textMessageId());
        }
        // Type and properties usually stay as they are, so many edits change just the text and the
        // modified time. Those have to reach the maps and checksums while other answers may stay
        // the same.
        const TextMessageType type = chance(30) ? randomType() : old.textMessageType();
        const TextMessageProperties properties = chance(40) ? randomProperties(old.userId()) : old.properties();
        m_subject.update(TextMessage(old.textMessageId(), old.userId(), roomId, parentId, type, old.textMarkupType(),
                                     QStringLiteral("e%1").arg(m_step), properties, old.createdUtcMillis(),
                                     10000 + m_step));
    }

    // Only messages without replies may go, as a removed parent would leave its replies pointing
    // at nothing.
    void remove(const QMap<qint64, TextMessage> &messages)
    {
        QList<qint64> leaves;
        for (const qint64 textMessageId : messages.keys()) {
            if (!hasReplies(messages, textMessageId))
                leaves.append(textMessageId);
        }
        if (!leaves.isEmpty())
            m_subject.remove(pickOf(leaves));
    }

    // Each id is taken with a chance of 20 in 100, stored or not. The set may therefore be empty
    // or name missing messages, messages already read, and messages in rooms the user hasn't
    // joined.
    void markRead()
    {
        QList<qint64> ids;
        for (qint64 id = 1; id <= kModelIds; ++id) {
            if (chance(20))
                ids.append(id);
        }
        m_subject.markRead(FlatSet<qint64>(ids), pick(1, kModelUsers), 600 + m_step);
    }

    // The pairs kept here mirror the stored memberships. A pair already present is skipped, so the
    // subject never gets a duplicate insert.
    void join(qint64 userId, qint64 roomId)
    {
        if (m_relations.contains({userId, roomId}))
            return;
        m_relations.insert({userId, roomId});
        m_subject.join(userId, roomId);
    }

    // Picks among existing memberships only and does nothing when there are none, as pickOf()
    // needs a non-empty list.
    void leave()
    {
        if (m_relations.isEmpty())
            return;
        const std::pair<qint64, qint64> relation = pickOf(m_relations.values());
        m_relations.remove(relation);
        m_subject.leave(relation.first, relation.second);
    }

    // Answers are asked for a few at a time, so that the writes meet held and unheld users, rooms and filters.
    void askMore()
    {
        // The sets only grow. From the step in which a user, room or filter is drawn, its answer
        // is asked for after every step until the run ends.
        if (chance(15))
            m_users.insert(pick(1, kModelUsers));
        if (chance(15))
            m_rooms.insert(pick(1, kModelRooms));
        if (chance(10))
            m_filters.insert(pick(0, 3));
    }

    // Turns the number kept in m_filters into a filter, from the default one to one that combines
    // several conditions. A new case also needs a wider pick() in askMore(), which draws 0 to 3.
    static IssueFilter modelFilter(qint64 index)
    {
        switch (index) {
        case 0:
            return IssueFilter();
        case 1:
            return IssueFilter({}, {1, 2}, {}, {}, {}, {}, false);
        case 2:
            return IssueFilter({}, {}, {}, {}, {IssueStatus::InProgress}, {}, false);
        default:
            return IssueFilter({2, 3}, {}, {1}, {}, {}, {}, true);
        }
    }

    // Asks both sides the same question. A difference means that a write since the last step
    // wasn't followed in the held answer, or that the first computation was wrong.
    void compare()
    {
        TextMessageDao &fresh = m_subject.fresh();
        for (const qint64 userId : std::as_const(m_users))
            EXPECT_EQ(m_subject.unread(userId), fresh.unreadTextMessagesSummaryByUserId(userId)) << "user " << userId;
        for (const qint64 roomId : std::as_const(m_rooms)) {
            SCOPED_TRACE(testing::Message() << "room " << roomId);
            // By byte form: comparing an emptied id list with one never filled hands memcmp a null pointer.
            EXPECT_EQ(DiscussionChartSerializer::toByteArray(m_subject.chart(roomId)),
                      DiscussionChartSerializer::toByteArray(fresh.discussionChartByRoomId(roomId)));
            EXPECT_EQ(m_subject.authors(roomId), fresh.selectUserIdsWhoCreatedTextMessagesInRoom(roomId));
            EXPECT_EQ(m_subject.map(roomId), fresh.textMessageIdToLastModifiedMap(roomId));
            // 5 to 20 lies inside the id range 1 to 30, so there can be messages on both sides
            // that have to be left out.
            EXPECT_EQ(m_subject.mapInRange(roomId, EntityIdRange(5, 20)),
                      fresh.textMessageIdToLastModifiedMap(roomId, EntityIdRange(5, 20)));
            // Asking several page sizes of one room makes the checksums keep them apart. For 0
            // there is no expected value written here; the cache must simply answer as the data
            // does.
            for (const int perPage : {1, 3, 0})
                EXPECT_EQ(m_subject.checksum(roomId, perPage), fresh.textMessagePageListHash(roomId, perPage))
                    << "page size " << perPage;
        }
        for (const qint64 index : std::as_const(m_filters))
            EXPECT_TRUE(m_subject.issues(modelFilter(index)) == fresh.issueChart(modelFilter(index))) << "filter " << index;
    }

    ModelSubject &m_subject;
    std::mt19937_64 m_random;
    // Also goes into message texts and timestamps, so a value in a failure message points to the
    // step that wrote it. It is 0 while the first memberships are set.
    int m_step = 0;
    // Pairs of user id and room id, in that order.
    QSet<std::pair<qint64, qint64>> m_relations;
    QSet<qint64> m_users;
    QSet<qint64> m_rooms;
    QSet<qint64> m_filters;
};

// The two model kinds run in memory and the two database kinds on the fixture's file, which is why
// the rows give the latter fewer seeds and steps.
enum class ModelSubjectKind { MembersOverModel, MembersOverDatabase, TextMessageCacheOverModel, StorageCacheOverDatabase };

struct ModelRunRow
{
    const char *name;
    ModelSubjectKind kind;
    // The seeds are consecutive: a first seed of 201 with 10 seeds runs 201 to 210.
    quint64 firstSeed;
    int seeds;
    int steps;
};

class DerivedCacheModelTest : public StorageFixture, public testing::WithParamInterface<ModelRunRow>
{
protected:
    // Builds a subject with nothing left over from the seed before. The previous subject must be
    // gone by then, since its models or its database file are replaced here.
    std::unique_ptr<ModelSubject> subjectFor(ModelSubjectKind kind)
    {
        switch (kind) {
        case ModelSubjectKind::MembersOverModel:
            // Kept by the fixture because the driver only points to them; the cache subject
            // further down owns its models.
            m_modelRelations = std::make_unique<ModelUserToRoomRelationDao>();
            m_modelMessages = std::make_unique<ModelTextMessageDao>(m_modelRelations.get());
            ON_CALL(m_rooms, selectAllRooms()).WillByDefault(Return(modelRooms()));
            return std::make_unique<MemberDriver>(m_modelMessages.get(), m_modelRelations.get(), &m_rooms);
        case ModelSubjectKind::MembersOverDatabase:
            reopenDatabase();
            return std::make_unique<MemberDriver>(storage().textMessageDao(), storage().userToRoomRelationDao(),
                                                  storage().roomDao());
        case ModelSubjectKind::TextMessageCacheOverModel:
            ON_CALL(m_rooms, selectAllRooms()).WillByDefault(Return(modelRooms()));
            return std::make_unique<TextMessageCacheSubject>(&m_rooms);
        case ModelSubjectKind::StorageCacheOverDatabase:
            reopenDatabase();
            // The subject opens the file itself, so the fixture's own storage is closed once the
            // users and rooms are in.
            closeStorage();
            return std::make_unique<StorageCacheSubject>(databasePath());
        }
        // Reached only by a value outside the enum, as each enumerator returns above.
        return nullptr;
    }

    // A fresh file per seed with the users and rooms that messages and memberships refer to.
    void reopenDatabase()
    {
        // The storage has to let go of the file before it is deleted; the adds that follow then
        // fill a new one.
        closeStorage();
        QFile::remove(databasePath());
        addUsers({1, 2, 3, 4});
        addRooms({1, 2, 3});
    }

    std::unique_ptr<ModelUserToRoomRelationDao> m_modelRelations;
    std::unique_ptr<ModelTextMessageDao> m_modelMessages;
    NiceMock<MockRoomDao> m_rooms;
};

TEST_P(DerivedCacheModelTest, EveryHeldAnswerEqualsAFreshComputationAfterEveryStep)
{
    const ModelRunRow &row = GetParam();
    // All seeds of a row run inside one test. Subjects are created in the loop body, so each is
    // destroyed before the next is built, and the loop ends at the first failing seed, which the
    // trace names.
    for (quint64 seed = row.firstSeed; seed < row.firstSeed + quint64(row.seeds); ++seed) {
        SCOPED_TRACE(testing::Message() << row.name << ", seed " << seed);
        std::unique_ptr<ModelSubject> subject = subjectFor(row.kind);
        ModelRun(*subject, seed).run(row.steps);
        if (HasFailure())
            return;
    }
}

// The in-memory rows carry the bulk, 16 runs of 250 steps in the first, while the database rows
// make only two runs each. The two member rows inherit the empty restart(), so their middle step
// is an ordinary one. The seed ranges don't overlap, so a seed number alone tells its row.
const ModelRunRow kModelRunRows[] = {
    {"MembersOverModel", ModelSubjectKind::MembersOverModel, 1, 16, 250},
    {"MembersOverDatabase", ModelSubjectKind::MembersOverDatabase, 101, 2, 100},
    {"TextMessageCacheOverModelRestoredMidway", ModelSubjectKind::TextMessageCacheOverModel, 201, 10, 250},
    {"StorageCacheOverDatabaseRestartedMidway", ModelSubjectKind::StorageCacheOverDatabase, 301, 2, 120},
};

INSTANTIATE_TEST_SUITE_P(Runs, DerivedCacheModelTest, testing::ValuesIn(kModelRunRows),
                         rowName<ModelRunRow>);

} // namespace
