/*
 * Stores attachments and ties each new one to an existing text message of the same room. A
 * changing method opens a savepoint, reads the rows it depends on, writes through the data-access
 * objects and then emits the event, still inside the savepoint. A request that fails a check is
 * logged and returns normally without a write or an event; only an exception causes a roll-back.
 * The reading methods open no savepoint and pass straight to the data-access object.
 */
#include "impl/AttachmentEngineImpl.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "dao/AttachmentDao.h"
#include "dao/AttachmentDownloadTaskDao.h"
#include "dao/AttachmentUploadTaskDao.h"
#include "dao/TextMessageDao.h"
#include "events/AttachmentCreatedEngineEvent.h"
#include "events/AttachmentDeletedEngineEvent.h"
#include "events/AttachmentUpdatedEngineEvent.h"
#include "impl/AllOrNothing.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"

#include <QDateTime>
#include <QDebug>

namespace engine_impl {

namespace {

// The message id and the room id both come from the message, so the two can't disagree in the
// copy. The created time and the file details are kept.
Attachment withMessageAndTime(const Attachment &attachment, const TextMessage &textMessage, qint64 lastModified)
{
    return Attachment(attachment.attachmentId(), textMessage.textMessageId(), textMessage.roomId(),
                      attachment.attachmentState(), attachment.fileName(), attachment.fileSize(),
                      attachment.fileChecksum(), attachment.properties(), attachment.createdUtcMillis(), lastModified);
}

// Leaves the three ids as they were, so an update with this copy changes only the state and the
// last-modified time.
Attachment withStateAndTime(const Attachment &attachment, const AttachmentState &state, qint64 lastModified)
{
    return Attachment(attachment.attachmentId(), attachment.textMessageId(), attachment.roomId(), state,
                      attachment.fileName(), attachment.fileSize(), attachment.fileChecksum(), attachment.properties(),
                      attachment.createdUtcMillis(), lastModified);
}

} // namespace

AttachmentEngineImpl::AttachmentEngineImpl(StorageCache *storageCache, Engine *engine)
    : AttachmentEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
{
}

// The message's stored room decides: an attachment given room 7 for a message stored in room 5 is
// refused.
bool AttachmentEngineImpl::hasMessageInItsRoom(const Attachment &attachment)
{
    const TextMessage textMessage =
        m_storageCache->textMessageDao()->findTextMessageByTextMessageId(attachment.textMessageId());
    if (textMessage.isNull()) {
        QMessageLogger().critical() << textMessageNotFoundErrorText(attachment.textMessageId());
        return false;
    }
    if (textMessage.roomId() != attachment.roomId()) {
        QMessageLogger().critical() << "attachment.roomId() != textMessage.roomId()";
        return false;
    }
    return true;
}

// Takes the attachment as given, with its id and times chosen by the caller;
// createAttachmentForTextMessage picks them itself.
void AttachmentEngineImpl::createAttachment(const Attachment &attachment)
{
    runAllOrNothing(m_storageCache, [&] {
        AttachmentDao *dao = m_storageCache->attachmentDao();
        // An id already stored is refused, never overwritten. Callers that want either outcome use
        // createOrUpdateAttachments.
        if (!dao->findAttachmentByAttachmentId(attachment.attachmentId()).isNull()) {
            QMessageLogger().critical() << "Attachment already exists with attachmentId=" << attachment.attachmentId();
            return;
        }
        if (!hasMessageInItsRoom(attachment))
            return;
        dao->insertAttachment(attachment);
        // Sent before the savepoint is released, so a directly connected receiver runs inside the
        // operation and sees the row already inserted.
        emit engineEvent(AttachmentCreatedEngineEvent(attachment));
    });
}

// Returns the stored attachment with its new id, or a default-constructed one when the message
// doesn't exist, so the caller has to check the result.
Attachment AttachmentEngineImpl::createAttachmentForTextMessage(qint64 textMessageId, const QString &fileName,
                                                                qint64 fileSize)
{
    // The lambda's return type is deduced, so each return in it has to give a plain Attachment;
    // the const of the local variable is dropped.
    return runAllOrNothing(m_storageCache, [&] {
        const TextMessage textMessage = m_storageCache->textMessageDao()->findTextMessageByTextMessageId(textMessageId);
        if (textMessage.isNull()) {
            QMessageLogger().critical() << "TextMessage not found by textMessageId=" << textMessageId;
            return Attachment();
        }
        // The room is taken from the message just read, which is why hasMessageInItsRoom isn't
        // needed here. The checksum starts empty and the state is Initial.
        AttachmentDao *dao = m_storageCache->attachmentDao();
        // The created time stays 0, as clients have always received it.
        const Attachment attachment(dao->nextAttachmentId(), textMessageId, textMessage.roomId(),
                                    AttachmentState::Initial, fileName, fileSize, QByteArray(), AttachmentProperties(),
                                    0, QDateTime::currentMSecsSinceEpoch());
        dao->insertAttachment(attachment);
        emit engineEvent(AttachmentCreatedEngineEvent(attachment));
        return attachment;
    });
}

// Stores the last-modified time exactly as passed in. Callers that change a single value, such as
// setAttachmentState, have to stamp the new time themselves.
void AttachmentEngineImpl::updateAttachment(const Attachment &attachment)
{
    runAllOrNothing(m_storageCache, [&] {
        AttachmentDao *dao = m_storageCache->attachmentDao();
        // Read before the write, because the event carries both the old and the new values.
        const Attachment oldAttachment = dao->findAttachmentByAttachmentId(attachment.attachmentId());
        if (oldAttachment.isNull()) {
            QMessageLogger().critical() << "Attachment not found by attachmentId=" << attachment.attachmentId();
            return;
        }
        // New keys are checked as a creation would check them, and the row is updated in place: deleting and
        // re-creating it would make the file store drop the file and would lose both transfer tasks.
        if (!attachment.hasSameIds(oldAttachment) && !hasMessageInItsRoom(attachment))
            return;
        dao->updateAttachment(attachment);
        emit engineEvent(AttachmentUpdatedEngineEvent(attachment, oldAttachment));
    });
}

void AttachmentEngineImpl::setAttachmentState(qint64 attachmentId, const AttachmentState &attachmentState)
{
    // updateAttachment opens a second savepoint inside this one, which is allowed because
    // savepoints nest.
    runAllOrNothing(m_storageCache, [&] {
        const Attachment current = findAttachmentByAttachmentId(attachmentId);
        if (current.isNull()) {
            QMessageLogger().critical() << "Attachment not found by attachmentId=" << attachmentId;
            return;
        }
        // Without this return, setting the same state again would store a new last-modified time
        // and announce an update.
        if (current.attachmentState() == attachmentState) {
            QMessageLogger().debug() << "Nothing to do";
            return;
        }
        updateAttachment(withStateAndTime(current, attachmentState, QDateTime::currentMSecsSinceEpoch()));
    });
}

void AttachmentEngineImpl::createOrUpdateAttachments(const QList<Attachment> &attachments)
{
    // The outer savepoint makes the list one unit for exceptions: if the third item throws, the
    // first two are undone as well. An item that is merely refused is logged and skipped, and the
    // rest are still stored.
    runAllOrNothing(m_storageCache, [&] {
        for (const Attachment &attachment : attachments) {
            // Looked up anew for each item, so a repeated id works: with nothing stored yet, the
            // ids 5, 9, 5 lead to create, create, update, and the last values for 5 win.
            if (findAttachmentByAttachmentId(attachment.attachmentId()).isNull())
                createAttachment(attachment);
            else
                updateAttachment(attachment);
        }
    });
}

void AttachmentEngineImpl::deleteAttachment(qint64 attachmentId)
{
    runAllOrNothing(m_storageCache, [&] { deleteStoredAttachment(attachmentId); });
}

// One savepoint for the whole range: a savepoint per attachment would cost several times the deletion itself.
void AttachmentEngineImpl::deleteAttachmentsByRoomIdAndIdRange(qint64 roomId, const EntityIdRange &range)
{
    runAllOrNothing(m_storageCache, [&] {
        // The ids are collected into a set of their own before the first deletion, so the loop
        // doesn't walk over rows that it is removing.
        const FlatSet<qint64> attachmentIds =
            m_storageCache->attachmentDao()->attachmentIdToLastModifiedMap(roomId, range).entityIds();
        for (qint64 attachmentId : attachmentIds)
            deleteStoredAttachment(attachmentId);
    });
}

// Opens no savepoint itself, so it must be called from within runAllOrNothing; otherwise a failure
// between the three deletions could leave only some of them stored.
void AttachmentEngineImpl::deleteStoredAttachment(qint64 attachmentId)
{
    AttachmentDao *dao = m_storageCache->attachmentDao();
    // Read first because the event needs the text message id, which can't be looked up once the
    // row is gone.
    const Attachment attachment = dao->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        QMessageLogger().critical() << "Attachment not found by attachmentId=" << attachmentId;
        return;
    }
    // The task rows refer to the attachment row.
    m_storageCache->attachmentUploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
    m_storageCache->attachmentDownloadTaskDao()->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
    dao->deleteAttachmentByAttachmentId(attachmentId);
    emit engineEvent(AttachmentDeletedEngineEvent(attachmentId, attachment.textMessageId()));
}

