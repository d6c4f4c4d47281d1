/*
 * Reads and writes messages as rows of one SQLite table. Fixed queries take a statement for one of
 * the SQL constants, bind values in placeholder order and run it through StatementRunner, while
 * three queries build their text per call. Full rows become TextMessage objects in fromRow, which
 * relies on the column order of the table. Read times live inside the PROPERTIES blob, so unread
 * messages are found by scanning rows in C++ rather than by a WHERE clause. The latest, previous
 * and next pages are cut by id, not by creation time.
 */
#include "storage_impl/TextMessageDaoImpl.h"

#include "prime/TimeRange.h"
#include "serialization/ByteArrayWriter.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/StatementRunner.h"
#include "sync/EntityPageList.h"

#include <algorithm>
#include <optional>

namespace storage_impl {

namespace {

// The column order is a contract: the SELECT * queries hand their rows to fromRow, which reads
// columns 0 to 9 by position. IF NOT EXISTS leaves a table that is already there as it is, so an
// edit of this text does not reach existing databases.
constexpr char kTextMessageTableDdl[] =
    "CREATE TABLE IF NOT EXISTS TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID INTEGER NOT NULL, ROOM_ID "
    "INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, TEXT_MESSAGE_TYPE INTEGER NOT NULL, TEXT_MARKUP_TYPE "
    "INTEGER NOT NULL, TEXT_MESSAGE_TEXT TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
    "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) "
    "REFERENCES ROOM (ROOM_ID))";
// The ten placeholders follow the column list, and insertTextMessage must pass its values in that
// same order.
constexpr char kTextMessageInsert[] =
    "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TYPE, "
    "TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?)";
// The id comes last here, not first as in the insert, because its placeholder stands in the WHERE
// clause.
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
// For a user with no message in the room MAX gives NULL, which equals no id, so the query returns
// no row.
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
// The descending order is matched by IdOrder::Descending in textMessageIdToLastModifiedMap; change
// both together.
constexpr char kTextMessageRoomMap[] = "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE "
                                       "ROOM_ID = ? ORDER BY TEXT_MESSAGE_ID DESC";
constexpr char kTextMessageRangeMap[] =
    "SELECT TEXT_MESSAGE_ID, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND ? <= TEXT_MESSAGE_ID AND "
    "TEXT_MESSAGE_ID <= ? ORDER BY TEXT_MESSAGE_ID ASC";
// Descending order makes LIMIT keep the highest ids. There is no condition on the parent, so
// replies are included.
constexpr char kTextMessageLatest[] =
    "SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID = ? AND TEXT_MESSAGE_ID > ? ORDER BY TEXT_MESSAGE_ID DESC LIMIT ?";
// Descending order makes LIMIT keep the ids nearest below the boundary rather than the oldest ones
// in the room.
constexpr char kTextMessagePrevious[] =
    "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID < ? AND ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = ? ORDER BY "
    "TEXT_MESSAGE_ID DESC LIMIT ?";
// Ascending order makes LIMIT keep the ids nearest above the boundary.
constexpr char kTextMessageNext[] =
    "SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID > ? AND ROOM_ID = ? AND PARENT_TEXT_MESSAGE_ID = ? ORDER BY "
    "TEXT_MESSAGE_ID ASC LIMIT ?";
constexpr char kTextMessageDiscussions[] =
    "SELECT TEXT_MESSAGE_ID, PARENT_TEXT_MESSAGE_ID, CREATED_UTC_MILLIS FROM TEXT_MESSAGE WHERE ROOM_ID = ? ORDER BY "
    "TEXT_MESSAGE_ID ASC";
// Returns the messages of the user's rooms whether read or not, the user's own among them; the
// caller sorts out the unread ones from PROPERTIES.
constexpr char kTextMessageUnreadOfUser[] =
    "SELECT TEXT_MESSAGE_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE ROOM_ID IN (SELECT ROOM_ID FROM "
    "USER_TO_ROOM_RELATION WHERE USER_ID = ?) ORDER BY TEXT_MESSAGE_ID ASC";
// The start time is inclusive here and the end time is exclusive in the next query, so two
// adjoining time ranges do not share a message.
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
    // The id is turned into bytes once here, so that a scan over many rows does not repeat it for
    // each row.
    explicit ReadTimestampProbe(qint64 userId)
        : m_userId(userId)
    {
        ByteArrayWriter writer;
        writer.writeInt64(userId);
        m_userIdBytes = writer.data();
    }

