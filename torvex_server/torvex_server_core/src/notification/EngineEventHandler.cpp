/*
 * Receives engine events synchronously and chooses a delivery by their type. Message, attachment
 * and picture events go straight to the connections of a room or of the user's partners, while
 * changes to users, rooms, relations and cleared histories put user ids into the data sync sender,
 * which waits for quiet. Server properties go to a handler of their own. Push triggers and the
 * sync after a rollback pass through afterCommit, which holds them back while the turn's writes
 * are uncommitted. A handler may change the engine itself, and the resulting events arrive nested,
 * before the outer call returns.
 */
#include "notification/EngineEventHandler.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpSendHold.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"
#include "events/AttachmentCreatedEngineEvent.h"
#include "events/AttachmentDeletedEngineEvent.h"
#include "events/AttachmentUpdatedEngineEvent.h"
#include "events/ChatHistoryClearedEngineEvent.h"
#include "events/RoomCreatedEngineEvent.h"
#include "events/RoomDeletedEngineEvent.h"
#include "events/RoomUpdatedEngineEvent.h"
#include "events/ServerPropertyChangedEngineEvent.h"
#include "events/TextMessageDeletedEngineEvent.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "events/TextMessagesUpdatedEngineEvent.h"
#include "events/UserCreatedEngineEvent.h"
#include "events/UserDeletedEngineEvent.h"
#include "events/UserPictureChangedEngineEvent.h"
#include "events/UserPictureDeletedEngineEvent.h"
#include "events/UserToRoomRelationCreatedEngineEvent.h"
#include "events/UserToRoomRelationDeletedEngineEvent.h"
#include "events/UserToRoomRelationUpdatedEngineEvent.h"
#include "events/UserUpdatedEngineEvent.h"
#include "green_timer/GreenTimer.h"
#include "messages/connection/DataSyncRequiredEvent.h"
#include "messages/entity_events/AttachmentCreatedEvent.h"
#include "messages/entity_events/AttachmentDeletedEvent.h"
#include "messages/entity_events/AttachmentUpdatedEvent.h"
#include "messages/entity_events/TextMessageCreatedEvent.h"
#include "messages/entity_events/TextMessageUpdatedEvent.h"
#include "messages/entity_events/UserPictureChangedEvent.h"
#include "messages/status_events/TextMessageDeletedEvent.h"
#include "notification/DataSyncRequiredEventSender.h"
#include "notification/ServerPropertyChangedEngineEventHandler.h"
#include "push_texts/TextMessagePushTrigger.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

using namespace client_server_protocol;

namespace {

// The mutual-room lookup yields a flat set and the sync sender takes a list, so the ids are copied
// in the set's order.
QList<qint64> listOf(const FlatSet<qint64> &ids)
{
    return QList<qint64>(ids.begin(), ids.end());
}

} // namespace

EngineEventHandler::EngineEventHandler(UserSessionPool *userSessionPool,
                                       const TextMessagePushTrigger *textMessagePushTrigger, QObject *parent)
    : QObject(parent)
    , m_userSessionPool(userSessionPool)
    , m_textMessagePushTrigger(textMessagePushTrigger)
    , m_dataSyncRequiredEventSender(new DataSyncRequiredEventSender(userSessionPool, this))
    , m_serverPropertyChangedEngineEventHandler(new ServerPropertyChangedEngineEventHandler(userSessionPool, this))
{
    // With a direct connection the handler reads rooms, messages and pictures as they are at the
    // moment of the change. A queued call would read them later, when they may have changed again.
    connect(userSessionPool->engine(), &Engine::engineEvent, this, &EngineEventHandler::onEngineEvent,
            Qt::DirectConnection);
    connect(userSessionPool->engine(), &Engine::transactionRolledBack, this,
            &EngineEventHandler::onTransactionRolledBack, Qt::DirectConnection);
}

// Three rollbacks in one held turn send one event: the first queues the delivery, and the other
// two find the flag set and return.
void EngineEventHandler::onTransactionRolledBack()
{
    if (m_isRollbackDataSyncWaiting)
        return;
    // Must be set before afterCommit. Without a hold the delivery runs inside that call and clears
    // the flag; setting it afterwards would leave it true and silence later rollbacks.
    m_isRollbackDataSyncWaiting = true;
    // Behind every frame the turn held, so that the event comes after any event of the undone writes.
    afterCommit([this] {
        m_isRollbackDataSyncWaiting = false;
        // Goes out directly and not through the debounced sender, since it is meant for all
        // sessions and needs no user ids.
        TorvexServerUtil(m_userSessionPool)
            .tcpConnectionsOfAllUserSessions()
            .sendToClients(DataSyncRequiredEvent(false));
    });
}

// The delivery may have run before this returns or may run much later, so a closure must own
// copies of the data it needs and must not rely on references to the event.
void EngineEventHandler::afterCommit(std::function<void()> delivery)
{
    if (TcpSendHold *const hold = m_userSessionPool->tcpConnectionPool()->sendHold())
        hold->deliver(std::move(delivery));
    else
        delivery();
}

