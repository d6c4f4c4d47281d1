/*
 * Stores, changes, deletes and finds text messages, and records who has read them. Public writers
 * run inside runAllOrNothing and rely on helpers that check and write; doCreateTextMessage,
 * doUpdateTextMessage and updateKeysInPlace emit no message event themselves, so single and bulk
 * callers can each announce the result in their own way. All deletions end in deleteTextMessage,
 * which takes the replies and attachments along. Attachments, relations and local data items are
 * reached through their engines, while the text messages themselves are read and written through
 * the data-access object. Refusals are logged and not thrown.
 */
#include "impl/TextMessageEngineImpl.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "LocalDataItemEngine.h"
#include "UserToRoomRelationEngine.h"
#include "dao/AttachmentDao.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "events/TextMessageDeletedEngineEvent.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "events/TextMessagesMarkedAsReadEngineEvent.h"
#include "events/TextMessagesUpdatedEngineEvent.h"
#include "impl/AllOrNothing.h"
#include "rooms/Room.h"
#include "sets/AttachmentSet.h"
#include "storage_cache/StorageCache.h"
#include "users/User.h"

#include <QDateTime>
#include <QDebug>
#include <QSet>

#include <algorithm>
#include <utility>

namespace engine_impl {

namespace {

// Logged by all three methods that mark messages as read.
constexpr char kNotRelatedToRoomText[] = "Cannot set read timestamp because the reader is not related to the room in "
                                         "which the text message is located.";

// Every message filed below the root, directly or through replies to replies, each before the one it is filed
// under, siblings in id order. Parents come from clients, so the chart may hold cycles (a message filed under
// itself) and long chains: each id is taken once, and the walk keeps its own stack.
QList<qint64> descendantsDeepestFirst(const DiscussionChart &chart, qint64 rootId)
{
    // One step on the path from the root to the current message: its children, and the index of
    // the child to visit next. A level is finished when next reaches the number of children.
    struct Level
    {
        qint64 textMessageId;
        FlatSet<qint64> childIds;
        qsizetype next;
    };
    // With 2 and 5 filed under root 1, and 3 under 2, the walk goes 1, 2, 3 and back up, then 5,
    // and the result is 3, 2, 5.
    QList<qint64> order;
    // The root counts as taken from the start. If 3 is filed under 2 and 2 under 3, a walk from 2
    // takes 3, meets 2 again and skips it.
    QSet<qint64> taken{rootId};
    QList<Level> levels{{rootId, chart.childTextMessageIds(rootId), 0}};
    while (!levels.isEmpty()) {
        // A reference into the list, valid only until the append at the end of the loop body,
        // which may move the elements. Nothing may use it after that.
        Level &level = levels.last();
        // A message joins the result only when its last child is done, which is what puts replies
        // ahead of their parent. The root is left out; deleteTextMessage removes it itself at the
        // end.
        if (level.next == level.childIds.size()) {
            if (level.textMessageId != rootId)
                order.append(level.textMessageId);
            levels.removeLast();
            continue;
        }
        // The index moves on before the walk goes down, so that it continues with the next sibling
        // when it comes back up.
        const qint64 childId = level.childIds.at(level.next++);
        if (taken.contains(childId))
            continue;
        taken.insert(childId);
        levels.append({childId, chart.childTextMessageIds(childId), 0});
    }
    return order;
}

// The map holds one version per id, the one inserted last, and hands its values over in id order.
TextMessageSet toSet(const QMap<qint64, TextMessage> &textMessages)
{
    return TextMessageSet(textMessages.values());
}

} // namespace

TextMessageEngineImpl::TextMessageEngineImpl(StorageCache *storageCache, Engine *engine)
    : TextMessageEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
{
}

qint64 TextMessageEngineImpl::nextTextMessageId()
{
    return m_storageCache->textMessageDao()->nextTextMessageId();
}

// Logs the first thing missing and stops there, so with both user and room unknown only the user
// is reported.
bool TextMessageEngineImpl::userAndRoomExist(const TextMessage &textMessage)
{
    if (m_storageCache->userDao()->findUserByUserId(textMessage.userId()).isNull()) {
        QMessageLogger().critical() << userNotFoundErrorText(textMessage.userId());
        return false;
    }
    if (m_storageCache->roomDao()->findRoomByRoomId(textMessage.roomId()).isNull()) {
        QMessageLogger().critical() << roomNotFoundErrorText(textMessage.roomId());
        return false;
    }
    return true;
}

// Returns false, with nothing written, when the id is already in use or the user or room is
// missing. Emits no event: that is left to the caller, and only after true.
bool TextMessageEngineImpl::doCreateTextMessage(const TextMessage &textMessage)
{
    TextMessageDao *dao = m_storageCache->textMessageDao();
    if (!dao->findTextMessageByTextMessageId(textMessage.textMessageId()).isNull()) {
        QMessageLogger().critical() << textMessageAlreadyExistsErrorText(textMessage.textMessageId());
        return false;
    }
    // The parent is not looked at: clients may name one that is gone or lies elsewhere.
    if (!userAndRoomExist(textMessage))
        return false;
    dao->insertTextMessage(textMessage);
    return true;
}

// Updates the stored message under its existing id, even when its user, room or parent has
// changed. Does no checks of its own, so callers must have passed userAndRoomExist first.
void TextMessageEngineImpl::updateKeysInPlace(const TextMessage &textMessage, const TextMessage &oldTextMessage)
{
    // Deleting and re-creating would take the discussion and the attachment files with it.
    m_storageCache->textMessageDao()->updateTextMessage(textMessage);
    // Attachments have to follow only when the room changes; a new user or parent leaves them
    // where they are.
    if (textMessage.roomId() == oldTextMessage.roomId())
        return;
    // They are moved to the same message id. By now the stored message already names the new room,
    // so the update above has to come first.
    const AttachmentSet attachments =
        m_storageCache->attachmentDao()->selectAttachmentsByTextMessageId(textMessage.textMessageId());
    for (const Attachment &attachment : attachments)
        m_engine->attachmentEngine()->moveAttachmentToAnotherTextMessage(attachment.attachmentId(),
                                                                         textMessage.textMessageId());
}

// Hands the previous version back through oldTextMessage for the caller's event. It is set only
// when the result is true; on false the argument is left untouched and nothing is written.
bool TextMessageEngineImpl::doUpdateTextMessage(const TextMessage &textMessage, TextMessage &oldTextMessage)
{
    const TextMessage old =
        m_storageCache->textMessageDao()->findTextMessageByTextMessageId(textMessage.textMessageId());
    if (old.isNull()) {
        QMessageLogger().critical() << textMessageNotFoundErrorText(textMessage.textMessageId());
        return false;
    }
    // Changed ids are logged but allowed. They decide between the plain update and
    // updateKeysInPlace further down.
    const bool sameKeys = textMessage.hasSameIds(old);
    if (!sameKeys)
        QMessageLogger().warning() << "TextMessage database keys or parent changed";
    // Checked ahead of both kinds of write, so a message that names a missing user or room leaves
    // the stored one as it was.
    if (!userAndRoomExist(textMessage))
        return false;
    if (sameKeys)
        m_storageCache->textMessageDao()->updateTextMessage(textMessage);
    else
        updateKeysInPlace(textMessage, old);
    oldTextMessage = old;
    return true;
}

void TextMessageEngineImpl::createTextMessage(const TextMessage &textMessage)
{
    runAllOrNothing(m_storageCache, [&] {
        if (!doCreateTextMessage(textMessage)) {
            QMessageLogger().debug() << "doCreateTextMessage failed";
            return;
        }
        // The second argument is true for a single creation and false when
        // createOrUpdateTextMessages announces a batch.
        emit engineEvent(TextMessagesCreatedEngineEvent(TextMessageSet(textMessage), true));
    });
}

// Builds a message with a fresh id and the current time, then stores it through createTextMessage.
// That method reports a refusal only in the log, so the returned id alone does not prove that the
// message was stored.
qint64 TextMessageEngineImpl::createNewTextMessage(qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                                                   const TextMessageType &textMessageType,
                                                   const TextMarkupType &textMarkupType, const QString &text,
                                                   const TextMessageProperties &properties)
{
    // One clock reading serves the message's two time arguments and the author's read mark, so all
    // three agree.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    TextMessageProperties ownProperties = properties;
    // Read marks that came with the properties are dropped, and the author becomes the only
    // reader. For author 7 the map holds just 7 with the current time, whatever the caller passed
    // in.
    ownProperties.m_textMessageReadTimestamps.clear();
    ownProperties.m_textMessageReadTimestamps.insert(userId, now);
    const qint64 textMessageId = nextTextMessageId();
    createTextMessage(TextMessage(textMessageId, userId, roomId, parentTextMessageId, textMessageType, textMarkupType,
                                  text, ownProperties, now, now));
    return textMessageId;
}

void TextMessageEngineImpl::updateTextMessage(const TextMessage &textMessage)
{
    runAllOrNothing(m_storageCache, [&] {
        TextMessage old;
        if (doUpdateTextMessage(textMessage, old))
            emit engineEvent(TextMessagesUpdatedEngineEvent(TextMessageSet(textMessage), TextMessageSet(old)));
    });
}

// Handles each message by itself: an unknown id is created, a known one updated, and one that
// fails its checks is skipped while the rest go on. However long the list, at most two events
// follow, one for all creations and one for all updates.
void TextMessageEngineImpl::createOrUpdateTextMessages(const QList<TextMessage> &textMessages)
{
    runAllOrNothing(m_storageCache, [&] {
        QMap<qint64, TextMessage> created;
        QMap<qint64, TextMessage> updated;
        QMap<qint64, TextMessage> previous;
        for (const TextMessage &textMessage : textMessages) {
            const qint64 textMessageId = textMessage.textMessageId();
            // Looked up anew for each entry, so repeated ids see the effect of earlier ones. If
            // the unknown id 9 comes three times, it is created from the first version and updated
            // twice. The created event then carries the first version, and the updated event the
            // third as new and the second as old.
            const TextMessage old = findTextMessageByTextMessageId(textMessageId);
            if (old.isNull()) {
                if (doCreateTextMessage(textMessage))
                    created.insert(textMessageId, textMessage);
                continue;
            }
            TextMessage stored;
            // doUpdateTextMessage makes its own checks and hands back the old version. The other
            // branch has to do both itself, because updateKeysInPlace does neither.
            if (textMessage.hasSameIds(old)) {
                if (!doUpdateTextMessage(textMessage, stored))
                    continue;
            } else {
                if (!userAndRoomExist(textMessage))
                    continue;
                updateKeysInPlace(textMessage, old);
                stored = old;
            }
            updated.insert(textMessageId, textMessage);
            previous.insert(textMessageId, stored);
        }
        // Creations are announced before updates, so a listener hears of a new id before any
        // change to it.
        if (!created.isEmpty())
            emit engineEvent(TextMessagesCreatedEngineEvent(toSet(created), false));
        if (!updated.isEmpty())
            emit engineEvent(TextMessagesUpdatedEngineEvent(toSet(updated), toSet(previous)));
    });
}

// Deletes the message and everything filed below it, replies first, and each deleted message gets
// its own event. An unknown id is logged and changes nothing.
void TextMessageEngineImpl::deleteTextMessage(qint64 textMessageId)
{
    runAllOrNothing(m_storageCache, [&] {
        TextMessageDao *dao = m_storageCache->textMessageDao();
        const TextMessage textMessage = dao->findTextMessageByTextMessageId(textMessageId);
        if (textMessage.isNull()) {
            QMessageLogger().critical() << textMessageNotFoundErrorText(textMessageId);
            return;
        }
        // The chart copy is gone before the first deletion: held, it would make the cache copy the whole chart.
        const QList<qint64> descendantIds =
            descendantsDeepestFirst(dao->discussionChartByRoomId(textMessage.roomId()), textMessageId);
        for (qint64 descendantId : descendantIds) {
            // Each reply is read in full, because its event carries the whole message. An id from
            // the chart that is no longer stored is passed over.
            const TextMessage descendant = dao->findTextMessageByTextMessageId(descendantId);
            if (!descendant.isNull())
                deleteWithAttachments(descendant);
        }
        // The message itself goes last, when nothing filed below it is left.
        deleteWithAttachments(textMessage);
    });
}

// Deletes through the attachment engine, then removes the message and announces it. The event uses
// the caller's copy, since the message can no longer be read by then. Opens no runAllOrNothing of
// its own, so it has to be called from inside one.
void TextMessageEngineImpl::deleteWithAttachments(const TextMessage &textMessage)
{
    const AttachmentSet attachments =
        m_storageCache->attachmentDao()->selectAttachmentsByTextMessageId(textMessage.textMessageId());
    for (const Attachment &attachment : attachments)
        m_engine->attachmentEngine()->deleteAttachment(attachment.attachmentId());
    m_storageCache->textMessageDao()->deleteTextMessageByTextMessageId(textMessage.textMessageId());
    emit engineEvent(TextMessageDeletedEngineEvent(textMessage));
}

// Puts one runAllOrNothing around the deletion of all the ids. A message may already have gone as
// part of an earlier one's discussion: with ids 5 and 8, and 8 a reply to 5, deleting 5 takes 8
// along, and the turn of 8 only logs that it was not found.
void TextMessageEngineImpl::deleteEach(const FlatSet<qint64> &textMessageIds)
{
    runAllOrNothing(m_storageCache, [&] {
        for (qint64 textMessageId : textMessageIds)
            deleteTextMessage(textMessageId);
    });
}

// Whole discussions go, so replies that other users wrote below this user's messages are deleted
// too.
void TextMessageEngineImpl::deleteTextMessagesByUserId(qint64 userId)
{
    deleteEach(m_storageCache->textMessageDao()->selectTextMessageIdsByUserId(userId));
}

void TextMessageEngineImpl::deleteTextMessagesByRoomId(qint64 roomId)
{
    deleteEach(m_storageCache->textMessageDao()->textMessageIdToLastModifiedMap(roomId).entityIds());
}

// The range limits where deletion starts, not how far it reaches: a reply with an id outside the
// range still goes when the message above it lies inside.
void TextMessageEngineImpl::deleteTextMessagesByRoomIdAndIdRange(qint64 roomId, const EntityIdRange &range)
{
    deleteEach(m_storageCache->textMessageDao()->textMessageIdToLastModifiedMap(roomId, range).entityIds());
}

TextMessage TextMessageEngineImpl::findTextMessageByTextMessageId(qint64 textMessageId)
{
    return m_storageCache->textMessageDao()->findTextMessageByTextMessageId(textMessageId);
}

// Previous means the next lower id in the same room, not an earlier time. In a room with ids 3, 7
// and 12, the search for 12 stops at 12 and the entry before it is 7, while for 3 there is nothing
// before it and the result is null.
TextMessage TextMessageEngineImpl::findPreviousTextMessageInRoom(qint64 textMessageId)
{
    TextMessageDao *dao = m_storageCache->textMessageDao();
    const TextMessage textMessage = dao->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull())
        return TextMessage();
    const EntityIdToLastModifiedMap map = textMessageIdToLastModifiedMap(textMessage.roomId());
    // A binary search, which relies on the map's entries being in ascending id order.
    const auto at = std::lower_bound(map.begin(), map.end(), textMessageId,
                                     [](const EntityIdToLastModifiedMap::Entry &entry, qint64 id) {
                                         return entry.entityId < id;
                                     });
    // Also covers an empty map, where begin equals end. Stepping back from begin would be
    // undefined.
    if (at == map.begin())
        return TextMessage();
    return dao->findTextMessageByTextMessageId(std::prev(at)->entityId);
}

