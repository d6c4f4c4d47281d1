/*
 * Stores attachments as rows of one SQLite table and reads them back as Attachment objects, id
 * sets or maps from id to last-modified time. A call takes a statement from the pool through
 * DaoImplNeeds, binds its values in placeholder order and lets StatementRunner run it; rows that
 * become attachments pass through fromRow. The lookup by a set of ids builds its own text instead.
 * The constructor creates the table and its indexes, so it has to run before the other methods
 * touch the table.
 */
#include "storage_impl/AttachmentDaoImpl.h"

#include "prime/TimeRange.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/StatementRunner.h"
#include "sync/EntityPageList.h"

namespace storage_impl {

namespace {

// The column order is a contract with fromRow, which reads SELECT * results by position. IF NOT
// EXISTS leaves a table already in the file as it is, so editing this text does not alter existing
// databases.
constexpr char kAttachmentTableDdl[] =
    "CREATE TABLE IF NOT EXISTS ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, TEXT_MESSAGE_ID INTEGER NOT NULL, "
    "ROOM_ID INTEGER NOT NULL, ATTACHMENT_STATE INTEGER NOT NULL, FILE_NAME TEXT, FILE_SIZE INTEGER NOT NULL, "
    "FILE_CHECKSUM BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT "
    "NULL, FOREIGN KEY (TEXT_MESSAGE_ID) REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) REFERENCES "
    "ROOM (ROOM_ID))";
// Ten columns and ten placeholders; insertAttachment passes its values in this same order.
constexpr char kAttachmentInsert[] =
    "INSERT INTO ATTACHMENT (ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, FILE_NAME, FILE_SIZE, "
    "FILE_CHECKSUM, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The id is the last placeholder here, not the first as in the insert, because it moved to the
// WHERE clause.
constexpr char kAttachmentUpdate[] =
    "UPDATE ATTACHMENT SET TEXT_MESSAGE_ID = ?, ROOM_ID = ?, ATTACHMENT_STATE = ?, FILE_NAME = ?, FILE_SIZE = ?, "
    "FILE_CHECKSUM = ?, PROPERTIES = ?, CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE ATTACHMENT_ID = ?";
constexpr char kAttachmentDelete[] = "DELETE FROM ATTACHMENT WHERE ATTACHMENT_ID = ?";
constexpr char kAttachmentDeleteByRoom[] = "DELETE FROM ATTACHMENT WHERE ROOM_ID = ?";
constexpr char kAttachmentFind[] = "SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID = ?";
constexpr char kAttachmentSelectByTextMessage[] =
    "SELECT * FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ? ORDER BY ATTACHMENT_ID ASC";
// Both ends are included: a range of 5 to 8 yields the room's attachments 5, 6, 7 and 8. If the
// first id is above the last, no row matches.
constexpr char kAttachmentRangeMap[] =
    "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? AND ? <= ATTACHMENT_ID AND "
    "ATTACHMENT_ID <= ?";
constexpr char kAttachmentRoomMap[] =
    "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? ";
// An attachment row holds no user id, so the owner is found through its text message. The answer
// therefore depends on the user's TEXT_MESSAGE rows still being there.
constexpr char kAttachmentIdsByUser[] =
    "SELECT ATTACHMENT_ID FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE "
    "USER_ID = ?) ORDER BY ATTACHMENT_ID ASC";
constexpr char kAttachmentIdsByState[] =
    "SELECT ATTACHMENT_ID FROM ATTACHMENT WHERE ATTACHMENT_STATE = ? ORDER BY ATTACHMENT_ID ASC";
constexpr char kAttachmentDeleteByTextMessage[] = "DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ?";
// Finds the user's attachments through TEXT_MESSAGE, so it must run before that user's messages
// are deleted; afterwards the inner select is empty and nothing is removed.
constexpr char kAttachmentDeleteByUser[] =
    "DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ?)";
constexpr char kAttachmentCount[] = "SELECT COUNT (*) FROM ATTACHMENT";

} // namespace

// The table comes first because SQLite refuses an index on a table that does not exist. The two
// indexed columns are those by which rows are looked up for a message, a user's messages or a
// room.
AttachmentDaoImpl::AttachmentDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(kAttachmentTableDdl));
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("ATTACHMENT"),
                                             {QStringLiteral("TEXT_MESSAGE_ID"), QStringLiteral("ROOM_ID")});
}

// Advances the stored counter for attachments but inserts no row. The caller puts the id into the
// Attachment it later hands to insertAttachment.
qint64 AttachmentDaoImpl::nextAttachmentId()
{
    return m_daoImplNeeds->entityIdCounterDao()->nextEntityId(EntityType::Attachment);
}

// The id must already be set in the object, since nothing is generated here. It is the primary
// key, so inserting an id that is already stored violates the key.
void AttachmentDaoImpl::insertAttachment(const Attachment &attachment)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kAttachmentInsert), qint64(attachment.attachmentId()),
                              qint64(attachment.textMessageId()), qint64(attachment.roomId()),
                              attachment.attachmentState().toInt(), attachment.fileName(),
                              qint64(attachment.fileSize()), attachment.fileChecksum(),
                              attachment.properties().toByteArray(), qint64(attachment.createdUtcMillis()),
                              qint64(attachment.lastModifiedUtcMillis()));
}

