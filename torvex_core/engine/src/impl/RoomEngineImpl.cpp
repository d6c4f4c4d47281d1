/*
 * Creates, changes, clears and deletes rooms, and answers questions about which rooms exist and
 * who belongs to them. Each writing method runs inside runAllOrNothing, makes its checks before
 * its first write and emits its event after its last one. A refused request is only logged, so a
 * caller learns the outcome from the event or by looking the room up. Lookups by user start from
 * the user's relations and go from there to the rooms.
 */
#include "impl/RoomEngineImpl.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "dao/AttachmentDao.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "discussion_charts/DiscussionChart.h"
#include "events/ChatHistoryClearedEngineEvent.h"
#include "events/RoomCreatedEngineEvent.h"
#include "events/RoomDeletedEngineEvent.h"
#include "events/RoomUpdatedEngineEvent.h"
#include "impl/AllOrNothing.h"
#include "storage_cache/StorageCache.h"
#include "users/User.h"

#include <QDateTime>
#include <QDebug>

namespace engine_impl {

RoomEngineImpl::RoomEngineImpl(StorageCache *storageCache, Engine *engine)
    : RoomEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
{
}

qint64 RoomEngineImpl::nextRoomId()
{
    return m_storageCache->roomDao()->nextRoomId();
}

// Stores a room together with its first relations. A null room, an empty relation set, a room id
// already in use, an unknown user or a relation that names another room makes it refuse the whole
// request. The relations are not announced one by one: the single RoomCreatedEngineEvent stands
// for them too.
void RoomEngineImpl::createRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations)
{
    if (room.isNull()) {
        QMessageLogger().critical() << "Wrong room argument:" << room.toString();
        return;
    }
    // selectRoomsByUserId finds rooms through relations, so a room without any would turn up for
    // no user.
    if (userToRoomRelations.isEmpty()) {
        QMessageLogger().critical() << "Wrong userToRoomRelations argument: is empty";
        return;
    }
    runAllOrNothing(m_storageCache, [&] {
        RoomDao *roomDao = m_storageCache->roomDao();
        // The returns from here on leave the lambda, not createRoom itself.
        if (!roomDao->findRoomByRoomId(room.roomId()).isNull()) {
            QMessageLogger().critical() << "Room already exists with roomId=" << room.roomId();
            return;
        }
        UserDao *userDao = m_storageCache->userDao();
        // The whole set is checked in a loop of its own before anything is inserted. Checked while
        // inserting, a bad second relation would come to light with the room and the first
        // relation already written.
        for (const UserToRoomRelation &relation : userToRoomRelations) {
            if (userDao->findUserByUserId(relation.userId()).isNull()) {
                QMessageLogger().critical() << "Wrong UserToRoomRelation: user not found by userId:"
                                            << relation.userId();
                return;
            }
            if (relation.roomId() != room.roomId()) {
                QMessageLogger().critical()
                    << "Wrong UserToRoomRelation: userToRoomRelation.roomId() != room.roomId()";
                return;
            }
        }
        // The room goes in first, because the relations refer to it by id.
        roomDao->insertRoom(room);
        UserToRoomRelationDao *relationDao = m_storageCache->userToRoomRelationDao();
        for (const UserToRoomRelation &relation : userToRoomRelations)
            relationDao->insertUserToRoomRelation(relation);
        // Emitted last, so a listener that looks the room up finds its relations as well.
        emit engineEvent(RoomCreatedEngineEvent(room.roomId()));
    });
}