TextMessage TextMessageEngineImpl::selectLatestTextMessageInRoom(qint64 roomId)
{
    // Asks for a single message with an id above 0, so the set holds one message or none.
    const TextMessageSet latest = m_storageCache->textMessageDao()->selectLatestTextMessagesInRoom(roomId, 0, 1);
    return latest.isEmpty() ? TextMessage() : latest.at(0);
}

TextMessage TextMessageEngineImpl::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return m_storageCache->textMessageDao()->lastTextMessageByUserIdAndRoomId(userId, roomId);
}

TextMessage TextMessageEngineImpl::lastTopLevelTextMessageInRoom(qint64 roomId)
{
    return m_storageCache->textMessageDao()->lastTopLevelTextMessageInRoom(roomId);
}

// Tries the user's ids in the room from the highest down and stops at the first message outside a
// discussion. With ids 4, 9 and 15, where 15 is a reply, it skips 15 and returns 9.
TextMessage TextMessageEngineImpl::lastTopLevelTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    const FlatSet<qint64> ids = m_storageCache->textMessageDao()->selectTextMessageIdsByUserIdAndRoomId(userId, roomId);
    // qsizetype is signed, so for an empty set i starts at -1 and the loop does not run.
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        const TextMessage textMessage = findTextMessageByTextMessageId(ids.at(i));
        if (!textMessage.isNull() && !textMessage.isInDiscussion())
            return textMessage;
    }
    return TextMessage();
}

