/*
 * Rebuilds a v8 SQLite database as a v9 one, table by table, over two connections that live in the
 * class's members. The entry point checks whether there is work, has a temporary file filled
 * inside one transaction, then flushes and renames it. Most tables stream row by row through
 * convertTable with a small binding function; users go in blocks, because their password verifiers
 * are made on a thread pool. Errors travel as thrown QSqlError up to the entry point, which closes
 * both connections and removes the temporary file. Tables must be filled parents first, since
 * foreign keys are enforced during the inserts.
 */
#include "V8ToV9DatabaseConvertor.h"

#include "directory/PasswordVerifierThreadPool.h"
#include "users/PasswordVerifier.h"
#include "users/UserPictureProperties.h"
#include "users/UserProperties.h"
#include "rooms/UserToRoomRelationProperties.h"
#include "text_messages/TextMessageProperties.h"
#include "attachments/AttachmentProperties.h"
#include "enums/TextMarkupType.h"
#include "enums/TextMessagePriority.h"

#include "serialization/ArgList.h"
#include "storage_impl/PreparedSqlStatement.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSqlError>
#include <QThreadPool>
#include <QtEndian>

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The statements of the current schema for the tables that the conversion fills, in creation order.
constexpr const char *TableStatements[] = {
    "CREATE TABLE IF NOT EXISTS ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, NEXT_ENTITY_ID INTEGER)",
    "CREATE TABLE IF NOT EXISTS ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT NULL, ROOM_NAME TEXT, "
    "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT NULL, "
    "PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT NULL, PROPERTIES BLOB, "
    "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS USER_TO_ROOM_RELATION (USER_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, "
    "PROPERTIES BLOB, PRIMARY KEY (USER_ID, ROOM_ID), FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), "
    "FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))",
    "CREATE TABLE IF NOT EXISTS USER_PICTURE (USER_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, PROPERTIES BLOB, "
    "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, "
    "FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))",
    "CREATE TABLE IF NOT EXISTS TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID INTEGER NOT NULL, ROOM_ID "
    "INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, TEXT_MESSAGE_TYPE INTEGER NOT NULL, TEXT_MARKUP_TYPE "
    "INTEGER NOT NULL, TEXT_MESSAGE_TEXT TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
    "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY (ROOM_ID) "
    "REFERENCES ROOM (ROOM_ID))",
    "CREATE TABLE IF NOT EXISTS ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, TEXT_MESSAGE_ID INTEGER NOT NULL, "
    "ROOM_ID INTEGER NOT NULL, ATTACHMENT_STATE INTEGER NOT NULL, FILE_NAME TEXT, FILE_SIZE INTEGER NOT NULL, "
    "FILE_CHECKSUM BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT "
    "NULL, FOREIGN KEY (TEXT_MESSAGE_ID) REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) REFERENCES "
    "ROOM (ROOM_ID))",
    "CREATE TABLE IF NOT EXISTS ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, "
    "STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))",
    "CREATE TABLE IF NOT EXISTS ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, "
    "STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))",
    "CREATE TABLE IF NOT EXISTS LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER PRIMARY KEY, DATA_TYPE INTEGER NOT NULL, "
    "DATA BLOB)",
    "CREATE TABLE IF NOT EXISTS SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)",
};

// Users whose verifiers are made together on the pool while the main thread reads the next block.
constexpr int UserBlockSize = 64;

// Brackets the conversion of one table in the log; a table whose conversion fails gets no end line.
class LogTableCvt
{
public:
    // The timer starts here, so the time that end() reports runs from construction and covers
    // preparing the statements as well as copying the rows.
    explicit LogTableCvt(const QString &tableName)
        : m_tableName(tableName)
    {
        qDebug().noquote() << QStringLiteral("    Converting ") + m_tableName + QStringLiteral(" table...");
        m_timer.start();
    }

    void end() const
    {
        qDebug().noquote() << QStringLiteral("    Done converting ") + m_tableName + QStringLiteral(" table.")
                                  + QStringLiteral(" (") + QString::number(m_timer.elapsed())
                                  + QStringLiteral(" ms)");
    }

private:
    QString m_tableName;
    QElapsedTimer m_timer;
};

using storage_impl::PreparedSqlStatement;
using storage_impl::SqlStatement;

// For statements without parameters or results. The QSqlError thrown here is what
// tryToConvertIfNotExists() catches and logs, so callers need no check of their own.
void execOrThrow(const QSqlDatabase &database, const char *statement)
{
    const QSqlError error = PreparedSqlStatement::runOnce(SqlStatement::connectionHandle(database), statement);
    if (error.isValid())
        throw error;
}

