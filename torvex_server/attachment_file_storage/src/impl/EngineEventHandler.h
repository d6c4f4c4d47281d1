#pragma once

#include <QList>
#include <QObject>
#include <QtGlobal>

class AttachmentDeletedEngineEvent;
class ChatHistoryClearedEngineEvent;
class Engine;
class EngineEvent;
class RoomDeletedEngineEvent;
class UserDeletedEngineEvent;

namespace attachment_file_storage_impl {

class AttachmentFileStorageImpl;

// Removes the files of the attachments that the engine deletes; the only path by which they go. A file goes
// only after the COMMIT that deleted its row has returned, and only when the row is still gone then: a
// rollback (a cascade that failed later, a failed COMMIT) brings the row back and the file stays with it.
class EngineEventHandler : public QObject
{
    Q_OBJECT

public:
    explicit EngineEventHandler(AttachmentFileStorageImpl *attachmentFileStorage);

    void onEngineEvent(const EngineEvent &event);

private:
    void handle(const UserDeletedEngineEvent &event);
    void handle(const RoomDeletedEngineEvent &event);
    void handle(const ChatHistoryClearedEngineEvent &event);
    void handle(const AttachmentDeletedEngineEvent &event);
    void onTransactionCommitted();

    AttachmentFileStorageImpl *m_attachmentFileStorage;
    Engine *m_engine = nullptr;
    // The deleted attachments of the turn, in event order, with whether their deletion is logged.
    struct PendingDeletion
    {
        qint64 attachmentId;
        bool isLogged;
    };
    QList<PendingDeletion> m_pendingDeletions;
};

} // namespace attachment_file_storage_impl