// The user's latest message among the replies and the top-level message itself. For an id that is
// unknown or belongs to a reply, discussionTextMessageIds logs an error and gives no ids, which
// leaves only the message itself to look at.
TextMessage TextMessageEngineImpl::lastTextMessageByUserIdInDiscussion(qint64 userId, qint64 textMessageId)
{
    QList<qint64> ids = discussionTextMessageIds(textMessageId).values();
    // The top-level message is placed in front, so it is examined last, after all replies. The
    // test keeps it from being added twice when the set already begins with it.
    if (ids.isEmpty() || ids.first() != textMessageId)
        ids.prepend(textMessageId);
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        const TextMessage textMessage = findTextMessageByTextMessageId(ids.at(i));
        if (!textMessage.isNull() && textMessage.userId() == userId)
            return textMessage;
    }
    return TextMessage();
}

// Messages in rooms to which the user is not related are dropped without a word, so the result may
// be smaller than the set of ids asked for.
TextMessageSet TextMessageEngineImpl::selectTextMessagesByTextMessageIdsForUser(const FlatSet<qint64> &textMessageIds,
                                                                                qint64 userId)
{
    const TextMessageSet textMessages =
        m_storageCache->textMessageDao()->selectTextMessagesByTextMessageIds(textMessageIds);
    const FlatSet<qint64> roomIds = m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId);
    QList<TextMessage> kept;
    kept.reserve(textMessages.size());
    for (const TextMessage &textMessage : textMessages) {
        if (roomIds.contains(textMessage.roomId()))
            kept.append(textMessage);
    }
    return TextMessageSet(kept);
}