// A statement of the conversion, prepared on the connection's own SQLite handle; a failure throws the driver's
// words for it.
PreparedSqlStatement preparedOrThrow(const QSqlDatabase &database, const char *sql)
{
    PreparedSqlStatement prepared(SqlStatement::connectionHandle(database), sql);
    if (prepared.isNull())
        throw prepared.prepareError();
    return prepared;
}

// One table's copy on the connections' own SQLite handles: a read that only steps forward, so that big tables
// never sit in memory, and one prepared insert executed per row.
class TableCopy
{
public:
    TableCopy(const QSqlDatabase &v8Database, const QSqlDatabase &v9Database, const char *tableName,
              const char *selectStatement, const char *insertStatement)
        : m_log(QString::fromLatin1(tableName))
        , m_select(preparedOrThrow(v8Database, selectStatement))
        , m_insert(preparedOrThrow(v9Database, insertStatement))
    {
    }

    // False after the last row; a failed fetch throws.
    bool next() { return m_select.statement().step(); }

    // Refers to the row that the last successful next() reached, so it has to be used before
    // next() is called again.
    SqlStatement row() const { return m_select.statement(); }

    // Binds the new row's values before insert().
    SqlStatement newRow() const { return m_insert.statement(); }

    void insert() { m_insert.statement().execute(); }

    // Binds by position from 0, so the list must follow the order of the placeholders in the
    // insert statement and hold one value for each of them.
    void insert(const QVariantList &values)
    {
        const SqlStatement insert = m_insert.statement();
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values.at(i));
        insert.execute();
    }

    void end() const { m_log.end(); }

private:
    // Members are initialised in the order of declaration: with the log first, the start line is
    // written and the clock runs before either statement is prepared. If preparing one of them
    // throws, the start line in the log already tells which table it was.
    LogTableCvt m_log;
    PreparedSqlStatement m_select;
    PreparedSqlStatement m_insert;
};

// Binds the new row made from the old one; what it binds from the old row stays valid until the insert.
using RowBinding = std::function<void(const SqlStatement &oldRow, const SqlStatement &newRow)>;

// Each old row gives exactly one new row. The binding has to fill every placeholder of the insert
// for each row, because one prepared statement serves the whole table. The insert runs before the
// next step of the select, which keeps the data bound from the old row valid. An empty table
// passes straight to the end line.
void convertTable(const QSqlDatabase &v8Database, const QSqlDatabase &v9Database, const char *tableName,
                  const char *selectStatement, const char *insertStatement, const RowBinding &binding)
{
    TableCopy copy(v8Database, v9Database, tableName, selectStatement, insertStatement);
    while (copy.next()) {
        binding(copy.row(), copy.newRow());
        copy.insert();
    }
    copy.end();
}

// Binds the old row's columns unchanged, in their order.
RowBinding copiedColumns(int columnCount)
{
    // The count is captured by value, so the function stays usable after copiedColumns() has
    // returned. It must equal the number of columns in both statements, which have to name them in
    // the same order.
    return [columnCount](const SqlStatement &oldRow, const SqlStatement &newRow) {
        for (int i = 0; i < columnCount; ++i)
            newRow.bindCopy(i, oldRow, i);
    };
}

// A block of old users with their verifiers, which pool threads fill in, one slot each.
struct UserBlock
{
    // Values in the order of the insert into USER, except that the password column holds the old
    // hash until insertUsers() replaces it.
    std::vector<QVariantList> rows;
    std::vector<QString> verifiers;
    // Starts at zero and gets one release per finished job, so acquiring as many permits as there
    // are rows waits for the whole block.
    QSemaphore done;
};

// The password hash has the same position in the old select and in the new insert, so this one
// index serves both for reading the old hash and for writing the verifier.
constexpr int UserPasswordColumn = 2;

void startVerifiers(const std::shared_ptr<UserBlock> &block)
{
    // Sized before the first job starts and never resized later: each job writes only its own
    // element, which needs no lock as long as the vector does not reallocate.
    block->verifiers.resize(block->rows.size());
    for (size_t i = 0; i < block->rows.size(); ++i) {
        // The id and the old hash are copied out here, so the jobs touch nothing in the rows while
        // they run.
        const qint64 userId = block->rows[i].at(0).toLongLong();
        const QString oldHash = block->rows[i].at(UserPasswordColumn).toString();
        // The block is shared with the jobs, so a failed insert may unwind while they still run.
        PasswordVerifierThreadPool::instance()->start([block, i, userId, oldHash] {
            block->verifiers[i] = V8ToV9DatabaseConvertor::passwordVerifierFromOldHash(userId, oldHash);
            block->done.release();
        });
    }
}

