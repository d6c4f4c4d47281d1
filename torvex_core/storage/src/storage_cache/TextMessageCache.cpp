/*
 * Answers text message queries from seven member caches where one applies, and from the
 * data-access object otherwise. Inserting, updating or deleting a single message writes to the
 * database first and then passes the change through changeMembers to the caches, which are emptied
 * together if one of them throws. Bulk deletes empty them all instead, and marking messages as
 * read touches just the message hash and the unread summaries. Three of the caches, the unread
 * summaries, the discussion charts and the summary checksums, can also be written to bytes and
 * restored, so that a restart need not compute them again.
 */
#include "storage_cache/TextMessageCache.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgListByteForm.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace storage_cache_impl {

// The checksum cache gets this object rather than the dao, so that a checksum is computed from the
// last-modified map already held here. Its constructor merely stores the pointer, so passing it
// before the later members exist is fine.
TextMessageCache::TextMessageCache(TextMessageDao *dao, StorageCache *storageCache)
    : m_dao(dao)
    , m_textMessageHash(dao)
    , m_textMessageIdToLastModifiedCache(dao)
    , m_unreadTextMessagesSummaryCache(dao, storageCache)
    , m_textMessageSummaryChecksumCache(this)
    , m_userIdsByRoomIdCache(dao)
    , m_discussionChartCache(dao)
    , m_issueChartCache(dao, storageCache)
{
}

qint64 TextMessageCache::nextTextMessageId()
{
    return m_dao->nextTextMessageId();
}

void TextMessageCache::insertTextMessage(const TextMessage &textMessage)
{
    // Asks the database rather than the message hash. A duplicate id is logged and dropped without
    // an exception, so a caller sees no difference from a successful insert.
    if (!m_dao->findTextMessageByTextMessageId(textMessage.textMessageId()).isNull()) {
        qCritical() << "TextMessage already exists in database.";
        return;
    }
    // If this throws, no cache has been touched yet, so memory still matches the database.
    m_dao->insertTextMessage(textMessage);
    const TextMessage stored = m_dao->findTextMessageByTextMessageId(textMessage.textMessageId());
    if (stored.isNull()) {
        qCritical() << "Could not insert TextMessage into database";
        return;
    }
    changeMembers([&] { insertIntoMembers(textMessage); });
    // A new message is read again right after the commit that announces it; the read-back answers that.
    m_textMessageHash.holdReadBack(stored);
}

void TextMessageCache::updateTextMessage(const TextMessage &textMessage)
{
    // Read before the write, because afterwards the previous version is gone, and the caches need
    // it to find what the message counted towards, such as its former room.
    const TextMessage old = m_dao->findTextMessageByTextMessageId(textMessage.textMessageId());
    if (old.isNull()) {
        qCritical() << "TextMessage not found in database.";
        return;
    }
    m_dao->updateTextMessage(textMessage);
    // The row is read back because the caches must describe what was stored, not what was asked
    // for.
    const TextMessage stored = m_dao->findTextMessageByTextMessageId(textMessage.textMessageId());
    if (stored == textMessage) {
        changeMembers([&] { updateMembers(textMessage, old); });
        return;
    }
    // The row is rewritten all the same: memory follows what the database holds now, not the old version.
    qCritical() << "Could not update TextMessage in database.";
    // A row that has vanished counts as a deletion. One that differs from the request is applied
    // as an update from the old version to the stored one.
    if (stored.isNull())
        changeMembers([&] { removeFromMembers(old); });
    else
        changeMembers([&] { updateMembers(stored, old); });
}

void TextMessageCache::deleteTextMessageByTextMessageId(qint64 textMessageId)
{
    // The full message is needed, not just its id, since the caches look up their entries by its
    // room and other fields. Unlike insert and update, this lookup goes through the message hash.
    const TextMessage old = findTextMessageByTextMessageId(textMessageId);
    if (old.isNull()) {
        qCritical() << "TextMessage not found in database.";
        return;
    }
    m_dao->deleteTextMessageByTextMessageId(textMessageId);
    changeMembers([&] { removeFromMembers(old); });
}

