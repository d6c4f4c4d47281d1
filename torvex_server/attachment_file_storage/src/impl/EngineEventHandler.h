#pragma once

#include <QObject>

class AttachmentDeletedEngineEvent;
class ChatHistoryClearedEngineEvent;
class EngineEvent;
class RoomDeletedEngineEvent;
class UserDeletedEngineEvent;

namespace attachment_file_storage_impl {

class AttachmentFileStorageImpl;

// Removes the files of the attachments that the engine deletes; the only path by which they go.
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

    AttachmentFileStorageImpl *m_attachmentFileStorage;
};

} // namespace attachment_file_storage_impl