void insertUsers(TableCopy *copy, UserBlock *block)
{
    // Blocks until every job of this block has released its permit; only then may the verifiers be
    // read on this thread. An empty block asks for 0 permits and returns at once.
    block->done.acquire(int(block->rows.size()));
    for (size_t i = 0; i < block->rows.size(); ++i) {
        block->rows[i][UserPasswordColumn] = block->verifiers[i];
        copy->insert(block->rows[i]);
    }
}

// The flags of an old relation's STATE; the higher bits are dropped.
constexpr int RelationStateBits = 0xF;

// The byte forms of the relation properties for every value of the flags, made once per conversion.
std::array<QByteArray, RelationStateBits + 1> relationPropertiesByState()
{
    std::array<QByteArray, RelationStateBits + 1> bytes;
    // All 16 combinations are serialised up front, so a relation row costs only a lookup. State 5,
    // binary 0101, for example, gives a moderator with a pinned room that is neither archived nor
    // muted.
    for (int state = 0; state <= RelationStateBits; ++state) {
        UserToRoomRelationProperties properties;
        properties.m_isModerator = state & 0x1;
        properties.m_isArchived = state & 0x2;
        properties.m_isPinned = state & 0x4;
        properties.m_isNotificationsMuted = state & 0x8;
        bytes[size_t(state)] = properties.toByteArray();
    }
    return bytes;
}

// The three listed types are returned with their number unchanged, so this relies on the old
// content types and the current markup types sharing those numbers. Any other value, known or not,
// becomes plain text.
int markupTypeFromContentType(int contentType)
{
    switch (contentType) {
    case TextMarkupType::TextHtml:
    case TextMarkupType::TextMarkdown:
    case TextMarkupType::TextCode:
        return contentType;
    default:
        return TextMarkupType::TextPlain;
    }
}

// Flushing is best effort: a path that cannot be opened is skipped, and the result of the flush is
// not reported. A descriptor opened only for reading is enough, because fsync works on the file
// and not on what was written through that descriptor.
void syncFile(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void removeLeftover(const QString &convertingPath)
{
    // A crash may also leave the rollback journal, which SQLite would replay into a new file of that name.
    QFile::remove(convertingPath + QStringLiteral("-journal"));
    // Runs both before a conversion, since creating the file fails if one of that name exists, and
    // after a failed one. Removing a file that is not there just returns false, which is ignored.
    QFile::remove(convertingPath);
}

} // namespace

// Returns true in three cases without doing anything: no directory, no v8 file, or a v9 file
// already present. The caller cannot tell these from a finished conversion, and false means only
// that an attempt failed. After a failure no v9 file exists, so the next call starts again from
// the beginning.
bool V8ToV9DatabaseConvertor::tryToConvertIfNotExists(const QString &storageDir)
{
    const QDir dir(storageDir);
    if (!dir.exists())
        return true;
    const QString v8Path = dir.absoluteFilePath(QLatin1String(V8FileName));
    if (!QFile::exists(v8Path))
        return true;
    const QString v9Path = dir.absoluteFilePath(QLatin1String(V9FileName));
    // The v8 file stays in place after a conversion, so this check is what keeps later starts from
    // converting it again over newer data.
    if (QFile::exists(v9Path))
        return true;

    qDebug().noquote() << "Start converting database from v8 to v9...";
    QElapsedTimer timer;
    timer.start();
    const QString convertingPath = v9Path + QLatin1String(ConvertingSuffix);
    removeLeftover(convertingPath);
    try {
        convert(v8Path, convertingPath);
        // The contents must reach the disk before the file gets its final name. In the other order
        // a power loss could leave a v9 file with incomplete contents, which the existence check
        // above would accept on the next start.
        syncFile(convertingPath, O_RDONLY);
        if (::rename(QFile::encodeName(convertingPath).constData(), QFile::encodeName(v9Path).constData()) != 0)
            throw QSqlError(QStringLiteral("Cannot rename the converted database file"), QString());
        // The new name is an entry in the directory, so the directory needs its own flush for the
        // rename to survive a power loss.
        syncFile(dir.absolutePath(), O_RDONLY | O_DIRECTORY);
        qDebug("Done converting database. (%lld ms)", static_cast<long long>(timer.elapsed()));
        return true;
    } catch (const QSqlError &error) {
        qCritical() << "Database conversion failed:" << error.text();
    } catch (...) {
        qCritical() << "Database conversion failed:" << "unspecified error";
    }
    // Closing comes before the removal, and it drops a transaction that is still open. The
    // prepared statements are already gone by now, because the stack was unwound before the
    // handler ran. If only the rename failed, convert() has closed both connections already and
    // this call changes nothing.
    closeDatabases();
    removeLeftover(convertingPath);
    return false;
}