    // A missing byte pattern settles the answer as unread. A hit does not settle it, since the
    // same eight bytes may occur in some other value, so it is confirmed by decoding the
    // timestamps. The order of the two tests matters for speed only.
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
std::optional<qint64> textMessageFirstId(SqlStatement statement,
                                         const SourceLocation &location = SourceLocation::current())
{
    // The optional keeps a missing row apart from every possible id. Passing the location on makes
    // a failure name the calling DAO method instead of this helper.
    return StatementRunner::findOne<std::optional<qint64>>(
        statement, [](const SqlStatement &row) { return std::optional<qint64>(row.int64(0)); }, location);
}

// Rows that come newest first, turned round so that the set takes them in ascending order.
template <typename FromRow>
TextMessageSet textMessagesNewestFirst(SqlStatement statement, FromRow fromRow,
                                       const SourceLocation &location = SourceLocation::current())
{
    // The SQL has to sort descending for its LIMIT to pick the right rows, so the order is put
    // right only afterwards: rows 10, 9, 8 become 8, 9, 10.
    QList<TextMessage> textMessages = StatementRunner::selectList<TextMessage>(statement, fromRow, location);
    std::reverse(textMessages.begin(), textMessages.end());
    return TextMessageSet(textMessages);
}

} // namespace

TextMessageDaoImpl::TextMessageDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    // The table must exist before indexes can be created on it. The two indexed columns are the
    // ones that the queries by user and by room filter on.
    m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(kTextMessageTableDdl));
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("TEXT_MESSAGE"),
                                             {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

// Ids come from the shared counter and not from SQLite. Nothing is written to TEXT_MESSAGE here;
// the id has to be put into the message that is later inserted.
qint64 TextMessageDaoImpl::nextTextMessageId()
{
    return m_daoImplNeeds->entityIdCounterDao()->nextEntityId(EntityType::TextMessage);
}

// The message must already carry its id. A second insert with the same id breaks the primary key
// and fails, as the statement does not replace rows.
void TextMessageDaoImpl::insertTextMessage(const TextMessage &textMessage)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kTextMessageInsert), qint64(textMessage.textMessageId()),
                              qint64(textMessage.userId()), qint64(textMessage.roomId()),
                              qint64(textMessage.parentTextMessageId()), textMessage.textMessageType().toInt(),
                              textMessage.textMarkupType().toInt(), textMessageTextBytes(textMessage.text()),
                              textMessage.properties().toByteArray(), qint64(textMessage.createdUtcMillis()),
                              qint64(textMessage.lastModifiedUtcMillis()));
}

// Rewrites every column except the id, and an id without a row changes nothing. The PROPERTIES
// blob is replaced as a whole, read timestamps included, so the given message should hold the
// current ones.
void TextMessageDaoImpl::updateTextMessage(const TextMessage &textMessage)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kTextMessageUpdate), qint64(textMessage.userId()),
                              qint64(textMessage.roomId()), qint64(textMessage.parentTextMessageId()),
                              textMessage.textMessageType().toInt(), textMessage.textMarkupType().toInt(),
                              textMessageTextBytes(textMessage.text()), textMessage.properties().toByteArray(),
                              qint64(textMessage.createdUtcMillis()), qint64(textMessage.lastModifiedUtcMillis()),
                              qint64(textMessage.textMessageId()));
}