void TextMessageCache::deleteTextMessagesByUserId(qint64 userId)
{
    // Dropping single messages from the caches would need the old version of each, which is not at
    // hand here. Everything is emptied instead, other users' and rooms' data included, and later
    // reads load it again. As this comes first, the caches are empty even when the delete throws.
    clear();
    m_dao->deleteTextMessagesByUserId(userId);
}

void TextMessageCache::deleteTextMessagesByRoomId(qint64 roomId)
{
    clear();
    m_dao->deleteTextMessagesByRoomId(roomId);
}

void TextMessageCache::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range)
{
    clear();
    m_dao->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
}

TextMessage TextMessageCache::findTextMessageByTextMessageId(qint64 textMessageId)
{
    return m_textMessageHash.findTextMessageByTextMessageId(textMessageId);
}

// Not cached, like the other queries handed straight to m_dao: no write has to keep the answer
// current, but each call costs a database query.
TextMessage TextMessageCache::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return m_dao->lastTextMessageByUserIdAndRoomId(userId, roomId);
}

TextMessage TextMessageCache::lastTopLevelTextMessageInRoom(qint64 roomId)
{
    return m_dao->lastTopLevelTextMessageInRoom(roomId);
}

TextMessageSet TextMessageCache::selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<qint64> &roomIds,
                                                                               const TextMessageType &textMessageType)
{
    return m_dao->selectTextMessagesByRoomIdsAndTextMessageType(roomIds, textMessageType);
}

IssueChart TextMessageCache::issueChart(const IssueFilter &issueFilter)
{
    return m_issueChartCache.issueChart(issueFilter);
}

FlatSet<qint64> TextMessageCache::selectAllTextMessageIds()
{
    return m_dao->selectAllTextMessageIds();
}

FlatSet<qint64> TextMessageCache::selectTextMessageIdsByUserId(qint64 userId)
{
    return m_dao->selectTextMessageIdsByUserId(userId);
}

FlatSet<qint64> TextMessageCache::selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return m_dao->selectTextMessageIdsByUserIdAndRoomId(userId, roomId);
}

TextMessageSet TextMessageCache::selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds)
{
    return m_textMessageHash.selectTextMessagesByTextMessageIds(textMessageIds);
}

EntityIdToLastModifiedMap TextMessageCache::textMessageIdToLastModifiedMap(qint64 roomId)
{
    return m_textMessageIdToLastModifiedCache.idToLastModifiedMap(roomId);
}

// The range is cut from the map of the whole room, so the first request for a room loads all of
// its ids, however narrow the range.
EntityIdToLastModifiedMap TextMessageCache::textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    return m_textMessageIdToLastModifiedCache.idToLastModifiedMapInRange(roomId, range);
}

// Page sizes below 1 share the entry for 1, so 0 and -5 give the same checksum as 1. A room keeps
// eight page sizes; a ninth pushes out the one added first.
QByteArray TextMessageCache::textMessagePageListHash(qint64 roomId, int textMessagesPerPage)
{
    return m_textMessageSummaryChecksumCache.summaryChecksum(roomId, textMessagesPerPage);
}

TextMessageSet TextMessageCache::selectLatestTextMessagesInRoom(qint64 roomId, qint64 greaterThanTextMessageId,
                                                                int maxTextMessagesLimit)
{
    return m_dao->selectLatestTextMessagesInRoom(roomId, greaterThanTextMessageId, maxTextMessagesLimit);
}

TextMessageSet TextMessageCache::selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                  qint64 boundaryTextMessageId,
                                                                  int maxTextMessagesLimit)
{
    return m_dao->selectPreviousTextMessagesInRoom(roomId, parentTextMessageId, boundaryTextMessageId,
                                                   maxTextMessagesLimit);
}

