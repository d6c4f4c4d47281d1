#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

class AttachmentDeletedEngineEvent;
class AttachmentUpdatedEngineEvent;
class DataSyncRequiredEventSender;
class EngineEvent;
class ServerPropertyChangedEngineEventHandler;
class TextMessage;
class TextMessagePushTrigger;
class UserCreatedEngineEvent;
class UserSessionPool;
class UserUpdatedEngineEvent;

// Turns every engine change into what the connected clients must learn: protocol events to the connections
// concerned, a debounced data sync for the users whose view changed, and follow-up changes of its own (new
// users join the rooms marked for it; a user whose credentials or status changed loses its sessions). Runs
// inside the engine's emission on the main thread, re-entrantly for the changes it makes itself.
class EngineEventHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 SessionEndDelayInMillis = 1000;

    // The pool gives the engine and the connections; it and the trigger must outlive the handler. Without a
    // trigger no new message is pushed to devices.
    EngineEventHandler(UserSessionPool *userSessionPool, const TextMessagePushTrigger *textMessagePushTrigger,
                       QObject *parent);

    DataSyncRequiredEventSender *dataSyncRequiredEventSender() const { return m_dataSyncRequiredEventSender; }

private:
    void onEngineEvent(const EngineEvent &event);
    // Events may have named what the rollback undid: every session's connections read back what is stored.
    // One event for the rollbacks of one turn.
    void onTransactionRolledBack();
    // At once, or once the turn's COMMIT has returned when the turn wrote.
    void afterCommit(std::function<void()> delivery);
    void handle(const UserCreatedEngineEvent &event);
    void handle(const UserUpdatedEngineEvent &event);
    void handle(const AttachmentUpdatedEngineEvent &event);
    void handle(const AttachmentDeletedEngineEvent &event);
    void handleUserPictureChange(qint64 userId);
    void handleCreatedTextMessage(const TextMessage &textMessage);
    // Decides and queues the pushes of a new message, after its event has gone to the connected clients.
    void triggerTextMessagePushNotifications(const TextMessage &textMessage);
    void dataSync(const QList<qint64> &userIds);

    UserSessionPool *m_userSessionPool;
    const TextMessagePushTrigger *m_textMessagePushTrigger;
    DataSyncRequiredEventSender *m_dataSyncRequiredEventSender;
    ServerPropertyChangedEngineEventHandler *m_serverPropertyChangedEngineEventHandler;
    bool m_isRollbackDataSyncWaiting = false;
};