// The target message may be in another room; the attachment then changes room along with it.
// Moving to the message it already belongs to is not treated specially: it stores a new time and
// emits an event.
void AttachmentEngineImpl::moveAttachmentToAnotherTextMessage(qint64 attachmentId, qint64 textMessageId)
{
    runAllOrNothing(m_storageCache, [&] {
        AttachmentDao *dao = m_storageCache->attachmentDao();
        const Attachment attachment = dao->findAttachmentByAttachmentId(attachmentId);
        if (attachment.isNull()) {
            QMessageLogger().critical() << attachmentNotFoundErrorText(attachmentId);
            return;
        }
        const TextMessage textMessage = m_storageCache->textMessageDao()->findTextMessageByTextMessageId(textMessageId);
        if (textMessage.isNull()) {
            QMessageLogger().critical() << textMessageNotFoundErrorText(textMessageId);
            return;
        }
        // For example, an attachment of message 30 in room 1 moved to message 41 in room 2 gets
        // message id 41 and room id 2 in one write.
        const Attachment moved = withMessageAndTime(attachment, textMessage, QDateTime::currentMSecsSinceEpoch());
        // Written directly rather than through updateAttachment: the ids were just taken from a
        // stored message, so its check would only repeat the lookup.
        dao->updateAttachment(moved);
        emit engineEvent(AttachmentUpdatedEngineEvent(moved, attachment));
    });
}