TextMessageSet TextMessageCache::selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                              qint64 boundaryTextMessageId, int maxTextMessagesLimit)
{
    return m_dao->selectNextTextMessagesInRoom(roomId, parentTextMessageId, boundaryTextMessageId,
                                               maxTextMessagesLimit);
}

UnreadTextMessagesSummary TextMessageCache::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    return m_unreadTextMessagesSummaryCache.unreadTextMessagesSummaryByUserId(userId);
}

void TextMessageCache::setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds,
                                                                    qint64 userId, qint64 readTimestamp)
{
    m_dao->setTextMessageReadTimestampsByTextMessageIds(textMessageIds, userId, readTimestamp);
    // Every held message may now carry stale read timestamps; nothing else depends on them.
    m_textMessageHash.clear();
    // The summary is adjusted for this one user rather than cleared, as other users' unread
    // messages stay as they were.
    m_unreadTextMessagesSummaryCache.markTextMessagesAsRead(userId, textMessageIds);
}

FlatSet<qint64> TextMessageCache::setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                               qint64 readTimestamp)
{
    // The database decides which messages were unread and returns their ids. The summary needs
    // just the room, since nothing in it stays unread for this user.
    const FlatSet<qint64> marked = m_dao->setReadTimestampsForUnreadTextMessagesInRoom(roomId, userId, readTimestamp);
    m_textMessageHash.clear();
    m_unreadTextMessagesSummaryCache.markRoomAsRead(userId, roomId);
    return marked;
}

FlatSet<qint64> TextMessageCache::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    return m_userIdsByRoomIdCache.selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
}

DiscussionChart TextMessageCache::discussionChartByRoomId(qint64 roomId)
{
    return m_discussionChartCache.discussionChartByRoomId(roomId);
}

qint64 TextMessageCache::textMessageCount()
{
    return m_dao->textMessageCount();
}

EntityIdRange TextMessageCache::topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                                      const TimeRange &createdTimeRange)
{
    return m_dao->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(roomId, createdTimeRange);
}

// Loses nothing but time, as each cache can be filled again from the database. A cache added to
// this class has to be emptied here too, or bulk deletes and failed changes would leave stale data
// in it.
void TextMessageCache::clear()
{
    m_textMessageHash.clear();
    m_textMessageIdToLastModifiedCache.clear();
    m_unreadTextMessagesSummaryCache.clear();
    m_textMessageSummaryChecksumCache.clear();
    m_userIdsByRoomIdCache.clear();
    m_discussionChartCache.clear();
    m_issueChartCache.clear();
}

QString TextMessageCache::toString() const
{
    DebugStringBuilder builder(QStringLiteral("TextMessageCache"));
    builder.addInt64(QStringLiteral("m_textMessageHash.size()"), m_textMessageHash.size());
    // Sizes count cache entries, not messages: this one is the number of rooms held, so one room
    // with 500 messages adds 1.
    builder.addInt64(QStringLiteral("m_textMessageIdToLastModifiedCache.size()"),
                     m_textMessageIdToLastModifiedCache.size());
    builder.addInt64(QStringLiteral("m_unreadTextMessagesSummaryCache.size()"), m_unreadTextMessagesSummaryCache.size());
    builder.addInt64(QStringLiteral("m_textMessageSummaryChecksumCache.size()"),
                     m_textMessageSummaryChecksumCache.size());
    builder.addInt64(QStringLiteral("m_userIdsByRoomIdCache.size()"), m_userIdsByRoomIdCache.size());
    builder.addInt64(QStringLiteral("m_discussionChartCache.size()"), m_discussionChartCache.size());
    builder.addInt64(QStringLiteral("m_issueChartCache.size()"), m_issueChartCache.size());
    return builder.toString();
}

QByteArray TextMessageCache::toByteArray() const
{
    QByteArray list;
    appendTo(&list);
    return list;
}

