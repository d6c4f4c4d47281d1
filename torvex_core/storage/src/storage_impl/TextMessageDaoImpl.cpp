#include "storage_impl/TextMessageDaoImpl.h"

#include "prime/TimeRange.h"
#include "serialization/ByteArrayWriter.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/SqlQueryRunner.h"
#include "sync/EntityPageList.h"

#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace storage_impl {

namespace {

constexpr char kTextMessageTableDdl[] =
    "CREATE TABLE IF NOT EXISTS TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID INTEGER NOT NULL, ROOM_ID "
    "INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, TEXT_MESSAGE_TYPE INTEGER NOT NULL, TEXT_MARKUP_TYPE "
    "INTEGER NOT NULL, TEXT_MESSAGE_TEXT TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
    "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) "
    "REFERENCES ROOM (ROOM_ID))";
constexpr char kTextMessageInsert[] =
    "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TYPE, "
    "TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?)";
constexpr char kTextMessageUpdate[] =
    "UPDATE TEXT_MESSAGE SET USER_ID = ?, ROOM_ID = ?, PARENT_TEXT_MESSAGE_ID = ?, TEXT_MESSAGE_TYPE = ?, "
    "TEXT_MARKUP_TYPE = ?, TEXT_MESSAGE_TEXT = ?, PROPERTIES = ?, CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? "
    "WHERE TEXT_MESSAGE_ID = ?";
constexpr char kTextMessageDelete[] = "DELETE FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?";
constexpr char kTextMessageDeleteByUser[] = "DELETE FROM TEXT_MESSAGE WHERE USER_ID = ?";
constexpr char kTextMessageDeleteByRoom[] = "DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ?";
constexpr char kTextMessageDeleteByRoomAndRange[] =
    "DELETE FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID >= ? AND TEXT_MESSAGE_ID <= ?";
constexpr char kTextMessageSelectProperties[] = "SELECT PROPERTIES FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?";
constexpr char kTextMessageUpdateProperties[] = "UPDATE TEXT_MESSAGE SET PROPERTIES = ? WHERE TEXT_MESSAGE_ID = ?";
constexpr char kTextMessageReadersInRoom[] =
    "SELECT TEXT_MESSAGE_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID ASC";
constexpr char kTextMessageFind[] = "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?";
constexpr char kTextMessageLastByUserAndRoom[] =
    "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = (SELECT MAX(TEXT_MESSAGE_ID) FROM TEXT_MESSAGE WHERE USER_ID = "
    "? AND ROOM_ID = ?)";
constexpr char kTextMessageLastTopLevel[] =
    "SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID < 1 ORDER BY TEXT_MESSAGE_ID DESC LIMIT 1";
constexpr char kTextMessageAllIds[] = "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE ORDER BY TEXT_MESSAGE_ID ASC";
constexpr char kTextMessageIdsByUser[] =
    "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? ORDER BY TEXT_MESSAGE_ID ASC";
constexpr char kTextMessageIdsByUserAndRoom[] =
    "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE USER_ID = ? AND ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID ASC";
constexpr char kTextMessageAuthorsInRoom[] =
    "SELECT DISTINCT USER_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY USER_ID ASC";
constexpr char kTextMessageCount[] = "SELECT COUNT (*) FROM TEXT_MESSAGE";
constexpr char kTextMessageRoomMap[] =
    "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID DESC";
constexpr char kTextMessageRangeMap[] =
    "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND ? <= TEXT_MESSAGE_ID AND "
    "TEXT_MESSAGE_ID <= ? ORDER BY TEXT_MESSAGE_ID ASC";
constexpr char kTextMessageLatest[] =
    "SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID > ? ORDER BY TEXT_MESSAGE_ID DESC LIMIT ?";
constexpr char kTextMessagePrevious[] =
    "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID < ? AND ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = ? ORDER BY "
    "TEXT_MESSAGE_ID DESC LIMIT ?";
constexpr char kTextMessageNext[] =
    "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID > ? AND ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = ? ORDER BY "
    "TEXT_MESSAGE_ID ASC LIMIT ?";
constexpr char kTextMessageDiscussions[] =
    "SELECT TEXT_MESSAGE_ID, PARENT_TEXT_MESSAGE_ID, CREATED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY "
    "TEXT_MESSAGE_ID ASC";
constexpr char kTextMessageUnreadOfUser[] =
    "SELECT TEXT_MESSAGE_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID IN (SELECT ROOM_ID FROM "
    "USER_TO_ROOM_RELATION WHERE USER_ID = ?) ORDER BY TEXT_MESSAGE_ID ASC";
constexpr char kTextMessageFirstTopLevelFrom[] =
    "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = 0 AND CREATED_UTC_MILLIS "
    ">= ? ORDER BY TEXT_MESSAGE_ID ASC";
constexpr char kTextMessageLastTopLevelBefore[] =
    "SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = 0 AND CREATED_UTC_MILLIS "
    "< ? ORDER BY TEXT_MESSAGE_ID DESC";

// Tells whether one user's read time is among a message's properties. Every decoded read-timestamp user id is
// eight bytes copied from the properties, so bytes that do not contain the user's eight at all need no
// decoding: most unread messages are told apart by a byte search.
class ReadTimestampProbe
{
public:
    explicit ReadTimestampProbe(qint64 userId)
        : m_userId(userId)
    {
        ByteArrayWriter writer;
        writer.writeInt64(userId);
        m_userIdBytes = writer.data();
    }

