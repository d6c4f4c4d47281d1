/*
 * Checks how the storage cache carries its computed summaries over a restart and keeps them true
 * to the database. Destroying the cache saves a snapshot as a LOCAL_DATA_ITEM row of type 2; the
 * next start restores it if it is intact and removes it either way. Most tests fill the cache,
 * stop it, look at or change the database from outside, start again and compare the cache's text
 * with one of two constants. The rest cover a shutdown that cannot write, a commit that fails, and
 * membership changes that must show in the unread summaries at once.
 */
#include "storage_cache/StorageCacheImpl.h"

#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "StorageFixture.h"
#include "StorageImpl.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"
#include "storage_cache/StorageCacheUtil.h"
#include "storage_cache/UserLookup.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtEndian>

#include <gtest/gtest.h>

using storage_cache_impl::StorageCacheImpl;
using storage_cache_impl::StorageCacheUtil;

namespace {

// Compared as a whole, so a cache that gains a field or changes its text needs an update here. It
// stands for an untouched cache as well as for one emptied after a failure.
constexpr char kFreshStorageCacheText[] =
    "StorageCacheImpl[UserCache[0], UserPictureCache[0], RoomCache[], "
    "UserToRoomRelationCache[m_byUserIdAndRoomIdCache.size()=0, m_userIdsByMutualRoomsCache.size()=0, "
    "m_byUserIdCache.size()=0, m_byRoomIdCache.size()=0], "
    "TextMessageCache[m_textMessageHash.size()=0, m_textMessageIdToLastModifiedCache.size()=0, "
    "m_unreadTextMessagesSummaryCache.size()=0, m_textMessageSummaryChecksumCache.size()=0, "
    "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=0, m_issueChartCache.size()=0], "
    "AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=0, m_textMessageIdToAttachmentIdsMap.size()=0], "
    "m_attachmentIdToLastModifiedCache.size()=0, m_attachmentSummaryChecksumCache.size()=0], "
    "AttachmentUploadTaskCache[0], AttachmentDownloadTaskCache[0], LocalDataItemCache[Empty], "
    "ServerPropertyCache[m_hash.size()=0]]";

// The sizes follow from fillAndAsk(): three users' unread summaries, two page list hashes and two
// discussion charts. The other sizes stay 0, as the snapshot does not carry those caches.
constexpr char kRestoredTextMessageCacheText[] =
    "TextMessageCache[m_textMessageHash.size()=0, m_textMessageIdToLastModifiedCache.size()=0, "
    "m_unreadTextMessagesSummaryCache.size()=3, m_textMessageSummaryChecksumCache.size()=2, "
    "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=2, m_issueChartCache.size()=0]";

// The snapshot's three parts, decoded so that hash order does not matter.
struct SnapshotContent
{
    QMap<qint64, QByteArray> unreadByUserId;
    QMap<qint64, QByteArray> chartByRoomId;
    StorageCacheUtil::BytesByIdById checksums;

    bool operator==(const SnapshotContent &other) const = default;
};

// Unwraps the layers in the order they were written: the version, then the payload holding
// summaries, charts and checksums. The trailing hash is left unread, as the restart test checks it
// on the raw bytes.
SnapshotContent snapshotContent(const QByteArray &snapshot)
{
    SnapshotContent content;
    ArgReader outer(snapshot);
    outer.readInt16();
    ArgReader payload(outer.readByteArray());
    ArgReader unread(payload.readByteArray());
    while (unread.hasNext()) {
        // A summary contains its own user id, which becomes the key; the bytes are kept as they
        // are for comparison.
        const QByteArray item = unread.readByteArray();
        content.unreadByUserId.insert(UnreadTextMessagesSummary::fromByteArray(item).userId(), item);
    }
    ArgReader charts(payload.readByteArray());
    while (charts.hasNext()) {
        // Charts do not name their room, so the id stands in front of each one and the two must be
        // read as a pair.
        const qint64 roomId = charts.readInt64();
        content.chartByRoomId.insert(roomId, charts.readByteArray());
    }
    EXPECT_TRUE(StorageCacheUtil::fromByteArray(payload.readByteArray(), &content.checksums));
    // The readers' error flags are checked once at the end, so a malformed snapshot shows up here
    // and not at the read that met it.
    EXPECT_FALSE(outer.hasError() || payload.hasError() || unread.hasError() || charts.hasError());
    return content;
}

TextMessage snapshotTestMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId = 0)
{
    // The author gets a read timestamp, so the message counts as unread for the room's other
    // members. Message 4, for instance, is created at 400 and modified at 800.
    TextMessageProperties properties;
    properties.m_textMessageReadTimestamps.insert(userId, 7);
    return TextMessage(textMessageId, userId, roomId, parentTextMessageId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, QStringLiteral("text %1").arg(textMessageId), properties,
                       100 * textMessageId, 200 * textMessageId);
}

