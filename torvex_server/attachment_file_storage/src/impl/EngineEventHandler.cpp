#include "impl/EngineEventHandler.h"

#include "AttachmentFileStorageOwner.h"
#include "Engine.h"
#include "events/AttachmentDeletedEngineEvent.h"
#include "events/ChatHistoryClearedEngineEvent.h"
#include "events/RoomDeletedEngineEvent.h"
#include "events/UserDeletedEngineEvent.h"
#include "impl/AttachmentFileStorageImpl.h"

#include <QDebug>

namespace attachment_file_storage_impl {

EngineEventHandler::EngineEventHandler(AttachmentFileStorageImpl *attachmentFileStorage)
    : QObject(attachmentFileStorage)
    , m_attachmentFileStorage(attachmentFileStorage)
{
    AttachmentFileStorageOwner *seam = AttachmentFileStorageImpl::ownerSeam(attachmentFileStorage->owner());
    if (seam && seam->engine())
        connect(seam->engine(), &Engine::engineEvent, this, &EngineEventHandler::onEngineEvent);
}

void EngineEventHandler::onEngineEvent(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::UserDeletedEngineEvent:
        handle(static_cast<const UserDeletedEngineEvent &>(event));
        break;
    case EngineEventType::RoomDeletedEngineEvent:
        handle(static_cast<const RoomDeletedEngineEvent &>(event));
        break;
    case EngineEventType::ChatHistoryClearedEngineEvent:
        handle(static_cast<const ChatHistoryClearedEngineEvent &>(event));
        break;
    case EngineEventType::AttachmentDeletedEngineEvent:
        handle(static_cast<const AttachmentDeletedEngineEvent &>(event));
        break;
    default:
        break;
    }
}

void EngineEventHandler::handle(const UserDeletedEngineEvent &event)
{
    for (qint64 attachmentId : event.deletedAttachmentIds()) {
        m_attachmentFileStorage->deleteFile(attachmentId);
        qDebug() << "Attachment file deleted for attachmentId:" << attachmentId;
    }
}

void EngineEventHandler::handle(const RoomDeletedEngineEvent &event)
{
    for (qint64 attachmentId : event.deletedAttachmentIds())
        m_attachmentFileStorage->deleteFile(attachmentId);
}

void EngineEventHandler::handle(const ChatHistoryClearedEngineEvent &event)
{
    for (qint64 attachmentId : event.deletedAttachmentIds())
        m_attachmentFileStorage->deleteFile(attachmentId);
}

void EngineEventHandler::handle(const AttachmentDeletedEngineEvent &event)
{
    m_attachmentFileStorage->deleteFile(event.attachmentId());
}

} // namespace attachment_file_storage_impl