    bool hasRead(const QByteArray &properties) const
    {
        return properties.contains(m_userIdBytes)
            && TextMessageProperties::readTimestampsFromByteArray(properties).contains(m_userId);
    }

private:
    qint64 m_userId;
    QByteArray m_userIdBytes;
};

// The text is stored as its UTF-8 bytes; a null text stays NULL.
QByteArray textMessageTextBytes(const QString &text)
{
    return text.isNull() ? QByteArray() : text.toUtf8();
}

// The first column of the first row, if there is a row.
std::optional<qint64> textMessageFirstId(QSqlQuery *query, const SourceLocation &location = SourceLocation::current())
{
    return SqlQueryRunner::findOne<std::optional<qint64>>(
        query, [](const QSqlQuery &row) { return std::optional<qint64>(row.value(0).toLongLong()); }, location);
}

// Rows that come newest first, turned round so that the set takes them in ascending order.
template <typename FromRow>
TextMessageSet textMessagesNewestFirst(QSqlQuery *query, FromRow fromRow,
                                       const SourceLocation &location = SourceLocation::current())
{
    QList<TextMessage> textMessages = SqlQueryRunner::selectList<TextMessage>(query, fromRow, location);
    std::reverse(textMessages.begin(), textMessages.end());
    return TextMessageSet(textMessages);
}

} // namespace

TextMessageDaoImpl::TextMessageDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QString::fromUtf8(kTextMessageTableDdl));
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("TEXT_MESSAGE"),
                                             {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

qint64 TextMessageDaoImpl::nextTextMessageId()
{
    return m_daoImplNeeds->entityIdCounterDao()->nextEntityId(EntityType::TextMessage);
}

void TextMessageDaoImpl::insertTextMessage(const TextMessage &textMessage)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageInsert);
    SqlQueryRunner::bind(query, qlonglong(textMessage.textMessageId()), qlonglong(textMessage.userId()),
                         qlonglong(textMessage.roomId()), qlonglong(textMessage.parentTextMessageId()),
                         textMessage.textMessageType().toInt(), textMessage.textMarkupType().toInt(),
                         textMessageTextBytes(textMessage.text()), textMessage.properties().toByteArray(),
                         qlonglong(textMessage.createdUtcMillis()), qlonglong(textMessage.lastModifiedUtcMillis()));
    SqlQueryRunner::exec(query);
}

void TextMessageDaoImpl::updateTextMessage(const TextMessage &textMessage)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageUpdate);
    SqlQueryRunner::bind(query, qlonglong(textMessage.userId()), qlonglong(textMessage.roomId()),
                         qlonglong(textMessage.parentTextMessageId()), textMessage.textMessageType().toInt(),
                         textMessage.textMarkupType().toInt(), textMessageTextBytes(textMessage.text()),
                         textMessage.properties().toByteArray(), qlonglong(textMessage.createdUtcMillis()),
                         qlonglong(textMessage.lastModifiedUtcMillis()), qlonglong(textMessage.textMessageId()));
    SqlQueryRunner::exec(query);
}