TextMessageSet TextMessageEngineImpl::selectTextMessagesByRoomIdsAndTextMessageType(
    const FlatSet<qint64> &roomIds, const TextMessageType &textMessageType)
{
    return m_storageCache->textMessageDao()->selectTextMessagesByRoomIdsAndTextMessageType(roomIds, textMessageType);
}

IssueChart TextMessageEngineImpl::issueChart(const IssueFilter &issueFilter)
{
    return m_storageCache->textMessageDao()->issueChart(issueFilter);
}

QList<qint64> TextMessageEngineImpl::meetingTextMessageIdsByUserId(qint64 userId)
{
    // The user's rooms are those of the user's relations: the foreign keys keep every related room stored.
    const FlatSet<qint64> roomIds = m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId);
    // A user without rooms has no meetings, so the query can be spared.
    if (roomIds.isEmpty())
        return {};
    const TextMessageSet meetings = m_storageCache->textMessageDao()->selectTextMessagesByRoomIdsAndTextMessageType(
        roomIds, TextMessageType::Meeting);
    // Equal starts are ordered by id, so that a client's list does not change order between two reads.
    QList<std::pair<qint64, qint64>> startAndId;
    startAndId.reserve(meetings.size());
    for (const TextMessage &meeting : meetings)
        startAndId.append({meeting.properties().m_dateTimeDuration.dateTimeUtcMillis(), meeting.textMessageId()});
    // Pairs compare by start first and by id second. Starts and ids (1000, 8), (1000, 5) and (900,
    // 9) come out as ids 9, 5, 8.
    std::sort(startAndId.begin(), startAndId.end());
    QList<qint64> ids;
    ids.reserve(startAndId.size());
    for (const auto &entry : std::as_const(startAndId))
        ids.append(entry.second);
    return ids;
}

