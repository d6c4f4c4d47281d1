/*
 * Declares the attachment DAO that the rest of the storage reaches through the AttachmentDao
 * interface. New attachments take two calls: nextAttachmentId draws an id, and insertAttachment
 * stores an object that already carries it. The object keeps no rows of its own, so a read goes to
 * the database and its only state is the pointer to the shared DaoImplNeeds.
 */
#pragma once

#include "dao/AttachmentDao.h"

namespace storage_impl {

// Declaring the names is enough, as this header uses both classes only by reference or pointer.
class SqlStatement;

class DaoImplNeeds;

// The ATTACHMENT table over SQLite.
// Its statement literals run pooled and the texts built per call on statements of their own, all through
// StatementRunner.
class AttachmentDaoImpl : public AttachmentDao
{
public:
    explicit AttachmentDaoImpl(DaoImplNeeds *daoImplNeeds);

    qint64 nextAttachmentId() override;
    void insertAttachment(const Attachment &attachment) override;
    void updateAttachment(const Attachment &attachment) override;
    void deleteAttachmentByAttachmentId(qint64 attachmentId) override;
    void deleteAttachmentsByRoomId(qint64 roomId) override;
    Attachment findAttachmentByAttachmentId(qint64 attachmentId) override;
    AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) override;
    AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) override;
    FlatSet<qint64> attachmentIdsByUserId(qint64 userId) override;
    FlatSet<qint64> attachmentIdsByState(const AttachmentState &attachmentState) override;
    void deleteAttachmentsByTextMessageId(qint64 textMessageId) override;
    void deleteAttachmentsByUserId(qint64 userId) override;
    QByteArray attachmentPageListHash(qint64 roomId, int attachmentsPerPage) override;
    qint64 attachmentCount() override;

private:
    // Static, so it can be passed to StatementRunner as a plain function.
    static Attachment fromRow(const SqlStatement &row);

    // Not owned; it must outlive this object, since each call reaches the database through it.
    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