// Appends three byte array items in a fixed order: unread summaries, discussion charts, checksums.
// fromByteArray relies on that order. What the list already holds stays in front of them.
void TextMessageCache::appendTo(QByteArray *list) const
{
    // The returned number is handed back when the item is closed. The cache writes its bytes
    // directly into the list in between, which spares a temporary array for each of the two nested
    // forms.
    const qsizetype unread = ArgListByteForm::openByteArrayItem(list);
    m_unreadTextMessagesSummaryCache.appendTo(list);
    ArgListByteForm::closeByteArrayItem(list, unread);
    const qsizetype charts = ArgListByteForm::openByteArrayItem(list);
    m_discussionChartCache.appendTo(list);
    ArgListByteForm::closeByteArrayItem(list, charts);
    ArgListByteForm::appendByteArrayItem(list, m_textMessageSummaryChecksumCache.toByteArray());
}

// The caches are restored one after another, so a false result can come after earlier ones have
// already taken their data: if the checksums are refused, the summaries and charts have been read
// in by then.
bool TextMessageCache::fromByteArray(QByteArrayView bytes)
{
    // Bytes that are no list leave the reader in error; every read then yields empty bytes.
    ArgReader reader(bytes);
    if (!m_unreadTextMessagesSummaryCache.fromByteArray(reader.readByteArrayView()))
        return false;
    if (!m_discussionChartCache.fromByteArray(reader.readByteArrayView()))
        return false;
    if (!m_textMessageSummaryChecksumCache.fromByteArray(reader.readByteArray()))
        return false;
    // Checked separately because a failed read yields empty bytes rather than an exception, and a
    // cache's own result does not tell whether the reader failed.
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    return true;
}

// Runs a change over the caches as all or nothing. If the fourth cache throws, the first three
// already have the new message and the rest do not, while the database has the row. Emptying them
// all removes the mismatch, and the rethrow still tells the caller.
template <typename Change>
void TextMessageCache::changeMembers(Change change)
{
    try {
        change();
    } catch (...) {
        clear();
        throw;
    }
}

// The checksum cache just drops the room's entry here and computes on the next request, when the
// last-modified map is already current, so the order of those two calls does not matter.
void TextMessageCache::insertIntoMembers(const TextMessage &textMessage)
{
    m_textMessageHash.insert(textMessage);
    m_unreadTextMessagesSummaryCache.insert(textMessage);
    m_textMessageIdToLastModifiedCache.insert(textMessage);
    m_textMessageSummaryChecksumCache.insert(textMessage);
    m_userIdsByRoomIdCache.insert(textMessage);
    m_discussionChartCache.insert(textMessage);
    m_issueChartCache.insert(textMessage);
}

// Both versions are passed because a message may change its room. Moving one from room 5 to room 9
// takes its id out of the last-modified map of 5, adds it to that of 9 if held, and drops the
// checksums of both.
void TextMessageCache::updateMembers(const TextMessage &textMessage, const TextMessage &old)
{
    m_textMessageHash.update(textMessage, old);
    m_unreadTextMessagesSummaryCache.update(textMessage, old);
    m_textMessageIdToLastModifiedCache.update(textMessage, old);
    m_textMessageSummaryChecksumCache.update(textMessage, old);
    m_userIdsByRoomIdCache.update(textMessage, old);
    m_discussionChartCache.update(textMessage, old);
    m_issueChartCache.update(textMessage, old);
}

void TextMessageCache::removeFromMembers(const TextMessage &old)
{
    m_textMessageHash.remove(old);
    m_unreadTextMessagesSummaryCache.remove(old);
    // The id is just noted for removal; the room's map is rebuilt without it when next read.
    m_textMessageIdToLastModifiedCache.remove(old);
    // The checksum cache's insert drops the room's checksums, which is what a deletion needs.
    m_textMessageSummaryChecksumCache.insert(old);
    m_userIdsByRoomIdCache.remove(old);
    m_discussionChartCache.remove(old);
    m_issueChartCache.remove(old);
}

} // namespace storage_cache_impl
