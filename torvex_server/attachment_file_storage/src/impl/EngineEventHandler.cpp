/*
 * Collects the ids of deleted attachments from engine events and removes their files once the
 * transaction is committed. onEngineEvent hands each deletion event to the matching handle
 * overload, which only appends to m_pendingDeletions; onTransactionCommitted empties that list and
 * calls the storage. Nothing on disk is touched while the transaction can still be rolled back.
 */
#include "impl/EngineEventHandler.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorageOwner.h"
#include "Engine.h"
#include "events/AttachmentDeletedEngineEvent.h"
#include "events/ChatHistoryClearedEngineEvent.h"
#include "events/RoomDeletedEngineEvent.h"
#include "events/UserDeletedEngineEvent.h"
#include "impl/AttachmentFileStorageImpl.h"

#include <QDebug>

#include <utility>

namespace attachment_file_storage_impl {

EngineEventHandler::EngineEventHandler(AttachmentFileStorageImpl *attachmentFileStorage)
    : QObject(attachmentFileStorage)
    , m_attachmentFileStorage(attachmentFileStorage)
{
    AttachmentFileStorageOwner *seam = AttachmentFileStorageImpl::ownerSeam(attachmentFileStorage->owner());
    // Without a seam or an engine nothing is connected and m_engine stays null;
    // onTransactionCommitted relies on being reached through the connection below.
    if (!seam || !seam->engine())
        return;
    m_engine = seam->engine();
    connect(m_engine, &Engine::engineEvent, this, &EngineEventHandler::onEngineEvent);
    connect(m_engine, &Engine::transactionCommitted, this, &EngineEventHandler::onTransactionCommitted);
}

void EngineEventHandler::onEngineEvent(const EngineEvent &event)
{
    // The casts are unchecked: the type value alone vouches for the event's class, so a new case
    // must name exactly the class that reports that type. Events of other types are ignored.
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
    // Deletions that come with a user are the ones marked for the debug log; the other overloads
    // pass false.
    for (qint64 attachmentId : event.deletedAttachmentIds())
        m_pendingDeletions.append({attachmentId, true});
}

void EngineEventHandler::handle(const RoomDeletedEngineEvent &event)
{
    for (qint64 attachmentId : event.deletedAttachmentIds())
        m_pendingDeletions.append({attachmentId, false});
}

void EngineEventHandler::handle(const ChatHistoryClearedEngineEvent &event)
{
    for (qint64 attachmentId : event.deletedAttachmentIds())
        m_pendingDeletions.append({attachmentId, false});
}

void EngineEventHandler::handle(const AttachmentDeletedEngineEvent &event)
{
    m_pendingDeletions.append({event.attachmentId(), false});
}

void EngineEventHandler::onTransactionCommitted()
{
    // Taken first: reading a row may begin the next turn's work, which gathers deletions of its own.
    const QList<PendingDeletion> deletions = std::exchange(m_pendingDeletions, {});
    AttachmentEngine *const attachments = m_engine->attachmentEngine();
    for (const PendingDeletion &deletion : deletions) {
        // A rollback since the event brought the row back: the file belongs to it again.
        if (!attachments->findAttachmentByAttachmentId(deletion.attachmentId).isNull())
            continue;
        m_attachmentFileStorage->deleteFile(deletion.attachmentId);
        if (deletion.isLogged)
            qDebug() << "Attachment file deleted for attachmentId:" << deletion.attachmentId;
    }
}

} // namespace attachment_file_storage_impl