EntityIdToLastModifiedMap TextMessageEngineImpl::textMessageIdToLastModifiedMap(qint64 roomId,
                                                                                const EntityIdRange &range)
{
    return m_storageCache->textMessageDao()->textMessageIdToLastModifiedMap(roomId, range);
}

EntityIdToLastModifiedMap TextMessageEngineImpl::textMessageIdToLastModifiedMap(qint64 roomId)
{
    return m_storageCache->textMessageDao()->textMessageIdToLastModifiedMap(roomId);
}

DiscussionChart TextMessageEngineImpl::discussionChartByRoomId(qint64 roomId)
{
    return m_storageCache->textMessageDao()->discussionChartByRoomId(roomId);
}

// Gives the ids filed directly under a top-level message. An empty result can mean that there are
// no replies, but also that the id is unknown or belongs to a reply; only the log tells these
// cases apart.
FlatSet<qint64> TextMessageEngineImpl::discussionTextMessageIds(qint64 textMessageId)
{
    const TextMessage textMessage = findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        QMessageLogger().critical() << textMessageNotFoundErrorText(textMessageId);
        return {};
    }
    if (textMessage.isInDiscussion()) {
        QMessageLogger().critical() << topLevelTextMessageExpectedErrorText(textMessageId);
        return {};
    }
    return discussionChartByRoomId(textMessage.roomId()).childTextMessageIds(textMessageId);
}