void V8ToV9DatabaseConvertor::convert(const QString &v8Path, const QString &convertingPath)
{
    // The file path doubles as the connection name, which keeps the two connections apart from
    // each other and from the default connection. closeDatabases() later unregisters them by that
    // name.
    m_v8Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), v8Path);
    m_v8Database.setDatabaseName(v8Path);
    if (!m_v8Database.open())
        throw m_v8Database.lastError();
    // Made empty by us, so that the data is never readable by others, whatever the umask.
    QFile newFile(convertingPath);
    // NewOnly makes the open fail if the file exists, which is why leftovers are removed
    // beforehand. SQLite takes a file of zero bytes for a new database, so the connection opened
    // below fills this very file and its owner-only permissions stay.
    if (!newFile.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw QSqlError(newFile.errorString(), QString());
    newFile.close();
    m_v9Database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), convertingPath);
    m_v9Database.setDatabaseName(convertingPath);
    if (!m_v9Database.open())
        throw m_v9Database.lastError();
    execOrThrow(m_v9Database, "PRAGMA foreign_keys = ON");
    // One transaction covers the schema and all rows. Besides making the result all or nothing, it
    // spares SQLite a separate commit with a disk flush for each insert.
    execOrThrow(m_v9Database, "BEGIN TRANSACTION");
    createTables();
    convertTables();
    execOrThrow(m_v9Database, "COMMIT");
    // The connections are closed before the caller flushes and renames the file, so SQLite has
    // nothing open under the temporary name at that point.
    closeDatabases();
}

// Runs inside the transaction that convert() has opened; SQLite also rolls back CREATE TABLE, so a
// failing statement leaves no partial schema behind.
void V8ToV9DatabaseConvertor::createTables()
{
    qDebug().noquote() << "  Creating tables...";
    QElapsedTimer timer;
    timer.start();
    for (const char *statement : TableStatements)
        execOrThrow(m_v9Database, statement);
    qDebug("  Done creating tables. (%lld ms)", static_cast<long long>(timer.elapsed()));
}

// The order follows the foreign keys: ROOM and USER come before relations, pictures and messages,
// TEXT_MESSAGE before ATTACHMENT, and ATTACHMENT before both task tables. A child row inserted
// ahead of its parent would violate its constraint and end the conversion. PARENT_TEXT_MESSAGE_ID
// has no foreign key, so the order of the messages among themselves does not matter.
void V8ToV9DatabaseConvertor::convertTables()
{
    qDebug().noquote() << "  Converting tables...";
    QElapsedTimer timer;
    timer.start();
    convertIdCounterTable();
    convertRoomTable();
    convertUserTable();
    convertUserToRoomRelationTable();
    convertUserPictureTable();
    convertTextMessageTable();
    convertAttachmentTable();
    convertAttachmentDownloadTaskTable();
    convertAttachmentUploadTaskTable();
    convertLocalDataItemTable();
    convertServerPropertyTable();
    qDebug("  Done converting tables. (%lld ms)", static_cast<long long>(timer.elapsed()));
}

// The counters can be copied as they are because the other conversions keep the ids of their rows.
// Changing ids anywhere would require adjusting the next id here too.
void V8ToV9DatabaseConvertor::convertIdCounterTable()
{
    convertTable(m_v8Database, m_v9Database, "ID_COUNTER",
                 "SELECT ENTITY_TYPE, NEXT_ENTITY_ID FROM ID_COUNTER",
                 "INSERT INTO ID_COUNTER (ENTITY_TYPE, NEXT_ENTITY_ID) VALUES (?, ?)",
                 copiedColumns(2));
}

void V8ToV9DatabaseConvertor::convertRoomTable()
{
    convertTable(m_v8Database, m_v9Database, "ROOM",
                 "SELECT ROOM_ID, ROOM_TYPE, ROOM_NAME, LAST_MODIFIED_UTC_MILLIS FROM ROOM",
                 "INSERT INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, CREATED_UTC_MILLIS, "
                 "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?)",
                 [](const SqlStatement &oldRow, const SqlStatement &newRow) {
                     newRow.bindCopy(0, oldRow, 0);
                     newRow.bindCopy(1, oldRow, 1);
                     newRow.bindCopy(2, oldRow, 2);
                     // The old select yields nothing for PROPERTIES. The column has no NOT NULL
                     // constraint, so the schema accepts this value whether it is stored as null
                     // or as an empty blob.
                     newRow.bind(3, QByteArray());
                     // No creation time is read from the old row, so its last modification time
                     // fills both NOT NULL columns.
                     newRow.bindCopy(4, oldRow, 3);
                     newRow.bindCopy(5, oldRow, 3);
                 });
}