void TextMessageDaoImpl::deleteTextMessageByTextMessageId(qint64 textMessageId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageDelete);
    SqlQueryRunner::bind(query, qlonglong(textMessageId));
    SqlQueryRunner::exec(query);
}

void TextMessageDaoImpl::deleteTextMessagesByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageDeleteByUser);
    SqlQueryRunner::bind(query, qlonglong(userId));
    SqlQueryRunner::exec(query);
}

void TextMessageDaoImpl::deleteTextMessagesByRoomId(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageDeleteByRoom);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    SqlQueryRunner::exec(query);
}

void TextMessageDaoImpl::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageDeleteByRoomAndRange);
    SqlQueryRunner::bind(query, qlonglong(roomId), qlonglong(range.firstEntityId()), qlonglong(range.lastEntityId()));
    SqlQueryRunner::exec(query);
}

TextMessage TextMessageDaoImpl::findTextMessageByTextMessageId(qint64 textMessageId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageFind);
    SqlQueryRunner::bind(query, qlonglong(textMessageId));
    return SqlQueryRunner::findOne<TextMessage>(query, fromRow);
}

TextMessage TextMessageDaoImpl::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageLastByUserAndRoom);
    SqlQueryRunner::bind(query, qlonglong(userId), qlonglong(roomId));
    return SqlQueryRunner::findOne<TextMessage>(query, fromRow);
}

TextMessage TextMessageDaoImpl::lastTopLevelTextMessageInRoom(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageLastTopLevel);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    return SqlQueryRunner::findOne<TextMessage>(query, fromRow);
}

TextMessageSet TextMessageDaoImpl::selectTextMessagesByRoomIdsAndTextMessageType(
    const FlatSet<qint64> &roomIds, const TextMessageType &textMessageType)
{
    // Only the typed integers of the set and the type's number are written into the text.
    QSqlQuery query = SqlQueryRunner::perCallQuery(
        m_daoImplNeeds->database(), QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID IN (")
                                        + int64ListToString(roomIds.values())
                                        + QStringLiteral(") AND TEXT_MESSAGE_TYPE = ")
                                        + QString::number(textMessageType.toInt())
                                        + QStringLiteral(" ORDER BY TEXT_MESSAGE_ID ASC"));
    return SqlQueryRunner::selectSet<TextMessageSet>(&query, fromRow);
}

IssueChart TextMessageDaoImpl::issueChart(const IssueFilter &issueFilter)
{
    QString condition = QStringLiteral("WHERE TEXT_MESSAGE_TYPE = ")
        + QString::number(TextMessageType(TextMessageType::Issue).toInt());
    if (!issueFilter.roomIds().isEmpty())
        condition += QStringLiteral(" AND ROOM_ID IN (") + int64ListToString(issueFilter.roomIds()) + QStringLiteral(") ");
    condition += QLatin1Char(' ');
    QSqlQuery query = SqlQueryRunner::perCallQuery(
        m_daoImplNeeds->database(), QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE ")
                                        + condition + QStringLiteral("ORDER BY TEXT_MESSAGE_ID ASC"));

    IssueChart::TextMessageIdsByIssueStatus idsByStatus;
    QList<qint64> roomIds;
    QList<qint64> userIds;
    QList<qint64> assigneeIds;
    SqlQueryRunner::forEachRow(&query, [&](const QSqlQuery &row) {
        const qint64 userId = row.value(1).toLongLong();
        const qint64 roomId = row.value(2).toLongLong();
        const TextMessageProperties properties = TextMessageProperties::fromByteArray(row.value(3).toByteArray());
        if (!issueFilter.matches(userId, roomId, properties))
            return;
        idsByStatus[properties.m_issueStatus].insert(row.value(0).toLongLong());
        roomIds.append(roomId);
        userIds.append(userId);
        assigneeIds.append(properties.m_issueAssignees);
    });
    return IssueChart(idsByStatus, FlatSet<qint64>(roomIds), FlatSet<qint64>(userIds), FlatSet<qint64>(assigneeIds));
}

FlatSet<qint64> TextMessageDaoImpl::selectAllTextMessageIds()
{
    return SqlQueryRunner::selectIds(m_daoImplNeeds->preparedQuery(kTextMessageAllIds));
}

FlatSet<qint64> TextMessageDaoImpl::selectTextMessageIdsByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageIdsByUser);
    SqlQueryRunner::bind(query, qlonglong(userId));
    return SqlQueryRunner::selectIds(query);
}