// Replies to the message stay in the table with their old parent id, as PARENT_TEXT_MESSAGE_ID has
// no foreign key.
void TextMessageDaoImpl::deleteTextMessageByTextMessageId(qint64 textMessageId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kTextMessageDelete), textMessageId);
}

void TextMessageDaoImpl::deleteTextMessagesByUserId(qint64 userId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kTextMessageDeleteByUser), userId);
}

void TextMessageDaoImpl::deleteTextMessagesByRoomId(qint64 roomId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kTextMessageDeleteByRoom), roomId);
}

// Both ends are inclusive: the range 10 to 12 deletes 10, 11 and 12, but only where the message
// belongs to the given room.
void TextMessageDaoImpl::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId, const EntityIdRange &range)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kTextMessageDeleteByRoomAndRange), roomId,
                              qint64(range.firstEntityId()), qint64(range.lastEntityId()));
}

TextMessage TextMessageDaoImpl::findTextMessageByTextMessageId(qint64 textMessageId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageFind);
    StatementRunner::bind(statement, textMessageId);
    return StatementRunner::findOne<TextMessage>(statement, fromRow);
}

// The last message is the one with the highest id, whatever its creation time, and replies count
// too.
TextMessage TextMessageDaoImpl::lastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageLastByUserAndRoom);
    StatementRunner::bind(statement, userId, roomId);
    return StatementRunner::findOne<TextMessage>(statement, fromRow);
}

// A parent id below 1 marks a message as top-level, so replies are passed over even when they are
// newer.
TextMessage TextMessageDaoImpl::lastTopLevelTextMessageInRoom(qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageLastTopLevel);
    StatementRunner::bind(statement, roomId);
    return StatementRunner::findOne<TextMessage>(statement, fromRow);
}

// The text is built per call because the number of room ids varies. An empty set yields IN (),
// which SQLite accepts and which matches no row.
TextMessageSet TextMessageDaoImpl::selectTextMessagesByRoomIdsAndTextMessageType(const FlatSet<qint64> &roomIds,
                                                                                 const TextMessageType &textMessageType)
{
    // Only the typed integers of the set and the type's number are written into the text.
    const PreparedSqlStatement perCall = StatementRunner::perCallStatement(
        m_daoImplNeeds->database(),
        QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE ROOM_ID IN (") + int64ListToString(roomIds.values())
            + QStringLiteral(") AND TEXT_MESSAGE_TYPE = ") + QString::number(textMessageType.toInt())
            + QStringLiteral(" ORDER BY TEXT_MESSAGE_ID ASC"));
    return StatementRunner::selectSet<TextMessageSet>(perCall.statement(), fromRow);
}

// Filters in two steps. SQL narrows the rows to issues and, where rooms are given, to those rooms;
// what depends on the PROPERTIES blob can only be decided by IssueFilter::matches after decoding
// each row.
IssueChart TextMessageDaoImpl::issueChart(const IssueFilter &issueFilter)
{
    QString condition =
        QStringLiteral("WHERE TEXT_MESSAGE_TYPE = ") + QString::number(TextMessageType(TextMessageType::Issue).toInt());
    // No rooms in the filter means no restriction by room. Without this test an empty list would
    // become IN () and the chart would be empty.
    if (!issueFilter.roomIds().isEmpty())
        condition +=
            QStringLiteral(" AND ROOM_ID IN (") + int64ListToString(issueFilter.roomIds()) + QStringLiteral(") ");
    // Keeps ORDER BY apart from the type number, which ends the condition when there is no room
    // clause.
    condition += QLatin1Char(' ');
    const PreparedSqlStatement perCall = StatementRunner::perCallStatement(
        m_daoImplNeeds->database(),
        QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PROPERTIES FROM TEXT_MESSAGE ") + condition
            + QStringLiteral("ORDER BY TEXT_MESSAGE_ID ASC"));

    IssueChart::TextMessageIdsByIssueStatus idsByStatus;
    // These lists take entries for every matching issue, repeats included, and become sets only
    // when the chart is built. Two issues by one user in one room add that user and that room
    // twice.
    QList<qint64> roomIds;
    QList<qint64> userIds;
    QList<qint64> assigneeIds;
    StatementRunner::forEachRow(perCall.statement(), [&](const SqlStatement &row) {
        const qint64 userId = row.int64(1);
        const qint64 roomId = row.int64(2);
        const TextMessageProperties properties = TextMessageProperties::fromByteArray(row.bytes(3));
        // The return leaves the callback for this row only. Rejected issues therefore add neither
        // ids nor rooms, users or assignees to the chart.
        if (!issueFilter.matches(userId, roomId, properties))
            return;
        idsByStatus[properties.m_issueStatus].insert(row.int64(0));
        roomIds.append(roomId);
        userIds.append(userId);
        assigneeIds.append(properties.m_issueAssignees);
    });
    return IssueChart(idsByStatus, FlatSet<qint64>(roomIds), FlatSet<qint64>(userIds), FlatSet<qint64>(assigneeIds));
}

FlatSet<qint64> TextMessageDaoImpl::selectAllTextMessageIds()
{
    return StatementRunner::selectIds(m_daoImplNeeds->statement(kTextMessageAllIds));
}

FlatSet<qint64> TextMessageDaoImpl::selectTextMessageIdsByUserId(qint64 userId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageIdsByUser);
    StatementRunner::bind(statement, userId);
    return StatementRunner::selectIds(statement);
}