class StorageCacheImplTest : public StorageFixture
{
protected:
    SqliteCli cli() const { return SqliteCli(databasePath()); }
    QSqlDatabase connection() const { return QSqlDatabase::database(databasePath(), false); }
    StorageCacheImpl &cache() { return *m_cache; }

    void start()
    {
        // Gives the cache a new StorageImpl, so nothing but the database file links two runs. Call
        // stop() before a second start(): the new object is built before the assignment destroys
        // the old one.
        m_cache = std::make_unique<StorageCacheImpl>(new StorageImpl(databasePath(), nullptr), nullptr);
    }
    // A clean shutdown: the snapshot is saved and the storage commits as it goes.
    void stop() { m_cache.reset(); }
    qint64 snapshotItems() const { return cli().run("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2").toLongLong(); }

    // Three users, two rooms, five messages (one a reply), and the summaries, charts and checksums asked for.
    void fillAndAsk()
    {
        // Users and rooms come first because relations and messages refer to them.
        for (qint64 userId = 1; userId <= 3; ++userId)
            cache().userDao()->insertUser(testUser(userId, QStringLiteral("user%1").arg(userId)));
        for (qint64 roomId = 1; roomId <= 2; ++roomId)
            cache().roomDao()->insertRoom(testRoom(roomId));
        // Room 1 has users 1 and 2, room 2 has users 2 and 3. With the authors below, user 1 has
        // message 2 unread, user 2 has 1, 4 and 5, and user 3 has 3.
        for (const auto &[userId, roomId] : QList<std::pair<qint64, qint64>>{{1, 1}, {2, 1}, {2, 2}, {3, 2}})
            cache().userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(userId, roomId, {}));
        TextMessageDao *messages = cache().textMessageDao();
        messages->insertTextMessage(snapshotTestMessage(1, 1, 1));
        messages->insertTextMessage(snapshotTestMessage(2, 2, 1, 1));
        messages->insertTextMessage(snapshotTestMessage(3, 2, 2));
        messages->insertTextMessage(snapshotTestMessage(4, 3, 2));
        messages->insertTextMessage(snapshotTestMessage(5, 1, 1));
        // These caches fill when asked, so without the calls from here on the snapshot would have
        // nothing to carry.
        for (qint64 userId = 1; userId <= 3; ++userId)
            messages->unreadTextMessagesSummaryByUserId(userId);
        messages->discussionChartByRoomId(1);
        messages->discussionChartByRoomId(2);
        messages->textMessagePageListHash(1, 2);
        messages->textMessagePageListHash(2, 5);
        finishTurn();
    }

    // Runs python3's sqlite3 on the stopped database; the script sees the only snapshot item as id and data.
    void python(const QString &script)
    {
        // The script is appended to a preamble that unpacks exactly one snapshot row and raises an
        // error otherwise. It changes the database through put(), and the commit comes last, so a
        // failing script changes nothing.
        QProcess process;
        process.start(TORVEX_PYTHON3,
                      {"-c", "import sqlite3, sys\n"
                             "c = sqlite3.connect(sys.argv[1])\n"
                             "(id_, data), = c.execute('SELECT LOCAL_DATA_ITEM_ID, DATA FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2').fetchall()\n"
                             "data = bytearray(data)\n"
                             "def put(i, d): c.execute('INSERT OR REPLACE INTO LOCAL_DATA_ITEM VALUES (?, 2, ?)', (i, bytes(d)))\n"
                                 + script + "\nc.commit()\n",
                       databasePath()});
        ASSERT_TRUE(process.waitForFinished(30000));
        // A fatal failure in a helper returns from the helper alone; the calling test goes on.
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // Null before start() and after stop(). If a test ends without stop(), it is destroyed ahead
    // of the StorageFixture base, and that counts as a shutdown too.
    std::unique_ptr<StorageCacheImpl> m_cache;
};