// Only otherUserId is looked up here; userId is checked by createRoom when it walks the relations.
// Equal ids ask for a room of one's own, and findPrivateRoom then looks for one with a single
// relation.
void RoomEngineImpl::createPrivateRoom(qint64 userId, qint64 otherUserId)
{
    runAllOrNothing(m_storageCache, [&] {
        if (m_storageCache->userDao()->findUserByUserId(otherUserId).isNull()) {
            QMessageLogger().critical() << QStringLiteral("User not found by user-id=%1").arg(otherUserId);
            return;
        }
        RoomEngine *rooms = m_engine->roomEngine();
        if (!rooms->findPrivateRoom(userId, otherUserId).isNull()) {
            QMessageLogger().critical() << "Private room already exists";
            return;
        }
        // Drawn before the room is built, since the room and both relations must carry the same
        // id.
        const qint64 roomId = rooms->nextRoomId();
        // One clock reading serves both time arguments of the room, so they start out equal.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const Room room(roomId, RoomType::Private, QString(), RoomProperties(), now, now);
        UserToRoomRelationSet relations;
        relations.insert(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        relations.insert(UserToRoomRelation(otherUserId, roomId, UserToRoomRelationProperties()));
        // createRoom checks both users and emits the creation event, so no event is emitted here.
        rooms->createRoom(room, relations);
    });
}

// An unknown room is refused, not created. The given room is not compared with the stored one, so
// writing identical data is announced as well. The event carries the id alone, and listeners have
// to read the room for its new state.
void RoomEngineImpl::updateRoom(const Room &room)
{
    runAllOrNothing(m_storageCache, [&] {
        RoomDao *dao = m_storageCache->roomDao();
        if (dao->findRoomByRoomId(room.roomId()).isNull()) {
            QMessageLogger().critical() << roomNotFoundErrorText(room.roomId());
            return;
        }
        dao->updateRoom(room);
        emit engineEvent(RoomUpdatedEngineEvent(room.roomId()));
    });
}

// Collects what the event will need, then deletes from the outside in: attachment tasks,
// attachments, text messages, relations and finally the room. Attachments and text messages are
// removed through their data-access objects, so this engine announces them only as part of
// RoomDeletedEngineEvent.
void RoomEngineImpl::deleteRoom(qint64 roomId)
{
    runAllOrNothing(m_storageCache, [&] {
        RoomDao *roomDao = m_storageCache->roomDao();
        const Room room = roomDao->findRoomByRoomId(roomId);
        if (room.isNull()) {
            QMessageLogger().critical() << roomNotFoundErrorText(roomId);
            return;
        }
        QMessageLogger().debug() << "Start deleting the room:" << room.toString();
        // Has to be read before the relations are deleted below; afterwards there would be nobody
        // left to notify.
        const QList<qint64> notified = usersToNotify(roomId);
        AttachmentDao *attachmentDao = m_storageCache->attachmentDao();
        // Taken while the attachments are still stored. The same ids serve to delete the tasks and
        // to fill the event.
        const FlatSet<qint64> deletedAttachmentIds = attachmentDao->attachmentIdToLastModifiedMap(roomId).entityIds();
        deleteAttachmentTasks(deletedAttachmentIds);
        attachmentDao->deleteAttachmentsByRoomId(roomId);
        m_storageCache->textMessageDao()->deleteTextMessagesByRoomId(roomId);
        m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationsByRoomId(roomId);
        roomDao->deleteRoomByRoomId(roomId);
        // Reads the room back, so that the deletion is announced only when the room can no longer
        // be found.
        if (!roomDao->findRoomByRoomId(roomId).isNull()) {
            QMessageLogger().critical() << "Cannot delete room:" << room.toString();
            return;
        }
        QMessageLogger().debug() << "Room deleted successfully:" << room.toString();
        emit engineEvent(RoomDeletedEngineEvent(roomId, deletedAttachmentIds, notified));
    });
}

// The time range selects top-level messages only, and their replies go with them whatever their
// own time. With a range from 10:00 to 11:00, a message of 10:30 goes together with its reply of
// 12:00, while a reply of 10:30 to a message of 9:00 stays.
void RoomEngineImpl::clearChatHistory(qint64 roomId, const TimeRange &topLevelTextMessageCreatedTimeRange)
{
    runAllOrNothing(m_storageCache, [&] {
        const Room room = m_storageCache->roomDao()->findRoomByRoomId(roomId);
        if (room.isNull()) {
            QMessageLogger().critical() << roomNotFoundErrorText(roomId);
            return;
        }
        QMessageLogger().debug() << "Start clearing chat history in:" << room.toString();
        TextMessageDao *textMessageDao = m_storageCache->textMessageDao();
        // The time range is turned into a range of ids here, so the loop below can choose from the
        // chart's ids without loading a message.
        const EntityIdRange idRange =
            textMessageDao->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(roomId,
                                                                                  topLevelTextMessageCreatedTimeRange);
        const DiscussionChart chart = m_engine->textMessageEngine()->discussionChartByRoomId(roomId);

        // Each discussion before its top-level message, so no row is ever left pointing at a deleted parent.
        QList<qint64> textMessageIds;
        for (qint64 topLevelId : chart.topLevelTextMessageIds()) {
            if (!idRange.contains(topLevelId))
                continue;
            textMessageIds.append(chart.childTextMessageIds(topLevelId).values());
            textMessageIds.append(topLevelId);
        }
        // With nothing in the range there is no event either.
        if (textMessageIds.isEmpty())
            return;

        AttachmentDao *attachmentDao = m_storageCache->attachmentDao();
        QList<qint64> attachmentIds;
        // All attachment ids are gathered before the first deletion, because the tasks go first
        // and the event needs the full set.
        for (qint64 textMessageId : std::as_const(textMessageIds)) {
            for (const Attachment &attachment : attachmentDao->selectAttachmentsByTextMessageId(textMessageId))
                attachmentIds.append(attachment.attachmentId());
        }
        // Sorted and each id once.
        const FlatSet<qint64> deletedAttachmentIds(attachmentIds);
        deleteAttachmentTasks(deletedAttachmentIds);
        // For each message the attachments go before the message they belong to. The order of the
        // list keeps replies ahead of their top-level message.
        for (qint64 textMessageId : std::as_const(textMessageIds)) {
            attachmentDao->deleteAttachmentsByTextMessageId(textMessageId);
            textMessageDao->deleteTextMessageByTextMessageId(textMessageId);
        }
        // Clearing leaves the relations alone, so the users can be read this late, unlike in
        // deleteRoom.
        emit engineEvent(ChatHistoryClearedEngineEvent(roomId, deletedAttachmentIds, usersToNotify(roomId)));
    });
}

void RoomEngineImpl::deleteAttachmentTasks(const FlatSet<qint64> &attachmentIds)
{
    m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(attachmentIds.values());
    m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTasksByAttachmentIds(attachmentIds.values());
}

QList<qint64> RoomEngineImpl::usersToNotify(qint64 roomId)
{
    return m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds().values();
}

Room RoomEngineImpl::findRoomByRoomId(qint64 roomId)
{
    return m_storageCache->roomDao()->findRoomByRoomId(roomId);
}

// Returns the first private room to which both users are related, or a null room. If one user is
// in rooms 1, 4 and 9, the other in 4 and 9, and only 9 is private, then 1 is skipped as not
// shared, 4 for its type, and 9 is returned.
Room RoomEngineImpl::findPrivateRoom(qint64 userId, qint64 otherUserId)
{
    // Without this branch equal ids would share every room with themselves, and a private room
    // held with somebody else would match.
    if (userId == otherUserId)
        return findPrivateRoomOfOne(userId);
    UserToRoomRelationDao *relationDao = m_storageCache->userToRoomRelationDao();
    const FlatSet<qint64> otherRoomIds = relationDao->selectUserToRoomRelationsByUserId(otherUserId).roomIds();
    RoomDao *roomDao = m_storageCache->roomDao();
    for (const UserToRoomRelation &relation : relationDao->selectUserToRoomRelationsByUserId(userId)) {
        if (!otherRoomIds.contains(relation.roomId()))
            continue;
        const Room room = roomDao->findRoomByRoomId(relation.roomId());
        // A relation without its room ends the whole search with a null room; the remaining
        // relations are not tried.
        if (room.isNull()) {
            QMessageLogger().critical() << "Foreign key violation. Must never happen.";
            return Room();
        }
        if (room.roomType() == RoomType::Private)
            return room;
    }
    return Room();
}

Room RoomEngineImpl::findPrivateRoomOfOne(qint64 userId)
{
    UserToRoomRelationDao *relationDao = m_storageCache->userToRoomRelationDao();
    RoomDao *roomDao = m_storageCache->roomDao();
    for (const UserToRoomRelation &relation : relationDao->selectUserToRoomRelationsByUserId(userId)) {
        const Room room = roomDao->findRoomByRoomId(relation.roomId());
        if (room.isNull()) {
            QMessageLogger().critical() << "Foreign key violation. Must never happen.";
            return Room();
        }
        // The type is tested first, so members are counted only for private rooms. A count of one
        // is enough, because the relation being walked already belongs to the user.
        if (room.roomType() == RoomType::Private
            && relationDao->selectUserToRoomRelationsByRoomId(room.roomId()).size() == 1)
            return room;
    }
    return Room();
}

// Filters the full set of rooms, so ids that match no room are simply absent from the result.
// Order and repetition in the list do not matter, since it becomes a FlatSet first.
RoomSet RoomEngineImpl::selectRoomsByRoomIds(const QList<qint64> &roomIds)
{
    return selectAllRooms().filterByRoomIds(FlatSet<qint64>(roomIds));
}

RoomSet RoomEngineImpl::selectRoomsByUserId(qint64 userId)
{
    const FlatSet<qint64> roomIds =
        m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId).roomIds();
    return selectAllRooms().filterByRoomIds(roomIds);
}

// Narrows the result of selectRoomsByUserId by type; roomIdsByUserIdAndRoomType in turn takes its
// ids from here.
RoomSet RoomEngineImpl::selectRoomsByUserIdAndRoomType(qint64 userId, const RoomType &roomType)
{
    RoomSet rooms;
    for (const Room &room : selectRoomsByUserId(userId)) {
        if (room.roomType() == roomType)
            rooms.insert(room);
    }
    return rooms;
}

FlatSet<qint64> RoomEngineImpl::roomIdsByUserIdAndRoomType(qint64 userId, const RoomType &roomType)
{
    return selectRoomsByUserIdAndRoomType(userId, roomType).roomIds();
}

RoomSet RoomEngineImpl::selectAllRooms()
{
    return m_storageCache->roomDao()->selectAllRooms();
}

// Walks the user's rooms until the id turns up. An unknown user or room ends in false, the same
// answer as for a missing relation.
bool RoomEngineImpl::isUserRelatedToRoom(qint64 userId, qint64 roomId)
{
    for (const Room &room : m_engine->roomEngine()->selectRoomsByUserId(userId)) {
        if (room.roomId() == roomId)
            return true;
    }
    return false;
}

} // namespace engine_impl
