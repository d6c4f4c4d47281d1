#include "storage_impl/AttachmentDaoImpl.h"

#include "prime/TimeRange.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/SqlQueryRunner.h"
#include "sync/EntityPageList.h"

#include <QSqlQuery>

namespace storage_impl {

namespace {

constexpr char kAttachmentTableDdl[] =
    "CREATE TABLE IF NOT EXISTS ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, TEXT_MESSAGE_ID INTEGER NOT NULL, "
    "ROOM_ID INTEGER NOT NULL, ATTACHMENT_STATE INTEGER NOT NULL, FILE_NAME TEXT, FILE_SIZE INTEGER NOT NULL, "
    "FILE_CHECKSUM BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT "
    "NULL, FOREIGN KEY (TEXT_MESSAGE_ID) REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) REFERENCES "
    "ROOM (ROOM_ID))";
constexpr char kAttachmentInsert[] =
    "INSERT INTO ATTACHMENT (ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, FILE_NAME, FILE_SIZE, "
    "FILE_CHECKSUM, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char kAttachmentUpdate[] =
    "UPDATE ATTACHMENT SET TEXT_MESSAGE_ID = ?, ROOM_ID = ?, ATTACHMENT_STATE = ?, FILE_NAME = ?, FILE_SIZE = ?, "
    "FILE_CHECKSUM = ?, PROPERTIES = ?, CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE ATTACHMENT_ID = ?";
constexpr char kAttachmentDelete[] = "DELETE FROM ATTACHMENT WHERE ATTACHMENT_ID = ?";
constexpr char kAttachmentDeleteByRoom[] = "DELETE FROM ATTACHMENT WHERE ROOM_ID = ?";
constexpr char kAttachmentFind[] = "SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID = ?";
constexpr char kAttachmentSelectByTextMessage[] =
    "SELECT * FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ? ORDER BY ATTACHMENT_ID ASC";
constexpr char kAttachmentRangeMap[] =
    "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? AND ? <= ATTACHMENT_ID AND "
    "ATTACHMENT_ID <= ?";
constexpr char kAttachmentRoomMap[] = "SELECT ATTACHMENT_ID, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT WHERE ROOM_ID = ? ";
constexpr char kAttachmentIdsByUser[] =
    "SELECT ATTACHMENT_ID FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE "
    "USER_ID = ?) ORDER BY ATTACHMENT_ID ASC";
constexpr char kAttachmentIdsByState[] =
    "SELECT ATTACHMENT_ID FROM ATTACHMENT WHERE ATTACHMENT_STATE = ? ORDER BY ATTACHMENT_ID ASC";
constexpr char kAttachmentDeleteByTextMessage[] = "DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID = ?";
constexpr char kAttachmentDeleteByUser[] =
    "DELETE FROM ATTACHMENT WHERE TEXT_MESSAGE_ID IN(SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ?)";
constexpr char kAttachmentCount[] = "SELECT COUNT (*) FROM ATTACHMENT";

} // namespace

AttachmentDaoImpl::AttachmentDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QString::fromUtf8(kAttachmentTableDdl));
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("ATTACHMENT"),
                                             {QStringLiteral("TEXT_MESSAGE_ID"), QStringLiteral("ROOM_ID")});
}

qint64 AttachmentDaoImpl::nextAttachmentId()
{
    return m_daoImplNeeds->entityIdCounterDao()->nextEntityId(EntityType::Attachment);
}

void AttachmentDaoImpl::insertAttachment(const Attachment &attachment)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentInsert);
    SqlQueryRunner::bind(query, qlonglong(attachment.attachmentId()), qlonglong(attachment.textMessageId()),
                         qlonglong(attachment.roomId()), attachment.attachmentState().toInt(), attachment.fileName(),
                         qlonglong(attachment.fileSize()), attachment.fileChecksum(),
                         attachment.properties().toByteArray(), qlonglong(attachment.createdUtcMillis()),
                         qlonglong(attachment.lastModifiedUtcMillis()));
    SqlQueryRunner::exec(query);
}