void EngineEventHandler::onEngineEvent(const EngineEvent &event)
{
    Engine *const engine = m_userSessionPool->engine();
    const TorvexServerUtil util(m_userSessionPool);
    // The type value is all that vouches for the static casts below. A new case must cast to the
    // class that belongs to its value, as nothing checks this at run time.
    switch (event.type().value()) {
    case EngineEventType::UserCreatedEngineEvent:
        handle(static_cast<const UserCreatedEngineEvent &>(event));
        break;
    case EngineEventType::UserUpdatedEngineEvent:
        handle(static_cast<const UserUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::UserDeletedEngineEvent:
        // A deletion event brings its recipients along, here and for rooms and relations below: a
        // lookup made now could miss users whose tie was removed with the deleted record.
        dataSync(static_cast<const UserDeletedEngineEvent &>(event).usersToNotify());
        break;
    case EngineEventType::UserPictureChangedEngineEvent:
        handleUserPictureChange(static_cast<const UserPictureChangedEngineEvent &>(event).userId());
        break;
    case EngineEventType::UserPictureDeletedEngineEvent:
        handleUserPictureChange(static_cast<const UserPictureDeletedEngineEvent &>(event).userId());
        break;
    case EngineEventType::RoomCreatedEngineEvent:
        dataSync(engine->userEngine()->userIdsByRoomId(static_cast<const RoomCreatedEngineEvent &>(event).roomId()));
        break;
    case EngineEventType::RoomUpdatedEngineEvent:
        dataSync(engine->userEngine()->userIdsByRoomId(static_cast<const RoomUpdatedEngineEvent &>(event).roomId()));
        break;
    case EngineEventType::RoomDeletedEngineEvent:
        dataSync(static_cast<const RoomDeletedEngineEvent &>(event).usersToNotify());
        break;
    case EngineEventType::ChatHistoryClearedEngineEvent:
        dataSync(static_cast<const ChatHistoryClearedEngineEvent &>(event).usersToNotify());
        break;
    case EngineEventType::UserToRoomRelationCreatedEngineEvent:
        // The relation exists by now, so the lookup also finds the partners that the user gained
        // through it.
        dataSync(listOf(engine->userToRoomRelationEngine()->userIdsByMutualRooms(
            static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).userId())));
        break;
    case EngineEventType::UserToRoomRelationUpdatedEngineEvent:
        dataSync(listOf(engine->userToRoomRelationEngine()->userIdsByMutualRooms(
            static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).userId())));
        break;
    case EngineEventType::UserToRoomRelationDeletedEngineEvent:
        dataSync(static_cast<const UserToRoomRelationDeletedEngineEvent &>(event).usersToNotify());
        break;
    case EngineEventType::TextMessagesCreatedEngineEvent:
        for (const TextMessage &textMessage : static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages())
            handleCreatedTextMessage(textMessage);
        break;
    case EngineEventType::TextMessagesUpdatedEngineEvent:
        // Recipients are looked up for each message, since nothing here requires the messages of
        // one event to share a room.
        for (const TextMessage &textMessage :
             static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages())
            util.tcpConnectionsByRoomId(textMessage.roomId()).sendToEach(TextMessageUpdatedEvent(textMessage));
        break;
    // The braces limit the reference to this case; without them the later labels would jump past
    // its initialisation, which C++ forbids.
    case EngineEventType::TextMessageDeletedEngineEvent: {
        const TextMessage &deleted = static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage();
        util.tcpConnectionsByRoomId(deleted.roomId()).sendToClients(TextMessageDeletedEvent(deleted.textMessageId()));
        break;
    }
    case EngineEventType::AttachmentCreatedEngineEvent: {
        const Attachment &attachment = static_cast<const AttachmentCreatedEngineEvent &>(event).attachment();
        util.tcpConnectionsByRoomId(attachment.roomId()).sendToEach(AttachmentCreatedEvent(attachment));
        break;
    }
    case EngineEventType::AttachmentUpdatedEngineEvent:
        handle(static_cast<const AttachmentUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::AttachmentDeletedEngineEvent:
        handle(static_cast<const AttachmentDeletedEngineEvent &>(event));
        break;
    case EngineEventType::ServerPropertyChangedEngineEvent:
        m_serverPropertyChangedEngineEventHandler->handle(static_cast<const ServerPropertyChangedEngineEvent &>(event));
        break;
    default:
        // Task, local data and read-mark events concern no client here; a created picture is announced as a
        // changed one.
        break;
    }
}

void EngineEventHandler::handle(const UserCreatedEngineEvent &event)
{
    Engine *const engine = m_userSessionPool->engine();
    // Covers the administrators and the partners known so far. Each room joined below raises a
    // relation event that comes back through onEngineEvent and adds that room's members. With two
    // such rooms there are three sync requests in one synchronous run, which the quiet time merges
    // into one event per user.
    dataSync(engine->userEngine()->adminAndMutualRoomUserIds(event.userId()));
    // Each creation is announced and handled re-entrantly before the next one.
    for (const Room &room : engine->roomEngine()->selectAllRooms()) {
        if (room.properties().m_autoAddNewUsersToThisRoom)
            engine->userToRoomRelationEngine()->createUserToRoomRelation(
                UserToRoomRelation(event.userId(), room.roomId(), UserToRoomRelationProperties()));
    }
}