FlatSet<qint64> TextMessageDaoImpl::selectTextMessageIdsByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageIdsByUserAndRoom);
    StatementRunner::bind(statement, userId, roomId);
    return StatementRunner::selectIds(statement);
}

// Ids without a row are simply absent from the result, so it can be smaller than the given set. An
// empty set matches nothing.
TextMessageSet TextMessageDaoImpl::selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds)
{
    // Only the typed integers of the set are written into the text.
    const PreparedSqlStatement perCall = StatementRunner::perCallStatement(
        m_daoImplNeeds->database(),
        QStringLiteral("SELECT * FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID IN (")
            + int64ListToString(textMessageIds.values()) + QStringLiteral(") ORDER BY TEXT_MESSAGE_ID ASC"));
    return StatementRunner::selectSet<TextMessageSet>(perCall.statement(), fromRow);
}

EntityIdToLastModifiedMap TextMessageDaoImpl::textMessageIdToLastModifiedMap(qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageRoomMap);
    StatementRunner::bind(statement, roomId);
    // The rows arrive with the highest id first, and the runner has to be told so.
    return StatementRunner::selectIdToLastModifiedMap(statement, StatementRunner::IdOrder::Descending);
}

// Both ends of the range are inclusive, and the rows come in ascending order, unlike in the
// overload for the whole room.
EntityIdToLastModifiedMap TextMessageDaoImpl::textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageRangeMap);
    StatementRunner::bind(statement, roomId, qint64(range.firstEntityId()), qint64(range.lastEntityId()));
    return StatementRunner::selectIdToLastModifiedMap(statement);
}

// Reads the ids and modification times of the whole room on each call, cuts them into pages and
// hashes those. Only these two columns enter the hash, so a change that leaves
// LAST_MODIFIED_UTC_MILLIS alone, such as setting read timestamps, does not alter it.
QByteArray TextMessageDaoImpl::textMessagePageListHash(qint64 roomId, int textMessagesPerPage)
{
    return textMessageIdToLastModifiedMap(roomId).toEntityPageList(textMessagesPerPage).calcHash();
}

// The lower bound is exclusive. With ids 1 to 10 in the room, a bound of 4 and a limit of 3, the
// query yields 10, 9, 8 and the set is built from 8, 9, 10; ids 5 to 7 are left out. SQLite takes
// a negative limit as no limit.
TextMessageSet TextMessageDaoImpl::selectLatestTextMessagesInRoom(qint64 roomId, qint64 greaterThanTextMessageId,
                                                                  int maxTextMessagesLimit)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageLatest);
    StatementRunner::bind(statement, roomId, greaterThanTextMessageId, maxTextMessagesLimit);
    return textMessagesNewestFirst(statement, fromRow);
}