// Callers recognise an unknown id by isNull() on the result; nothing is logged here.
Attachment AttachmentEngineImpl::findAttachmentByAttachmentId(qint64 attachmentId)
{
    return m_storageCache->attachmentDao()->findAttachmentByAttachmentId(attachmentId);
}

AttachmentSet AttachmentEngineImpl::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    return m_storageCache->attachmentDao()->selectAttachmentsByTextMessageId(textMessageId);
}

AttachmentSet AttachmentEngineImpl::selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds)
{
    return m_storageCache->attachmentDao()->selectAttachmentsByAttachmentIds(attachmentIds);
}

// Reads the id to last-modified map of the whole room and cuts it into pages here, whereas
// attachmentPageListHash leaves all its work to the data-access object.
EntityPageList AttachmentEngineImpl::attachmentPages(qint64 roomId, int attachmentsPerPage)
{
    return m_storageCache->attachmentDao()->attachmentIdToLastModifiedMap(roomId).toEntityPageList(attachmentsPerPage);
}

QByteArray AttachmentEngineImpl::attachmentPageListHash(qint64 roomId, int attachmentsPerPage)
{
    return m_storageCache->attachmentDao()->attachmentPageListHash(roomId, attachmentsPerPage);
}

EntityIdToLastModifiedMap AttachmentEngineImpl::attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    return m_storageCache->attachmentDao()->attachmentIdToLastModifiedMap(roomId, range);
}

EntityIdToLastModifiedMap AttachmentEngineImpl::attachmentIdToLastModifiedMap(qint64 roomId)
{
    return m_storageCache->attachmentDao()->attachmentIdToLastModifiedMap(roomId);
}

qint64 AttachmentEngineImpl::attachmentCount()
{
    return m_storageCache->attachmentDao()->attachmentCount();
}

// Takes no room, unlike the maps above, so the ids may come from different rooms.
FlatSet<qint64> AttachmentEngineImpl::attachmentIdsByState(const AttachmentState &attachmentState)
{
    return m_storageCache->attachmentDao()->attachmentIdsByState(attachmentState);
}

} // namespace engine_impl
