/*
 * Keeps at most one picture per user in the USER_PICTURE table, and answers cheaper questions
 * about pictures without loading the images. Fixed statements come from DaoImplNeeds and are bound
 * by position, while the checksum query is built for each call because its id list varies in
 * length. Whole rows pass through fromRow, and the checksum and last-modified queries select just
 * the columns they need. The constructor creates the table, so it has to run before the other
 * methods.
 */
#include "storage_impl/UserPictureDaoImpl.h"

#include "prime/TimeRange.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/StatementRunner.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace storage_impl {

namespace {

// USER_ID is primary key and foreign key at once, which limits a user to one picture. Where SQLite
// enforces foreign keys, the user has to be inserted before the picture, and the picture deleted
// before the user.
constexpr char kPictureTableDdl[] =
    "CREATE TABLE IF NOT EXISTS USER_PICTURE (USER_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, PROPERTIES BLOB, "
    "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, "
    "FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))";
constexpr char kPictureInsert[] =
    "INSERT INTO USER_PICTURE (USER_ID, IMAGE_DATA, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) "
    "VALUES (?, ?, ?, ?, ?)";
constexpr char kPictureUpdate[] =
    "UPDATE USER_PICTURE SET IMAGE_DATA = ?, PROPERTIES = ?, CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? "
    "WHERE USER_ID = ?";
constexpr char kPictureDelete[] = "DELETE FROM USER_PICTURE WHERE USER_ID = ?";
constexpr char kPictureFind[] = "SELECT * FROM USER_PICTURE WHERE USER_ID = ?";
constexpr char kPictureLastModified[] = "SELECT LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE WHERE USER_ID = ?";
constexpr char kPictureCount[] = "SELECT COUNT (*) FROM USER_PICTURE";

// Fixes the byte order so that the same number hashes alike on every platform: 1 is added as the
// byte 01 followed by seven zero bytes.
void addLittleEndian(QCryptographicHash *hash, qint64 value)
{
    const qint64 littleEndian = qToLittleEndian(value);
    hash->addData(QByteArrayView(reinterpret_cast<const char *>(&littleEndian), sizeof(littleEndian)));
}

} // namespace

UserPictureDaoImpl::UserPictureDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    // No further index is requested: the lookups here go by USER_ID, which the primary key already
    // covers.
    m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(kPictureTableDdl));
}

// Fails on the primary key when the user already has a picture; replacing one is the job of
// updateUserPicture.
void UserPictureDaoImpl::insertUserPicture(const UserPicture &userPicture)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kPictureInsert), qint64(userPicture.userId()),
                              userPicture.imageData(), userPicture.properties().toByteArray(),
                              qint64(userPicture.createdUtcMillis()), qint64(userPicture.lastModifiedUtcMillis()));
}

void UserPictureDaoImpl::updateUserPicture(const UserPicture &userPicture)
{
    // The id is bound last, to match the WHERE clause at the end of kPictureUpdate.
    StatementRunner::execWith(m_daoImplNeeds->statement(kPictureUpdate), userPicture.imageData(),
                              userPicture.properties().toByteArray(), qint64(userPicture.createdUtcMillis()),
                              qint64(userPicture.lastModifiedUtcMillis()), qint64(userPicture.userId()));
}

void UserPictureDaoImpl::deleteUserPictureByUserId(qint64 userId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kPictureDelete), userId);
}

UserPicture UserPictureDaoImpl::findUserPictureByUserId(qint64 userId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kPictureFind);
    StatementRunner::bind(statement, userId);
    return StatementRunner::findOne<UserPicture>(statement, fromRow);
}

QByteArray UserPictureDaoImpl::usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds)
{
    // Only the typed integers of the set are written into the text.
    const PreparedSqlStatement perCall = StatementRunner::perCallStatement(
        m_daoImplNeeds->database(),
        QStringLiteral("SELECT USER_ID, LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE WHERE USER_ID IN (")
            + int64ListToString(userIds.values()) + QStringLiteral(") ORDER BY USER_ID ASC"));
    // Each row found adds 16 bytes, the id and then the time, so two users with pictures hash 32
    // bytes. Users without a picture add nothing. ORDER BY in the query is essential, since the
    // same rows in another order would give another hash. Without rows the result is the SHA-1 of
    // empty input, which is 20 bytes long and not an empty array.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    StatementRunner::forEachRow(perCall.statement(), [&hash](const SqlStatement &row) {
        addLittleEndian(&hash, row.int64(0));
        addLittleEndian(&hash, row.int64(1));
    });
    return hash.result();
}

// Selects the one column, so the image is not part of the result as it is in
// findUserPictureByUserId.
qint64 UserPictureDaoImpl::userPictureLastModifiedUtcMillisByUserId(qint64 userId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kPictureLastModified);
    StatementRunner::bind(statement, userId);
    return StatementRunner::selectValue(statement, -1);
}

qint64 UserPictureDaoImpl::userPictureCount()
{
    // COUNT yields a row even for an empty table, so a count of zero comes from the query itself
    // and not from the fallback.
    return StatementRunner::selectValue(m_daoImplNeeds->statement(kPictureCount), 0);
}

// Column 2, PROPERTIES, is skipped, which is why the indexes jump from 1 to 3.
UserPicture UserPictureDaoImpl::fromRow(const SqlStatement &row)
{
    // The properties have no fields; whatever the column holds gives the empty record.
    return UserPicture(row.int64(0), row.bytes(1), UserPictureProperties(), row.int64(3), row.int64(4));
}

} // namespace storage_impl