// Pages backwards among messages with the same parent; parent 0 pages through top-level ones. The
// boundary itself is excluded: with ids 1 to 10, a boundary of 8 and a limit of 3, rows 7, 6, 5
// are turned round to 5, 6, 7.
TextMessageSet TextMessageDaoImpl::selectPreviousTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                    qint64 boundaryTextMessageId,
                                                                    int maxTextMessagesLimit)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessagePrevious);
    StatementRunner::bind(statement, boundaryTextMessageId, roomId, parentTextMessageId, maxTextMessagesLimit);
    return textMessagesNewestFirst(statement, fromRow);
}

// The forward counterpart, with the boundary excluded as well. With ids 1 to 10, a boundary of 3
// and a limit of 3 it gives 4, 5, 6, which already ascend and need no reversal.
TextMessageSet TextMessageDaoImpl::selectNextTextMessagesInRoom(qint64 roomId, qint64 parentTextMessageId,
                                                                qint64 boundaryTextMessageId, int maxTextMessagesLimit)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageNext);
    StatementRunner::bind(statement, boundaryTextMessageId, roomId, parentTextMessageId, maxTextMessagesLimit);
    return StatementRunner::selectSet<TextMessageSet>(statement, fromRow);
}

// Decides message by message whether the user's read time is missing. A room gets an entry only
// with its first unread message, so rooms that are fully read do not appear in the map.
UnreadTextMessagesSummary TextMessageDaoImpl::unreadTextMessagesSummaryByUserId(qint64 userId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageUnreadOfUser);
    StatementRunner::bind(statement, userId);
    QMap<qint64, FlatSet<qint64>> unreadByRoom;
    const ReadTimestampProbe probe(userId);
    StatementRunner::forEachRow(statement, [&](const SqlStatement &row) {
        if (!probe.hasRead(row.bytesView(2)))
            unreadByRoom[row.int64(1)].insert(row.int64(0));
    });
    return UnreadTextMessagesSummary(userId, unreadByRoom);
}

// Works by read, change and write back for each id, since the timestamps are part of a blob that
// SQL cannot edit. Decoding the whole blob first is what keeps the other properties and the other
// users' read times. LAST_MODIFIED_UTC_MILLIS is not touched.
void TextMessageDaoImpl::setTextMessageReadTimestampsByTextMessageIds(const FlatSet<qint64> &textMessageIds,
                                                                      qint64 userId, qint64 readTimestamp)
{
    for (qint64 textMessageId : textMessageIds) {
        const SqlStatement select = m_daoImplNeeds->statement(kTextMessageSelectProperties);
        StatementRunner::bind(select, textMessageId);
        // Without a row the update below changes nothing.
        TextMessageProperties properties = StatementRunner::findOne<TextMessageProperties>(
            select, [](const SqlStatement &row) { return TextMessageProperties::fromByteArray(row.bytes(0)); });
        properties.m_textMessageReadTimestamps.insert(userId, readTimestamp);

        StatementRunner::execWith(m_daoImplNeeds->statement(kTextMessageUpdateProperties), properties.toByteArray(),
                                  textMessageId);
    }
}

// Marks only messages the user has not read yet, so earlier read times stay as they are. The
// returned ids are those that were unread at the scan; repeating the call at once returns an empty
// set.
FlatSet<qint64> TextMessageDaoImpl::setReadTimestampsForUnreadTextMessagesInRoom(qint64 roomId, qint64 userId,
                                                                                 qint64 readTimestamp)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageReadersInRoom);
    StatementRunner::bind(statement, roomId);
    // Ids are collected first and written after the scan has ended, so that no row is updated
    // under the running SELECT on the same table.
    QList<qint64> unreadIds;
    const ReadTimestampProbe probe(userId);
    StatementRunner::forEachRow(statement, [&](const SqlStatement &row) {
        if (!probe.hasRead(row.bytesView(1)))
            unreadIds.append(row.int64(0));
    });
    const FlatSet<qint64> marked(unreadIds);
    TextMessageDao *dao = this;
    dao->setTextMessageReadTimestampsByTextMessageIds(marked, userId, readTimestamp);
    return marked;
}