TEST_F(StorageCacheImplTest, AFirstStartFindsNoSnapshotLogsNothingAndReadsNoCache)
{
    LogCapture log;
    std::unique_ptr<StorageCache> created(StorageCache::create(new StorageImpl(databasePath(), nullptr), nullptr));
    ASSERT_NE(dynamic_cast<StorageCacheImpl *>(created.get()), nullptr);
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
    EXPECT_EQ(created->toString(), kFreshStorageCacheText);
    // The lookup has to be the user DAO itself, so that both answer from the same cache.
    EXPECT_EQ(created->userLookup(), dynamic_cast<UserLookup *>(created->userDao()));
    EXPECT_EQ(created->databaseFilePathName(), databasePath());
    EXPECT_EQ(cli().count("LOCAL_DATA_ITEM"), 0);
}

TEST_F(StorageCacheImplTest, ACleanRestartRestoresTheSummariesAndConsumesTheSnapshot)
{
    start();
    fillAndAsk();
    // Taken while the cache is still running, as the reference for the stored row and for the
    // restored cache.
    const QByteArray saved = cache().toByteArray();
    stop();

    EXPECT_EQ(snapshotItems(), 1);
    // Counts the tables whose changes must invalidate a snapshot. LOCAL_DATA_ITEM is left out
    // because it holds the snapshot itself.
    const int guardedTables =
        cli().run("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name != 'LOCAL_DATA_ITEM' "
                  "AND name NOT LIKE 'sqlite_%'").toInt();
    // Keeps the trigger check from passing trivially, since with no tables found 3 * 0 would match
    // no triggers.
    EXPECT_GE(guardedTables, 10);
    EXPECT_EQ(cli().run("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger' AND name LIKE 'ON_%'").toInt(),
              3 * guardedTables)
        << cli().run("SELECT name FROM sqlite_schema WHERE type = 'trigger'").toStdString();
    const QByteArray stored = QByteArray::fromHex(cli().run("SELECT hex(DATA) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2").toLatin1());
    EXPECT_EQ(snapshotContent(stored), snapshotContent(saved));
    // 04 01 00, then 18 and the payload's length, the payload, 18 14 00 00 00 and its SHA-1.
    const qint32 payloadSize = qFromLittleEndian<qint32>(stored.constData() + 4);
    // The 33 bytes are 8 in front of the payload, 5 in front of the hash and the 20 of the SHA-1.
    ASSERT_EQ(stored.size(), payloadSize + 33);
    EXPECT_EQ(stored.left(4), QByteArray::fromHex("04010018"));
    EXPECT_EQ(stored.mid(8 + payloadSize, 5), QByteArray::fromHex("1814000000"));
    // The hash covers the payload alone, which starts at offset 8, and not the version or the
    // length.
    EXPECT_EQ(stored.right(20), QCryptographicHash::hash(stored.mid(8, payloadSize), QCryptographicHash::Sha1));

    LogCapture log;
    start();
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
    EXPECT_EQ(snapshotContent(cache().toByteArray()), snapshotContent(saved));
    EXPECT_TRUE(cache().toString().contains(QLatin1String(kRestoredTextMessageCacheText))) << cache().toString().toStdString();
    // The removal of the snapshot row is visible to the command line once the turn has ended and
    // its transaction is committed.
    finishTurn();
    EXPECT_EQ(snapshotItems(), 0);
    // The restored answers are what the database gives.
    const UnreadTextMessagesSummary unread = cache().textMessageDao()->unreadTextMessagesSummaryByUserId(2);
    // User 2 wrote messages 2 and 3, which leaves 1 and 5 in room 1 and 4 in room 2.
    EXPECT_EQ(unread.unreadTextMessageIds(), (QMap<qint64, FlatSet<qint64>>{{1, FlatSet<qint64>({1, 5})}, {2, FlatSet<qint64>({4})}}));
}

TEST_F(StorageCacheImplTest, AnyRowChangeBetweenRunsDropsTheSnapshot)
{
    start();
    fillAndAsk();
    stop();
    // Assigns the column to itself. SQLite fires update triggers for such rows too, so the
    // snapshot goes although no value differs.
    cli().run("UPDATE USER SET LAST_MODIFIED_UTC_MILLIS = LAST_MODIFIED_UTC_MILLIS");
    // Checked before the next start, so it is the database that drops the row and not the cache.
    EXPECT_EQ(snapshotItems(), 0);
    LogCapture log;
    start();
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
    EXPECT_EQ(cache().toString(), kFreshStorageCacheText);
}