// Reading and hashing overlap, with at most two blocks held at a time. For 150 users the blocks
// have 64, 64 and 22 rows: the first is inserted after the second was read, the second after the
// third, and the third after the loop. Rows are inserted in the order in which they were read,
// whichever job finishes first.
void V8ToV9DatabaseConvertor::convertUserTable()
{
    TableCopy copy(m_v8Database, m_v9Database, "USER",
                   "SELECT USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, USER_ROLES, PROFILE_FIELDS, "
                   "LAST_MODIFIED_UTC_MILLIS FROM USER",
                   "INSERT INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, IS_ADMIN, PROPERTIES, "
                   "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // The verifiers of one block are made on the pool while the next block is read.
    std::shared_ptr<UserBlock> previous;
    bool hasMoreRows = true;
    // The body runs at least once, so a block exists after the loop even for an empty table. With
    // 128 users the third pass finds no row and leaves an empty block, which the later calls
    // handle as zero jobs and zero inserts.
    while (hasMoreRows) {
        auto block = std::make_shared<UserBlock>();
        // The size must be tested first: calling next() on a full block would step past a row that
        // is then never stored. A full block also leaves hasMoreRows true, so the outer loop goes
        // on.
        while (int(block->rows.size()) < UserBlockSize && (hasMoreRows = copy.next())) {
            const SqlStatement row = copy.row();
            // Only the lowest bit of USER_ROLES survives, as the admin flag: roles 5 gives 1,
            // roles 6 gives 0.
            const int isAdmin = (row.value(4).toLongLong() & 1) ? 1 : 0;
            // Follows the placeholders of the insert. The third value is still the old hash, and
            // the last modification time stands in twice, for creation and modification.
            block->rows.push_back(
                QVariantList{row.value(0), row.value(1), row.value(2), row.value(3), isAdmin,
                             userPropsFromSerializedProfileFields(row.bytesView(5)).toByteArray(),
                             row.value(6), row.value(6)});
        }
        startVerifiers(block);
        if (previous)
            insertUsers(&copy, previous.get());
        previous = block;
    }
    // The loop inserts a block only after reading the one behind it, so the last block is still
    // waiting here.
    insertUsers(&copy, previous.get());
    copy.end();
}

void V8ToV9DatabaseConvertor::convertUserToRoomRelationTable()
{
    convertTable(m_v8Database, m_v9Database, "USER_TO_ROOM_RELATION",
                 "SELECT USER_ID, ROOM_ID, STATE FROM USER_TO_ROOM_RELATION",
                 "INSERT INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) VALUES (?, ?, ?)",
                 [propertiesByState = relationPropertiesByState()](const SqlStatement &oldRow,
                                                                    const SqlStatement &newRow) {
                     newRow.bindCopy(0, oldRow, 0);
                     newRow.bindCopy(1, oldRow, 1);
                     // The mask keeps the index between 0 and 15 for any stored number, negative
                     // ones included: 21, binary 10101, becomes 5. Without it a higher bit would
                     // index past the end of the array.
                     newRow.bind(2, propertiesByState[oldRow.int32(2) & RelationStateBits]);
                 });
}

void V8ToV9DatabaseConvertor::convertUserPictureTable()
{
    convertTable(m_v8Database, m_v9Database, "USER_PICTURE",
                 "SELECT USER_ID, USER_PICTURE_DATA, LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE",
                 "INSERT INTO USER_PICTURE (USER_ID, IMAGE_DATA, PROPERTIES, CREATED_UTC_MILLIS, "
                 "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?)",
                 [](const SqlStatement &oldRow, const SqlStatement &newRow) {
                     newRow.bindCopy(0, oldRow, 0);
                     newRow.bindCopy(1, oldRow, 1);
                     // The old row offers only the image and its time, so each picture gets the
                     // serialised form of default properties.
                     newRow.bind(2, UserPictureProperties().toByteArray());
                     newRow.bindCopy(3, oldRow, 2);
                     newRow.bindCopy(4, oldRow, 2);
                 });
}

void V8ToV9DatabaseConvertor::convertTextMessageTable()
{
    convertTable(m_v8Database, m_v9Database, "TEXT_MESSAGE",
                 "SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, CONTENT_TYPE, CONTENT, PRIORITY, "
                 "METADATA, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE",
                 "INSERT INTO TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, "
                 "TEXT_MESSAGE_TYPE, TEXT_MARKUP_TYPE, TEXT_MESSAGE_TEXT, PROPERTIES, CREATED_UTC_MILLIS, "
                 "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 [](const SqlStatement &oldRow, const SqlStatement &newRow) {
                     // Stays Regular unless the metadata carries a readable type, so messages with
                     // empty or damaged metadata are still converted.
                     TextMessageType type = TextMessageType::Regular;
                     TextMessageProperties properties;
                     // The priority has its own column in the old table; the metadata readers
                     // called next do not touch it.
                     properties.m_priority = TextMessagePriority::fromInt(oldRow.int32(6));
                     processSerializedTextMessageMetadata(oldRow.bytesView(7), &type, &properties);
                     for (int i = 0; i < 4; ++i)
                         newRow.bindCopy(i, oldRow, i);
                     newRow.bind(4, type.toInt());
                     // Positions shift from here on: the old content type at 4 feeds the markup
                     // type at 5, and the old content at 5 goes to 6, because the message type
                     // takes position 4 in the new row.
                     newRow.bind(5, markupTypeFromContentType(oldRow.int32(4)));
                     newRow.bindUtf8Text(6, oldRow, 5);
                     newRow.bind(7, properties.toByteArray());
                     newRow.bindCopy(8, oldRow, 8);
                     newRow.bindCopy(9, oldRow, 9);
                 });
}