// Each author appears once, however many replies they wrote. The author of the top-level message
// is included only if they also replied.
FlatSet<qint64> TextMessageEngineImpl::selectUserIdsWhoCreatedTextMessagesInDiscussion(qint64 textMessageId)
{
    const FlatSet<qint64> ids = discussionTextMessageIds(textMessageId);
    QList<qint64> userIds;
    userIds.reserve(ids.size());
    for (qint64 id : ids) {
        const TextMessage textMessage = findTextMessageByTextMessageId(id);
        // A reply that cannot be found is logged and left out, and the other authors are still
        // returned.
        if (textMessage.isNull()) {
            QMessageLogger().critical() << textMessageNotFoundErrorText(id);
            continue;
        }
        userIds.append(textMessage.userId());
    }
    return FlatSet<qint64>(userIds);
}

QByteArray TextMessageEngineImpl::textMessagePageListHash(qint64 roomId, int textMessagesPerPage)
{
    return m_storageCache->textMessageDao()->textMessagePageListHash(roomId, textMessagesPerPage);
}

TextMessageSet TextMessageEngineImpl::selectLatestTextMessagesInRoom(qint64 roomId, qint64 greaterThanTextMessageId,
                                                                     int maxTextMessagesLimit)
{
    return m_storageCache->textMessageDao()->selectLatestTextMessagesInRoom(roomId, greaterThanTextMessageId,
                                                                            maxTextMessagesLimit);
}

TextMessageSet TextMessageEngineImpl::selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                       qint64 boundaryTextMessageId,
                                                                       int maxTextMessagesLimit)
{
    return m_storageCache->textMessageDao()->selectPreviousTextMessagesInRoom(
        roomId, parentTextMessageId, boundaryTextMessageId, maxTextMessagesLimit);
}

TextMessageSet TextMessageEngineImpl::selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                   qint64 boundaryTextMessageId,
                                                                   int maxTextMessagesLimit)
{
    return m_storageCache->textMessageDao()->selectNextTextMessagesInRoom(roomId, parentTextMessageId,
                                                                          boundaryTextMessageId, maxTextMessagesLimit);
}