TEST_F(StorageCacheImplTest, ASnapshotOfNothingIs33BytesMoreThanEmptyPartsAndRestoresEmpty)
{
    start();
    stop();
    const QByteArray stored = QByteArray::fromHex(cli().run("SELECT hex(DATA) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2").toLatin1());
    // Builds a payload of three empty parts with the same writer, so the expected size needs no
    // fixed number for their encoding.
    ArgList emptyParts;
    for (int i = 0; i < 3; ++i)
        emptyParts.addByteArray(QByteArray());
    EXPECT_EQ(stored.size(), emptyParts.toByteArray().size() + 33);
    LogCapture log;
    start();
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(cache().toString(), kFreshStorageCacheText);
}

struct DamagedSnapshotRow
{
    const char *name;
    // Python code run after the preamble in python(), with id_, data and put() at hand.
    const char *script;
    // A Critical line expected before the final "Can't deserialize" one, or null.
    const char *critical;
    // True where the damage touches rows that the start does not use, so the snapshot is restored
    // without a log line.
    bool restores;
};

class StorageCacheDamagedSnapshotTest : public StorageCacheImplTest, public testing::WithParamInterface<DamagedSnapshotRow>
{
};

// Damages the stored snapshot, starts again and expects either a silent restore or a logged
// refusal with empty caches. In both cases no snapshot row may remain, including the extra ones a
// script added.
TEST_P(StorageCacheDamagedSnapshotTest, IsLoggedDroppedAndStartUpGoesOn)
{
    const DamagedSnapshotRow &row = GetParam();
    start();
    fillAndAsk();
    stop();
    python(QString::fromLatin1(row.script));

    LogCapture log;
    start();
    finishTurn();
    EXPECT_EQ(snapshotItems(), 0);
    if (row.restores) {
        EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
        EXPECT_TRUE(cache().toString().contains(QLatin1String(kRestoredTextMessageCacheText)));
    } else {
        const QStringList critical = log.texts(QtCriticalMsg);
        ASSERT_FALSE(critical.isEmpty());
        // Must be the last critical line, so the specific reason, where there is one, comes before
        // it.
        EXPECT_EQ(critical.constLast(), QStringLiteral("Can't deserialize StorageCacheImpl, app start may slow down"));
        if (row.critical) {
            EXPECT_TRUE(critical.contains(QString::fromLatin1(row.critical))) << critical.join('\n').toStdString();
        }
        EXPECT_EQ(cache().toString(), kFreshStorageCacheText);
    }
    // Start-up goes on with caches that fill from the database.
    EXPECT_EQ(cache().textMessageDao()->unreadTextMessagesSummaryByUserId(1).unreadTextMessageIds().size(), 1);
}

// Offset 11 is the payload's fourth byte, so flipping a bit there breaks the hash, while offset 1
// is the low byte of the version. Cutting 7 bytes leaves 13 of the hash's 20. In the last row the
// intact snapshot still exists under the lower id, yet it is not used as a fallback.
const DamagedSnapshotRow kDamagedSnapshotRows[] = {
    {"FlippedPayloadByte", "data[11] ^= 1\nput(id_, data)", "Checksum mismatch", false},
    {"VersionTwo", "data[1] = 2\nput(id_, data)", "Wrong serialization version: 2 ,  1 expected", false},
    {"Truncated", "put(id_, data[:len(data) - 7])", nullptr, false},
    {"NotAList", "put(id_, b'\\xff\\x00')", nullptr, false},
    {"SeveralItemsTheHighestIdIsRead", "put(id_, b'garbage')\nput(id_ + 500, b'\\x04\\x02\\x00')\nput(id_ + 1000, data)", nullptr, true},
    {"SeveralItemsTheHighestIsDamaged", "put(id_ + 1000, data[:9])", nullptr, false},
};

INSTANTIATE_TEST_SUITE_P(Snapshots, StorageCacheDamagedSnapshotTest, testing::ValuesIn(kDamagedSnapshotRows),
                         rowName<DamagedSnapshotRow>);

TEST_F(StorageCacheImplTest, AShutdownThatCannotSaveLogsAndTheNextStartWorks)
{
    start();
    fillAndAsk();
    // Forbids writes on the storage's own connection. The data of fillAndAsk() is committed by
    // then, so only the snapshot is lost.
    ASSERT_TRUE(QSqlQuery(connection()).exec("PRAGMA query_only = ON"));
    LogCapture log;
    stop();
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, QStringLiteral("Could not save the storage cache snapshot:")))
        << log.texts().join('\n').toStdString();
    EXPECT_EQ(snapshotItems(), 0);
    LogCapture next;
    start();
    EXPECT_EQ(next.count(), 0) << next.texts().join('\n').toStdString();
    cache().userDao()->insertUser(testUser(4, QStringLiteral("user4")));
    finishTurn();
    EXPECT_EQ(cli().count("USER"), 4);
}