void EngineEventHandler::handle(const UserUpdatedEngineEvent &event)
{
    const User &user = event.user();
    const User &oldUser = event.oldUser();
    // Name and password hash are compared with the old record, but the status is judged by its new
    // value alone. Any update of a user who is not active therefore ends the sessions, while a
    // mere return to active ends none. Changes to other properties of an active user leave the
    // sessions alone.
    if (user.userName() != oldUser.userName() || user.passwordHash() != oldUser.passwordHash() ||
        user.status() != UserStatus(UserStatus::Active)) {
        for (UserSession *session : m_userSessionPool->userSessionsByUserId(user.userId())) {
            // A child of the session: a session that ends first takes its timer along.
            auto *const timer = new GreenTimer(session);
            timer->setSingleShot(true);
            // deleteLater lets the timer's signal return before the session and its child timer
            // are destroyed. Two updates within the delay make two timers; the earlier one ends
            // the session and the other goes with it.
            connect(timer, &GreenTimer::timeout, session, &QObject::deleteLater);
            // The 1000 ms exceed the 100 ms quiet time of the sync requested below, so that event
            // normally leaves while the sessions still exist, unless further changes keep rearming
            // the quiet time.
            timer->startWithInterval(SessionEndDelayInMillis);
        }
    }
    dataSync(m_userSessionPool->engine()->userEngine()->adminAndMutualRoomUserIds(user.userId()));
}

void EngineEventHandler::handle(const AttachmentUpdatedEngineEvent &event)
{
    const Attachment &attachment = event.attachment();
    // The message is only checked for existence; the room comes from the attachment itself.
    const TextMessage textMessage =
        m_userSessionPool->engine()->textMessageEngine()->findTextMessageByTextMessageId(attachment.textMessageId());
    if (textMessage.isNull()) {
        qCritical("TextMessage not found by textMessageId=%lld", qlonglong(attachment.textMessageId()));
        return;
    }
    TorvexServerUtil(m_userSessionPool)
        .tcpConnectionsByRoomId(attachment.roomId())
        .sendToEach(AttachmentUpdatedEvent(attachment));
}

void EngineEventHandler::handle(const AttachmentDeletedEngineEvent &event)
{
    // Here the room is found through the message, so the message must still be stored when the
    // event arrives. Otherwise the deletion is logged and no client is told.
    const TextMessage textMessage =
        m_userSessionPool->engine()->textMessageEngine()->findTextMessageByTextMessageId(event.textMessageId());
    if (textMessage.isNull()) {
        qCritical("TextMessage not found by textMessageId=%lld", qlonglong(event.textMessageId()));
        return;
    }
    TorvexServerUtil(m_userSessionPool)
        .tcpConnectionsByRoomId(textMessage.roomId())
        .sendToClients(AttachmentDeletedEvent(event.attachmentId()));
}

void EngineEventHandler::handleUserPictureChange(qint64 userId)
{
    // Change and deletion share this path because the stored state decides what is sent: a record
    // found goes out as it is, and a null one is replaced below.
    UserPicture picture = m_userSessionPool->engine()->userPictureEngine()->findUserPictureByUserId(userId);
    // A deleted picture goes out as an empty one, so that clients drop theirs.
    if (picture.isNull())
        picture = UserPicture(userId, QByteArray(), UserPictureProperties(), 0, 0);
    TorvexServerUtil(m_userSessionPool)
        .tcpConnectionsByMutualRoomsAndAdmins(userId)
        .sendToClients(UserPictureChangedEvent(picture));
}

void EngineEventHandler::handleCreatedTextMessage(const TextMessage &textMessage)
{
    TorvexServerUtil(m_userSessionPool)
        .tcpConnectionsByRoomId(textMessage.roomId())
        .sendToEach(TextMessageCreatedEvent(textMessage));
    triggerTextMessagePushNotifications(textMessage);
}

void EngineEventHandler::triggerTextMessagePushNotifications(const TextMessage &textMessage)
{
    if (!m_textMessagePushTrigger)
        return;
    // The message is captured by value, because the delivery can run after the event that lent the
    // reference is gone.
    afterCommit([this, textMessage] {
        // A message that a failed COMMIT undid is never pushed.
        TextMessageEngine *const textMessages = m_userSessionPool->engine()->textMessageEngine();
        // The same test drops a message that was created and deleted again before the delivery
        // ran.
        if (!textMessages->findTextMessageByTextMessageId(textMessage.textMessageId()).isNull())
            m_textMessagePushTrigger->pushCreatedTextMessage(textMessage);
    });
}

void EngineEventHandler::dataSync(const QList<qint64> &userIds)
{
    m_dataSyncRequiredEventSender->addUserIds(userIds);
}