FlatSet<qint64> TextMessageDaoImpl::selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageIdsByUserAndRoom);
    SqlQueryRunner::bind(query, qlonglong(userId), qlonglong(roomId));
    return SqlQueryRunner::selectIds(query);
}

TextMessageSet TextMessageDaoImpl::selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds)
{
    // Only the typed integers of the set are written into the text.
    QSqlQuery query = SqlQueryRunner::perCallQuery(
        m_daoImplNeeds->database(), QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID IN (")
                                        + int64ListToString(textMessageIds.values())
                                        + QStringLiteral(") ORDER BY TEXT_MESSAGE_ID ASC"));
    return SqlQueryRunner::selectSet<TextMessageSet>(&query, fromRow);
}

EntityIdToLastModifiedMap TextMessageDaoImpl::textMessageIdToLastModifiedMap(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageRoomMap);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    return SqlQueryRunner::selectIdToLastModifiedMap(query, SqlQueryRunner::IdOrder::Descending);
}

EntityIdToLastModifiedMap TextMessageDaoImpl::textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageRangeMap);
    SqlQueryRunner::bind(query, qlonglong(roomId), qlonglong(range.firstEntityId()), qlonglong(range.lastEntityId()));
    return SqlQueryRunner::selectIdToLastModifiedMap(query);
}

QByteArray TextMessageDaoImpl::textMessagePageListHash(qint64 roomId, int textMessagesPerPage)
{
    return textMessageIdToLastModifiedMap(roomId).toEntityPageList(textMessagesPerPage).calcHash();
}

TextMessageSet TextMessageDaoImpl::selectLatestTextMessagesInRoom(qint64 roomId, qint64 greaterThanTextMessageId,
                                                                  int maxTextMessagesLimit)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageLatest);
    SqlQueryRunner::bind(query, qlonglong(roomId), qlonglong(greaterThanTextMessageId), maxTextMessagesLimit);
    return textMessagesNewestFirst(query, fromRow);
}

TextMessageSet TextMessageDaoImpl::selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                    qint64 boundaryTextMessageId,
                                                                    int maxTextMessagesLimit)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessagePrevious);
    SqlQueryRunner::bind(query, qlonglong(boundaryTextMessageId), qlonglong(roomId), qlonglong(parentTextMessageId),
                         maxTextMessagesLimit);
    return textMessagesNewestFirst(query, fromRow);
}

TextMessageSet TextMessageDaoImpl::selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                qint64 boundaryTextMessageId, int maxTextMessagesLimit)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageNext);
    SqlQueryRunner::bind(query, qlonglong(boundaryTextMessageId), qlonglong(roomId), qlonglong(parentTextMessageId),
                         maxTextMessagesLimit);
    return SqlQueryRunner::selectSet<TextMessageSet>(query, fromRow);
}

UnreadTextMessagesSummary TextMessageDaoImpl::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageUnreadOfUser);
    SqlQueryRunner::bind(query, qlonglong(userId));
    QMap<qint64, FlatSet<qint64>> unreadByRoom;
    const ReadTimestampProbe probe(userId);
    SqlQueryRunner::forEachRow(query, [&](const QSqlQuery &row) {
        if (!probe.hasRead(row.value(2).toByteArray()))
            unreadByRoom[row.value(1).toLongLong()].insert(row.value(0).toLongLong());
    });
    return UnreadTextMessagesSummary(userId, unreadByRoom);
}