TEST_F(StorageCacheImplTest, AFailedCommitEmptiesEveryCache)
{
    start();
    QSignalSpy committed(&cache(), &Storage::transactionCommitted);
    fillAndAsk();
    // Fills the user and room caches as well, so that the check after the rollback covers more
    // than the message caches.
    cache().userDao()->findUserByUserId(1);
    cache().roomDao()->findRoomByRoomId(1);
    ASSERT_NE(cache().toString(), kFreshStorageCacheText);
    // A probe table whose foreign key can be violated without touching the application's own
    // tables.
    ASSERT_TRUE(QSqlQuery(connection()).exec("CREATE TABLE FK_PROBE (USER_ID INTEGER NOT NULL REFERENCES USER (USER_ID))"));
    finishTurn();
    const qint64 commitsBefore = committed.count();
    EXPECT_GE(commitsBefore, 1);
    // A receiver of the cache's rollback reads back at once: the caches must be empty by then.
    QStringList cacheTextsAtRollback;
    QObject::connect(&cache(), &Storage::transactionRolledBack,
                     [this, &cacheTextsAtRollback] { cacheTextsAtRollback.append(cache().toString()); });
    cache().textMessageDao()->insertTextMessage(snapshotTestMessage(6, 1, 1));
    QSqlQuery probe(connection());
    ASSERT_TRUE(probe.exec("PRAGMA defer_foreign_keys = ON"));
    // User 99 does not exist. With the check deferred the insert succeeds, and the violation
    // surfaces at the commit in finishTurn().
    ASSERT_TRUE(probe.exec("INSERT INTO FK_PROBE VALUES (99)"));
    LogCapture log;
    finishTurn();
    EXPECT_EQ(committed.count(), commitsBefore);
    // One entry means one rollback signal, and its text shows that the caches were already empty
    // when the signal arrived.
    EXPECT_EQ(cacheTextsAtRollback, QStringList({kFreshStorageCacheText}));
    EXPECT_EQ(cache().toString(), kFreshStorageCacheText);
    // Message 6 was rolled back; the caches read what is stored.
    EXPECT_TRUE(cache().textMessageDao()->findTextMessageByTextMessageId(6).isNull());
    EXPECT_EQ(cache().textMessageDao()->textMessageIdToLastModifiedMap(1).entityIds(), FlatSet<qint64>({1, 2, 5}));
}

// Changes memberships and asks again without ending the turn, so the cached summaries have to
// follow at once and cannot wait for a commit.
TEST_F(StorageCacheImplTest, MembershipChangesReachTheUnreadSummaries)
{
    start();
    fillAndAsk();
    TextMessageDao *messages = cache().textMessageDao();
    UserToRoomRelationDao *relations = cache().userToRoomRelationDao();
    ASSERT_EQ(messages->unreadTextMessagesSummaryByUserId(1).unreadTextMessageIds().keys(), QList<qint64>({1}));
    relations->insertUserToRoomRelation(UserToRoomRelation(1, 2, {}));
    // On joining room 2, user 1 has both of its messages unread, as they were written by users 2
    // and 3.
    EXPECT_EQ(messages->unreadTextMessagesSummaryByUserId(1).unreadTextMessageIds().value(2), FlatSet<qint64>({3, 4}));
    relations->deleteUserToRoomRelationByUserIdAndRoomId(1, 1);
    EXPECT_EQ(messages->unreadTextMessagesSummaryByUserId(1).unreadTextMessageIds().keys(), QList<qint64>({2}));
    ASSERT_EQ(messages->unreadTextMessagesSummaryByUserId(3).unreadTextMessageIds().keys(), QList<qint64>({2}));
    // Removes the members of room 2 in a single call. User 3 was in no other room and user 1 has
    // already left room 1, so both summaries must end up empty.
    relations->deleteAllUserToRoomRelationsByRoomId(2);
    EXPECT_TRUE(messages->unreadTextMessagesSummaryByUserId(3).unreadTextMessageIds().isEmpty());
    EXPECT_TRUE(messages->unreadTextMessagesSummaryByUserId(1).unreadTextMessageIds().isEmpty());
}

} // namespace
