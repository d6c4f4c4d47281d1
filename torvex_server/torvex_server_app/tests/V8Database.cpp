/*
 * Turns a list of table names and column definitions into SQL and passes it to the sqlite3 client,
 * while the checksum reads the same file directly. Tables have to exist before rows are added.
 * Nothing is cached, so a checksum describes the file at the moment of the call.
 */
#include "V8Database.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// The column order matters, because the tests insert rows with VALUES and no column names.
const char *const OldTables[][2] = {
    {"ID_COUNTER", "ENTITY_TYPE INTEGER, NEXT_ENTITY_ID INTEGER"},
    {"ROOM", "ROOM_ID INTEGER, ROOM_TYPE INTEGER, ROOM_NAME TEXT, LAST_MODIFIED_UTC_MILLIS INTEGER"},
    {"USER", "USER_ID INTEGER, USER_NAME TEXT, PASSWORD_HASH TEXT, ACCOUNT_STATUS INTEGER, USER_ROLES INTEGER, "
             "PROFILE_FIELDS BLOB, LAST_MODIFIED_UTC_MILLIS INTEGER"},
    {"USER_TO_ROOM_RELATION", "USER_ID INTEGER, ROOM_ID INTEGER, STATE INTEGER"},
    {"USER_PICTURE", "USER_ID INTEGER, USER_PICTURE_DATA BLOB, LAST_MODIFIED_UTC_MILLIS INTEGER"},
    {"TEXT_MESSAGE", "TEXT_MESSAGE_ID INTEGER, USER_ID INTEGER, ROOM_ID INTEGER, PARENT_TEXT_MESSAGE_ID INTEGER, "
                     "CONTENT_TYPE INTEGER, CONTENT BLOB, PRIORITY INTEGER, METADATA BLOB, CREATED_UTC_MILLIS "
                     "INTEGER, LAST_MODIFIED_UTC_MILLIS INTEGER"},
    {"ATTACHMENT", "ATTACHMENT_ID INTEGER, TEXT_MESSAGE_ID INTEGER, ROOM_ID INTEGER, ATTACHMENT_STATE INTEGER, "
                   "FILE_NAME TEXT, FILE_SIZE INTEGER, FILE_CHECKSUM BLOB, FILE_METADATA BLOB, HAS_THUMBNAIL "
                   "INTEGER, LAST_MODIFIED_UTC_MILLIS INTEGER"},
    {"ATTACHMENT_DOWNLOAD_TASK", "ATTACHMENT_ID INTEGER, FILE_PATH_NAME TEXT, STATE INTEGER"},
    {"ATTACHMENT_UPLOAD_TASK", "ATTACHMENT_ID INTEGER, FILE_PATH_NAME TEXT, STATE INTEGER"},
    {"LOCAL_DATA_ITEM", "LOCAL_DATA_ITEM_ID INTEGER, DATA_TYPE INTEGER, DATA BLOB"},
    {"SERVER_PROPERTY", "TYPE INTEGER, DATA BLOB"},
};

} // namespace

V8Database::V8Database(const QString &filePath)
    : m_filePath(filePath)
    , m_cli(filePath)
{
}

void V8Database::createTables(const QString &leftOutTable) const
{
    QString sql;
    // The default null name equals no entry, so all eleven tables are created; a misspelt name has
    // the same effect.
    for (const auto &table : OldTables) {
        if (QLatin1String(table[0]) != leftOutTable)
            sql += QStringLiteral("CREATE TABLE %1 (%2);").arg(QLatin1String(table[0]), QLatin1String(table[1]));
    }
    m_cli.run(sql);
}

// Needs the tables. The message gets 3000 as created and 3001 as modified time, so a mix-up of the
// two would show.
void V8Database::addMinimalContent() const
{
    m_cli.run(QStringLiteral(
        "INSERT INTO ROOM VALUES (1, 0, 'General', 1000);"
        "INSERT INTO USER VALUES (1, 'anna', '5baa61e4c9b93f3f0682250b6cf8331b7ee68fd8', 0, 0, NULL, 2000);"
        "INSERT INTO TEXT_MESSAGE VALUES (1, 1, 1, 0, 1, CAST('hello' AS BLOB), 3, NULL, 3000, 3001);"));
}

// Gives an SQL blob literal: the bytes 01 and ff become X'01ff'.
QString V8Database::blob(const QByteArray &bytes)
{
    return QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex()));
}

QByteArray V8Database::sha256() const
{
    QFile file(m_filePath);
    // The empty array differs from a 32-byte digest, so a file that vanished between two calls is
    // noticed.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