void AttachmentDaoImpl::updateAttachment(const Attachment &attachment)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentUpdate);
    SqlQueryRunner::bind(query, qlonglong(attachment.textMessageId()), qlonglong(attachment.roomId()),
                         attachment.attachmentState().toInt(), attachment.fileName(), qlonglong(attachment.fileSize()),
                         attachment.fileChecksum(), attachment.properties().toByteArray(),
                         qlonglong(attachment.createdUtcMillis()), qlonglong(attachment.lastModifiedUtcMillis()),
                         qlonglong(attachment.attachmentId()));
    SqlQueryRunner::exec(query);
}

void AttachmentDaoImpl::deleteAttachmentByAttachmentId(qint64 attachmentId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentDelete);
    SqlQueryRunner::bind(query, qlonglong(attachmentId));
    SqlQueryRunner::exec(query);
}

void AttachmentDaoImpl::deleteAttachmentsByRoomId(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentDeleteByRoom);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    SqlQueryRunner::exec(query);
}

Attachment AttachmentDaoImpl::findAttachmentByAttachmentId(qint64 attachmentId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentFind);
    SqlQueryRunner::bind(query, qlonglong(attachmentId));
    return SqlQueryRunner::findOne<Attachment>(query, fromRow);
}

AttachmentSet AttachmentDaoImpl::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentSelectByTextMessage);
    SqlQueryRunner::bind(query, qlonglong(textMessageId));
    return SqlQueryRunner::selectSet<AttachmentSet>(query, fromRow);
}

AttachmentSet AttachmentDaoImpl::selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds)
{
    // Only the typed integers of the set are written into the text.
    QSqlQuery query = SqlQueryRunner::perCallQuery(
        m_daoImplNeeds->database(), QStringLiteral("SELECT * FROM ATTACHMENT WHERE ATTACHMENT_ID IN (")
                                        + int64ListToString(attachmentIds.values())
                                        + QStringLiteral(") ORDER BY ATTACHMENT_ID ASC"));
    return SqlQueryRunner::selectSet<AttachmentSet>(&query, fromRow);
}

EntityIdToLastModifiedMap AttachmentDaoImpl::attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentRangeMap);
    SqlQueryRunner::bind(query, qlonglong(roomId), qlonglong(range.firstEntityId()), qlonglong(range.lastEntityId()));
    return SqlQueryRunner::selectIdToLastModifiedMap(query);
}

EntityIdToLastModifiedMap AttachmentDaoImpl::attachmentIdToLastModifiedMap(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentRoomMap);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    return SqlQueryRunner::selectIdToLastModifiedMap(query);
}

FlatSet<qint64> AttachmentDaoImpl::attachmentIdsByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentIdsByUser);
    SqlQueryRunner::bind(query, qlonglong(userId));
    return SqlQueryRunner::selectIds(query);
}

FlatSet<qint64> AttachmentDaoImpl::attachmentIdsByState(const AttachmentState &attachmentState)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentIdsByState);
    SqlQueryRunner::bind(query, attachmentState.toInt());
    return SqlQueryRunner::selectIds(query);
}

void AttachmentDaoImpl::deleteAttachmentsByTextMessageId(qint64 textMessageId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentDeleteByTextMessage);
    SqlQueryRunner::bind(query, qlonglong(textMessageId));
    SqlQueryRunner::exec(query);
}

void AttachmentDaoImpl::deleteAttachmentsByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kAttachmentDeleteByUser);
    SqlQueryRunner::bind(query, qlonglong(userId));
    SqlQueryRunner::exec(query);
}

QByteArray AttachmentDaoImpl::attachmentPageListHash(qint64 roomId, int attachmentsPerPage)
{
    return attachmentIdToLastModifiedMap(roomId).toEntityPageList(attachmentsPerPage).calcHash();
}

qint64 AttachmentDaoImpl::attachmentCount()
{
    return SqlQueryRunner::selectValue(m_daoImplNeeds->preparedQuery(kAttachmentCount), 0);
}

Attachment AttachmentDaoImpl::fromRow(const QSqlQuery &query)
{
    return Attachment(query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong(),
                      AttachmentState::fromInt(query.value(3).toInt()), query.value(4).toString(),
                      query.value(5).toLongLong(), query.value(6).toByteArray(),
                      AttachmentProperties::fromByteArray(query.value(7).toByteArray()), query.value(8).toLongLong(),
                      query.value(9).toLongLong());
}

} // namespace storage_impl