void V8ToV9DatabaseConvertor::convertAttachmentTable()
{
    // FILE_METADATA is read with the rest of the row, but the current schema has no place for it.
    convertTable(m_v8Database, m_v9Database, "ATTACHMENT",
                 "SELECT ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, FILE_NAME, FILE_SIZE, "
                 "FILE_CHECKSUM, FILE_METADATA, HAS_THUMBNAIL, LAST_MODIFIED_UTC_MILLIS FROM ATTACHMENT",
                 "INSERT INTO ATTACHMENT (ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, FILE_NAME, "
                 "FILE_SIZE, FILE_CHECKSUM, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 [](const SqlStatement &oldRow, const SqlStatement &newRow) {
                     AttachmentProperties properties;
                     properties.m_hasThumbnail = oldRow.int32(8) != 0;
                     // The first seven columns match one to one. Old column 7, FILE_METADATA, is
                     // skipped, the thumbnail flag at 8 moves into the properties, and the time at
                     // 9 fills both time columns.
                     for (int i = 0; i < 7; ++i)
                         newRow.bindCopy(i, oldRow, i);
                     newRow.bind(7, properties.toByteArray());
                     newRow.bindCopy(8, oldRow, 9);
                     newRow.bindCopy(9, oldRow, 9);
                 });
}

void V8ToV9DatabaseConvertor::convertAttachmentDownloadTaskTable()
{
    convertTable(m_v8Database, m_v9Database, "ATTACHMENT_DOWNLOAD_TASK",
                 "SELECT ATTACHMENT_ID, FILE_PATH_NAME, STATE FROM ATTACHMENT_DOWNLOAD_TASK",
                 "INSERT INTO ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE) VALUES (?, ?, ?)",
                 copiedColumns(3));
}

void V8ToV9DatabaseConvertor::convertAttachmentUploadTaskTable()
{
    convertTable(m_v8Database, m_v9Database, "ATTACHMENT_UPLOAD_TASK",
                 "SELECT ATTACHMENT_ID, FILE_PATH_NAME, STATE FROM ATTACHMENT_UPLOAD_TASK",
                 "INSERT INTO ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE) VALUES (?, ?, ?)",
                 copiedColumns(3));
}

// DATA is carried over without being parsed, so whatever reads it later must still understand the
// form that the old database held.
void V8ToV9DatabaseConvertor::convertLocalDataItemTable()
{
    convertTable(m_v8Database, m_v9Database, "LOCAL_DATA_ITEM",
                 "SELECT LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA FROM LOCAL_DATA_ITEM",
                 "INSERT INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA) VALUES (?, ?, ?)",
                 copiedColumns(3));
}

void V8ToV9DatabaseConvertor::convertServerPropertyTable()
{
    convertTable(m_v8Database, m_v9Database, "SERVER_PROPERTY",
                 "SELECT TYPE, DATA FROM SERVER_PROPERTY",
                 "INSERT INTO SERVER_PROPERTY (TYPE, DATA) VALUES (?, ?)",
                 copiedColumns(2));
}

void V8ToV9DatabaseConvertor::closeDatabases()
{
    // Iterates over pointers so that the assignment below resets the members themselves and not
    // copies of them.
    for (QSqlDatabase *database : {&m_v8Database, &m_v9Database}) {
        // The name has to be taken before the handle is reset, since a default handle has an empty
        // one. That empty name also makes the method repeatable and lets it run when a connection
        // was never added.
        const QString connectionName = database->connectionName();
        database->close();
        // No live handle may remain when the registry drops the connection.
        *database = QSqlDatabase();
        if (!connectionName.isEmpty())
            QSqlDatabase::removeDatabase(connectionName);
    }
}