FlatSet<qint64> TextMessageDaoImpl::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageAuthorsInRoom);
    StatementRunner::bind(statement, roomId);
    return StatementRunner::selectIds(statement);
}

// Splits a room into top-level messages and replies grouped by parent id. Rows 5 with parent 0,
// and 6 and 7 with parent 5, give top-level 5 and the children 6 and 7 under key 5. The parent is
// not looked up, so replies to a deleted message still form a group.
DiscussionChart TextMessageDaoImpl::discussionChartByRoomId(qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kTextMessageDiscussions);
    StatementRunner::bind(statement, roomId);
    QList<qint64> topLevelIds;
    DiscussionChart::ChildTextMessageIds childIds;
    DiscussionChart::TextMessageCreatedUtcMillis createdTimes;
    StatementRunner::forEachRow(statement, [&](const SqlStatement &row) {
        const qint64 textMessageId = row.int64(0);
        const qint64 parentTextMessageId = row.int64(1);
        if (parentTextMessageId < 1)
            topLevelIds.append(textMessageId);
        else
            childIds[parentTextMessageId].insert(textMessageId);
        // The end is the right hint because the query sorts by ascending id, so each new key is
        // larger than those before it. With another order the hint would be wrong and its saving
        // lost.
        createdTimes.insert(createdTimes.cend(), textMessageId, row.int64(2));
    });
    return DiscussionChart(roomId, FlatSet<qint64>(topLevelIds), childIds, createdTimes);
}

qint64 TextMessageDaoImpl::textMessageCount()
{
    return StatementRunner::selectValue(m_daoImplNeeds->statement(kTextMessageCount), 0);
}

// Finds the lowest top-level id created at or after the start and the highest one created before
// the end. With messages 4, 7 and 9 created at 100, 200 and 300, the times 150 to 300 give the
// range 7 to 7: 4 is too early and 9 falls on the excluded end.
EntityIdRange
TextMessageDaoImpl::topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(qint64 roomId,
                                                                          const TimeRange &createdTimeRange)
{
    const SqlStatement fromQuery = m_daoImplNeeds->statement(kTextMessageFirstTopLevelFrom);
    StatementRunner::bind(fromQuery, roomId, qint64(createdTimeRange.from()));
    const std::optional<qint64> firstId = textMessageFirstId(fromQuery);
    // Nothing was created at or after the start, so the second query is not needed.
    if (!firstId)
        return EntityIdRange();
    const SqlStatement beforeQuery = m_daoImplNeeds->statement(kTextMessageLastTopLevelBefore);
    StatementRunner::bind(beforeQuery, roomId, qint64(createdTimeRange.to()));
    const std::optional<qint64> lastId = textMessageFirstId(beforeQuery);
    if (!lastId)
        return EntityIdRange();
    return EntityIdRange(*firstId, *lastId);
}

// The indexes follow the column order of the CREATE TABLE text, so it can only read rows of SELECT
// * queries. Queries that name their columns number them differently and read them in callbacks of
// their own.
TextMessage TextMessageDaoImpl::fromRow(const SqlStatement &row)
{
    return TextMessage(row.int64(0), row.int64(1), row.int64(2), row.int64(3), TextMessageType::fromInt(row.int32(4)),
                       TextMarkupType::fromInt(row.int32(5)), QString::fromUtf8(row.bytesView(6)),
                       TextMessageProperties::fromByteArray(row.bytes(7)), row.int64(8), row.int64(9));
}

} // namespace storage_impl