void TextMessageDaoImpl::setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds,
                                                                      qint64 userId, qint64 readTimestamp)
{
    for (qint64 textMessageId : textMessageIds) {
        QSqlQuery *select = m_daoImplNeeds->preparedQuery(kTextMessageSelectProperties);
        SqlQueryRunner::bind(select, qlonglong(textMessageId));
        // Without a row the update below changes nothing.
        TextMessageProperties properties = SqlQueryRunner::findOne<TextMessageProperties>(
            select, [](const QSqlQuery &row) { return TextMessageProperties::fromByteArray(row.value(0).toByteArray()); });
        properties.m_textMessageReadTimestamps.insert(userId, readTimestamp);

        QSqlQuery *update = m_daoImplNeeds->preparedQuery(kTextMessageUpdateProperties);
        SqlQueryRunner::bind(update, properties.toByteArray(), qlonglong(textMessageId));
        SqlQueryRunner::exec(update);
        update->finish();
    }
}

FlatSet<qint64> TextMessageDaoImpl::setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                                 qint64 readTimestamp)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageReadersInRoom);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    QList<qint64> unreadIds;
    const ReadTimestampProbe probe(userId);
    SqlQueryRunner::forEachRow(query, [&](const QSqlQuery &row) {
        if (!probe.hasRead(row.value(1).toByteArray()))
            unreadIds.append(row.value(0).toLongLong());
    });
    const FlatSet<qint64> marked(unreadIds);
    TextMessageDao *dao = this;
    dao->setTextMessageReadTimestampsByTextMessageIds(marked, userId, readTimestamp);
    return marked;
}

FlatSet<qint64> TextMessageDaoImpl::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageAuthorsInRoom);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    return SqlQueryRunner::selectIds(query);
}

DiscussionChart TextMessageDaoImpl::discussionChartByRoomId(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kTextMessageDiscussions);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    QList<qint64> topLevelIds;
    DiscussionChart::ChildTextMessageIds childIds;
    DiscussionChart::TextMessageCreatedUtcMillis createdTimes;
    SqlQueryRunner::forEachRow(query, [&](const QSqlQuery &row) {
        const qint64 textMessageId = row.value(0).toLongLong();
        const qint64 parentTextMessageId = row.value(1).toLongLong();
        if (parentTextMessageId < 1)
            topLevelIds.append(textMessageId);
        else
            childIds[parentTextMessageId].insert(textMessageId);
        createdTimes.insert(createdTimes.cend(), textMessageId, row.value(2).toLongLong());
    });
    return DiscussionChart(roomId, FlatSet<qint64>(topLevelIds), childIds, createdTimes);
}

qint64 TextMessageDaoImpl::textMessageCount()
{
    return SqlQueryRunner::selectValue(m_daoImplNeeds->preparedQuery(kTextMessageCount), 0);
}

EntityIdRange TextMessageDaoImpl::topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                                        const TimeRange &createdTimeRange)
{
    QSqlQuery *fromQuery = m_daoImplNeeds->preparedQuery(kTextMessageFirstTopLevelFrom);
    SqlQueryRunner::bind(fromQuery, qlonglong(roomId), qlonglong(createdTimeRange.from()));
    const std::optional<qint64> firstId = textMessageFirstId(fromQuery);
    if (!firstId)
        return EntityIdRange();
    QSqlQuery *beforeQuery = m_daoImplNeeds->preparedQuery(kTextMessageLastTopLevelBefore);
    SqlQueryRunner::bind(beforeQuery, qlonglong(roomId), qlonglong(createdTimeRange.to()));
    const std::optional<qint64> lastId = textMessageFirstId(beforeQuery);
    if (!lastId)
        return EntityIdRange();
    return EntityIdRange(*firstId, *lastId);
}

TextMessage TextMessageDaoImpl::fromRow(const QSqlQuery &query)
{
    return TextMessage(query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong(),
                       query.value(3).toLongLong(), TextMessageType::fromInt(query.value(4).toInt()),
                       TextMarkupType::fromInt(query.value(5).toInt()), QString::fromUtf8(query.value(6).toByteArray()),
                       TextMessageProperties::fromByteArray(query.value(7).toByteArray()), query.value(8).toLongLong(),
                       query.value(9).toLongLong());
}

} // namespace storage_impl