// Uses nothing but its arguments, so many calls can run on pool threads at once.
QString V8ToV9DatabaseConvertor::passwordVerifierFromOldHash(qint64 userId, const QString &oldHash)
{
    // The lowercase copy serves only the digest test and the wrapping. A verifier is tested and
    // kept in its original case, because changing its letters could change its meaning.
    const QString digest = oldHash.toLower();
    if (PasswordVerifier::isDigest(digest))
        return PasswordVerifier::fromDigest(digest);
    if (PasswordVerifier::isVerifier(oldHash))
        return oldHash;
    // The value itself may be a secret of some kind: only the user is named.
    qWarning() << "Unusable password hash of user" << userId << "converted to one that no password matches";
    // Empty but not null: the column is NOT NULL.
    return QString(QLatin1String(""));
}

namespace {

// Reads the items of a key and value list in pairs: the key at 2k, its value at 2k + 1.
template <typename ReadPair>
void forEachPair(const ArgList &list, const ReadPair &readPair)
{
    // An odd count still gives a last pair: with 5 items the pairs are (0, 1), (2, 3) and (4, 5),
    // where index 5 lies past the end. The readers must therefore check the result of each getter.
    for (qint64 keyIndex = 0; keyIndex < list.count(); keyIndex += 2)
        readPair(keyIndex, keyIndex + 1);
}

// For empty bytes the list is left untouched, so callers have to pass a fresh one.
bool parseList(const QByteArray &bytes, ArgList *list)
{
    // An empty field is a list without items.
    return bytes.isEmpty() || ArgList::fromByteArray(bytes, list);
}

// The range of Julian day numbers that a date can hold.
constexpr qint64 MinJulianDay = -784350574879LL;
constexpr qint64 MaxJulianDay = 784354017364LL;

} // namespace

void V8ToV9DatabaseConvertor::processSerializedTextMessageMetadata(const QByteArray &bytes, TextMessageType *type,
                                                                   TextMessageProperties *properties)
{
    // Keys and values alternate. A list of int8 1, int16 t, int8 5, int64 42 sets the type from t
    // and the assignees to the single id 42. If the list as a whole cannot be parsed, type and
    // properties keep what the caller put in them.
    ArgList list;
    if (!parseList(bytes, &list)) {
        qWarning() << "Incorrect serialized message metadata data";
        return;
    }
    forEachPair(list, [&](qint64 keyIndex, qint64 valueIndex) {
        qint8 key = 0;
        // The range check also lets the default branch of the switch stand for key 6 alone. A pair
        // with a bad key is left out whole, and reading resumes at the next key.
        if (!list.getInt8(keyIndex, &key) || key < 1 || key > 6) {
            qWarning() << "Incorrect metadata type at" << keyIndex;
            return;
        }
        // Each case assigns this within its condition, so that one warning after the switch covers
        // a wrong value type for any key.
        bool isValueRead = false;
        switch (key) {
        case 1: {
            qint16 value = 0;
            if ((isValueRead = list.getInt16(valueIndex, &value)))
                *type = TextMessageType::fromInt(value);
            break;
        }
        case 2: {
            QByteArray value;
            if ((isValueRead = list.getByteArray(valueIndex, &value))) {
                const DateTimeDuration dateTimeDuration = DateTimeDuration::fromByteArray(value);
                // A null duration leaves the property as it was, so it does not erase one from an
                // earlier pair. No warning follows, because the value itself was read.
                if (!dateTimeDuration.isNull())
                    properties->m_dateTimeDuration = dateTimeDuration;
            }
            break;
        }
        case 3: {
            qint8 value = 0;
            if ((isValueRead = list.getInt8(valueIndex, &value)))
                properties->m_issueStatus = IssueStatus::fromInt(value);
            break;
        }
        case 4: {
            qint8 value = 0;
            if ((isValueRead = list.getInt8(valueIndex, &value)))
                properties->m_issueType = IssueType::fromInt(value);
            break;
        }
        case 5: {
            // The old form holds one assignee per pair and the new one a list; a repeated key
            // replaces the list instead of adding to it.
            qint64 value = 0;
            if ((isValueRead = list.getInt64(valueIndex, &value)))
                properties->m_issueAssignees = QList<qint64>{value};
            break;
        }
        // Key 6 holds a nested list in bytes, with its own set of keys.
        default: {
            QByteArray value;
            if ((isValueRead = list.getByteArray(valueIndex, &value)))
                processSerializedTextMessageMetadataProperties(value, properties);
            break;
        }
        }
        if (!isValueRead)
            qWarning() << "Incorrect metadata value type at" << valueIndex;
    });
}