// The map goes from message id to the time at which the reader read it. Entries for unknown
// messages or rooms foreign to the reader are logged and skipped while the rest are stored. One
// event at the end carries the new and old versions of all changed messages.
void TextMessageEngineImpl::setTextMessageReadTimestamp(qint64 readerUserId, const QMap<qint64, qint64> &readTimestamps)
{
    runAllOrNothing(m_storageCache, [&] {
        TextMessageDao *dao = m_storageCache->textMessageDao();
        // Read once ahead of the loop, so checking a message's room takes no further query.
        const FlatSet<qint64> roomIds = m_engine->userToRoomRelationEngine()->roomIdsByUserId(readerUserId);
        QMap<qint64, TextMessage> stored;
        QMap<qint64, TextMessage> previous;
        for (auto it = readTimestamps.cbegin(); it != readTimestamps.cend(); ++it) {
            const TextMessage textMessage = dao->findTextMessageByTextMessageId(it.key());
            if (textMessage.isNull()) {
                QMessageLogger().critical() << textMessageNotFoundErrorText(it.key());
                continue;
            }
            if (!roomIds.contains(textMessage.roomId())) {
                QMessageLogger().critical() << kNotRelatedToRoomText;
                continue;
            }
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            // A read time never lies in the future, nor before the epoch.
            const qint64 readTime = std::max<qint64>(std::min(it.value(), now), 0);
            // The change is made on a copy, because the event needs the untouched message as the
            // old version.
            TextMessage changed = textMessage;
            TextMessageProperties properties = changed.properties();
            // Replaces an earlier mark of the same reader, even with an older time. The marks of
            // other readers stay.
            properties.m_textMessageReadTimestamps.insert(readerUserId, readTime);
            changed.setProperties(properties);
            // A read mark counts as a change to the message, so its last modified time moves
            // along.
            changed.setLastModifiedUtcMillis(now);
            dao->updateTextMessage(changed);
            stored.insert(it.key(), changed);
            previous.insert(it.key(), textMessage);
        }
        if (!stored.isEmpty())
            emit engineEvent(TextMessagesUpdatedEngineEvent(toSet(stored), toSet(previous)));
    });
}

UnreadTextMessagesSummary TextMessageEngineImpl::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    return m_storageCache->textMessageDao()->unreadTextMessagesSummaryByUserId(userId);
}

// Marks many messages with one call to the data-access object and one shared time, where
// setTextMessageReadTimestamp takes a time for each. The marks are also kept as local data items,
// and the closing event names only the user, not the messages.
void TextMessageEngineImpl::setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds,
                                                                         qint64 userId)
{
    runAllOrNothing(m_storageCache, [&] {
        TextMessageDao *dao = m_storageCache->textMessageDao();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Only a member of a message's room may mark it; ids of no stored message mark nothing.
        const TextMessageSet textMessages = dao->selectTextMessagesByTextMessageIds(textMessageIds);
        const FlatSet<qint64> roomIds = m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId);
        QList<qint64> kept;
        kept.reserve(textMessages.size());
        for (const TextMessage &textMessage : textMessages) {
            if (roomIds.contains(textMessage.roomId()))
                kept.append(textMessage.textMessageId());
        }
        // Compares with the messages found, not the ids asked for. Given five ids of which four
        // are stored and three lie in the user's rooms, three are marked and the text is logged
        // once.
        if (kept.size() != textMessages.size())
            QMessageLogger().critical() << kNotRelatedToRoomText;
        dao->setTextMessageReadTimestampsByTextMessageIds(FlatSet<qint64>(kept), userId, now);
        // Gets the same time as the messages, so both records agree. An empty list creates no
        // item, yet the event below is still emitted.
        m_engine->localDataItemEngine()->createLocalDataItem(kept, now);
        emit engineEvent(TextMessagesMarkedAsReadEngineEvent(userId));
    });
}

// Marks what the user has not yet read in one room. The relation is checked first, so for a
// foreign room nothing is written and no event follows.
void TextMessageEngineImpl::setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId)
{
    runAllOrNothing(m_storageCache, [&] {
        if (!m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId).contains(roomId)) {
            QMessageLogger().critical() << kNotRelatedToRoomText;
            return;
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The ids that come back are the ones handed on to the local data items, so the caller
        // need not know which messages were unread.
        const FlatSet<qint64> marked =
            m_storageCache->textMessageDao()->setReadTimestampsForUnreadTextMessagesInRoom(roomId, userId, now);
        m_engine->localDataItemEngine()->createLocalDataItem(marked.values(), now);
        emit engineEvent(TextMessagesMarkedAsReadEngineEvent(userId));
    });
}

FlatSet<qint64> TextMessageEngineImpl::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    return m_storageCache->textMessageDao()->selectUserIdsWhoCreatedTextMessagesInRoom(roomId);
}

qint64 TextMessageEngineImpl::textMessageCount()
{
    return m_storageCache->textMessageDao()->textMessageCount();
}

} // namespace engine_impl