// Rewrites all columns but the id, so the object must carry the full state and not just the
// changed fields. An id without a row matches nothing, which SQL does not treat as an error.
void AttachmentDaoImpl::updateAttachment(const Attachment &attachment)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kAttachmentUpdate), qint64(attachment.textMessageId()),
                              qint64(attachment.roomId()), attachment.attachmentState().toInt(), attachment.fileName(),
                              qint64(attachment.fileSize()), attachment.fileChecksum(),
                              attachment.properties().toByteArray(), qint64(attachment.createdUtcMillis()),
                              qint64(attachment.lastModifiedUtcMillis()), qint64(attachment.attachmentId()));
}

// The upload and download task tables reference this row, so where SQLite enforces foreign keys
// their rows for the attachment have to be deleted first.
void AttachmentDaoImpl::deleteAttachmentByAttachmentId(qint64 attachmentId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kAttachmentDelete), attachmentId);
}

void AttachmentDaoImpl::deleteAttachmentsByRoomId(qint64 roomId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kAttachmentDeleteByRoom), roomId);
}

Attachment AttachmentDaoImpl::findAttachmentByAttachmentId(qint64 attachmentId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kAttachmentFind);
    StatementRunner::bind(statement, attachmentId);
    return StatementRunner::findOne<Attachment>(statement, fromRow);
}

AttachmentSet AttachmentDaoImpl::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kAttachmentSelectByTextMessage);
    StatementRunner::bind(statement, textMessageId);
    return StatementRunner::selectSet<AttachmentSet>(statement, fromRow);
}

// The text changes with the ids, and DaoImplNeeds::statement takes only character arrays fixed at
// compile time, so this query is prepared for the one call. Ids without a row are simply absent
// from the result, which can thus be smaller than the set asked for.
AttachmentSet AttachmentDaoImpl::selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds)
{
    // Only the typed integers of the set are written into the text.
    const PreparedSqlStatement perCall = StatementRunner::perCallStatement(
        m_daoImplNeeds->database(),
        QStringLiteral("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID IN (") + int64ListToString(attachmentIds.values())
            + QStringLiteral(") ORDER BY ATTACHMENT_ID ASC"));
    return StatementRunner::selectSet<AttachmentSet>(perCall.statement(), fromRow);
}

EntityIdToLastModifiedMap AttachmentDaoImpl::attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kAttachmentRangeMap);
    StatementRunner::bind(statement, roomId, qint64(range.firstEntityId()), qint64(range.lastEntityId()));
    return StatementRunner::selectIdToLastModifiedMap(statement);
}

EntityIdToLastModifiedMap AttachmentDaoImpl::attachmentIdToLastModifiedMap(qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kAttachmentRoomMap);
    StatementRunner::bind(statement, roomId);
    return StatementRunner::selectIdToLastModifiedMap(statement);
}

FlatSet<qint64> AttachmentDaoImpl::attachmentIdsByUserId(qint64 userId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kAttachmentIdsByUser);
    StatementRunner::bind(statement, userId);
    return StatementRunner::selectIds(statement);
}

FlatSet<qint64> AttachmentDaoImpl::attachmentIdsByState(const AttachmentState &attachmentState)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kAttachmentIdsByState);
    StatementRunner::bind(statement, attachmentState.toInt());
    return StatementRunner::selectIds(statement);
}

// Attachments reference their message, so with foreign keys enforced this has to come before the
// deletion of the message itself.
void AttachmentDaoImpl::deleteAttachmentsByTextMessageId(qint64 textMessageId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kAttachmentDeleteByTextMessage), textMessageId);
}

void AttachmentDaoImpl::deleteAttachmentsByUserId(qint64 userId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kAttachmentDeleteByUser), userId);
}

// Loads the id and last-modified time of the room's attachments, cuts them into pages of the given
// size and hashes the page list. Other columns are not read, so a changed file name shows in the
// hash only if the last-modified time changed with it. Hashes are comparable only when made with
// the same page size.
QByteArray AttachmentDaoImpl::attachmentPageListHash(qint64 roomId, int attachmentsPerPage)
{
    return attachmentIdToLastModifiedMap(roomId).toEntityPageList(attachmentsPerPage).calcHash();
}

// COUNT gives one row even for an empty table, so an empty table counts as 0 and not as an absent
// result.
qint64 AttachmentDaoImpl::attachmentCount()
{
    return StatementRunner::selectValue(m_daoImplNeeds->statement(kAttachmentCount), 0);
}

// Reads by column position, from 0 for the attachment id to 9 for the last-modified time; 3 is
// turned back into a state and 7 into properties. It needs a full row in table order, so the
// queries that select just ids or times must not use it.
Attachment AttachmentDaoImpl::fromRow(const SqlStatement &row)
{
    return Attachment(row.int64(0), row.int64(1), row.int64(2), AttachmentState::fromInt(row.int32(3)), row.text(4),
                      row.int64(5), row.bytes(6), AttachmentProperties::fromByteArray(row.bytes(7)), row.int64(8),
                      row.int64(9));
}

} // namespace storage_impl