void V8ToV9DatabaseConvertor::processSerializedTextMessageMetadataProperties(const QByteArray &bytes,
                                                                             TextMessageProperties *properties)
{
    ArgList list;
    if (!parseList(bytes, &list)) {
        qWarning() << "Incorrect metadata properties data";
        return;
    }
    forEachPair(list, [&](qint64 keyIndex, qint64 valueIndex) {
        // Keys are 16 bits wide here, unlike the 8-bit keys of the enclosing list. Key 3 passes
        // the check, but no branch below stores its value, so it is dropped without a warning.
        qint16 key = 0;
        if (!list.getInt16(keyIndex, &key) || key < 1 || key > 3) {
            qWarning() << "Incorrect property key type at" << keyIndex;
            return;
        }
        QByteArray value;
        if (!list.getByteArray(valueIndex, &value)) {
            qWarning() << "Incorrect property data type at" << keyIndex;
            return;
        }
        if (key == 1) {
            // The timestamp takes the first 8 bytes, lowest byte first: E8 03 followed by six zero
            // bytes is 1000. Shorter values must be refused, as the read would run past their end;
            // extra bytes are ignored.
            if (value.size() < qsizetype(sizeof(qint64)))
                qWarning() << "Failed to read last edited timestamp";
            else
                properties->m_lastEditedUtcMillis = qFromLittleEndian<qint64>(value.constData());
        } else if (key == 2) {
            const TextMessageReadTimestamps readTimestamps = TextMessageReadTimestamps::fromByteArray(value);
            // Empty timestamps do not replace those from an earlier pair.
            if (!readTimestamps.isEmpty())
                properties->m_textMessageReadTimestamps = readTimestamps;
        }
    });
}

// The layout differs from the message metadata: each item is itself a serialised list, with a
// 16-bit key at 0 and the value at 1. A bad item costs only that field, and bytes that cannot be
// parsed at all give default properties.
UserProperties V8ToV9DatabaseConvertor::userPropsFromSerializedProfileFields(const QByteArray &bytes)
{
    UserProperties properties;
    ArgList list;
    if (!parseList(bytes, &list)) {
        qWarning() << "Invalid serialized profile fields data";
        return properties;
    }
    // The text fields by key; 6 and 11 are read apart.
    QString *const textFields[] = {nullptr,
                                   &properties.m_title,
                                   &properties.m_firstName,
                                   &properties.m_middleName,
                                   &properties.m_lastName,
                                   &properties.m_nickname,
                                   nullptr,
                                   &properties.m_jobTitle,
                                   &properties.m_jobDepartment,
                                   &properties.m_jobDescription};
    // The new properties take a single address, so the old list is collected here and only its
    // first entry is used at the end.
    QStringList emailAddresses;
    // Indexed by key minus 10: key 10 is the phone numbers, 11 the email addresses, 12 the profile
    // links and 13 the postal addresses.
    QStringList *const listFields[] = {&properties.m_phoneNumbers, &emailAddresses, &properties.m_socialProfileUrls,
                                       &properties.m_postalAddresses};
    // Stands for no date of birth, whether the field is absent or stores -1 itself.
    qint64 julianDay = -1;
    for (qint64 index = 0; index < list.count(); ++index) {
        QByteArray fieldBytes;
        if (!list.getByteArray(index, &fieldBytes)) {
            qWarning() << "Serialized profile field at" << index << "has incorrect type";
            continue;
        }
        ArgList field;
        if (!ArgList::fromByteArray(fieldBytes, &field)) {
            qWarning() << "Failed to deserialize profile field at" << index;
            continue;
        }
        qint16 key = 0;
        // This check guards the array lookups below: keys 1 to 9 index the text fields and 10 to
        // 13 the list fields. Adding a key means extending both the range and the matching array.
        if (!field.getInt16(0, &key) || key < 1 || key > 13) {
            qWarning() << "Invalid type of profile field at" << index;
            continue;
        }
        bool isValueRead = false;
        // Must be tested before the text branch, because the text array has a null pointer at
        // index 6.
        if (key == 6) {
            isValueRead = field.getInt64(1, &julianDay);
        } else if (key >= 10) {
            isValueRead = field.getStringList(1, listFields[key - 10]);
        } else {
            isValueRead = field.getString(1, textFields[key]);
        }
        if (!isValueRead)
            qWarning() << "Invalid value of profile field at" << index;
    }
    // The comparison with -1 is needed on its own, because -1 lies within the valid range and
    // would give a real date. A day such as 2451545 becomes 1 January 2000; one out of range
    // leaves the date unset.
    if (julianDay != -1 && julianDay >= MinJulianDay && julianDay <= MaxJulianDay)
        properties.m_dateOfBirth = QDate::fromJulianDay(julianDay);
    // value(0) yields an empty string when the list has no entries, where at(0) would be out of
    // bounds.
    properties.setEmailAddress(emailAddresses.value(0));
    return properties;
}
