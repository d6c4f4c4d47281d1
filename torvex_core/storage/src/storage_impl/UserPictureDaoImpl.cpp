#include "storage_impl/UserPictureDaoImpl.h"

#include "prime/TimeRange.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/SqlQueryRunner.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QtEndian>

namespace storage_impl {

namespace {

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

void addLittleEndian(QCryptographicHash *hash, qint64 value)
{
    const qint64 littleEndian = qToLittleEndian(value);
    hash->addData(QByteArrayView(reinterpret_cast<const char *>(&littleEndian), sizeof(littleEndian)));
}

} // namespace

UserPictureDaoImpl::UserPictureDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QString::fromUtf8(kPictureTableDdl));
}

void UserPictureDaoImpl::insertUserPicture(const UserPicture &userPicture)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kPictureInsert);
    SqlQueryRunner::bind(query, qlonglong(userPicture.userId()), userPicture.imageData(),
                         userPicture.properties().toByteArray(), qlonglong(userPicture.createdUtcMillis()),
                         qlonglong(userPicture.lastModifiedUtcMillis()));
    SqlQueryRunner::exec(query);
}

void UserPictureDaoImpl::updateUserPicture(const UserPicture &userPicture)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kPictureUpdate);
    SqlQueryRunner::bind(query, userPicture.imageData(), userPicture.properties().toByteArray(),
                         qlonglong(userPicture.createdUtcMillis()), qlonglong(userPicture.lastModifiedUtcMillis()),
                         qlonglong(userPicture.userId()));
    SqlQueryRunner::exec(query);
}

void UserPictureDaoImpl::deleteUserPictureByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kPictureDelete);
    SqlQueryRunner::bind(query, qlonglong(userId));
    SqlQueryRunner::exec(query);
}

UserPicture UserPictureDaoImpl::findUserPictureByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kPictureFind);
    SqlQueryRunner::bind(query, qlonglong(userId));
    return SqlQueryRunner::findOne<UserPicture>(query, fromRow);
}

QByteArray UserPictureDaoImpl::usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds)
{
    // Only the typed integers of the set are written into the text.
    QSqlQuery query = SqlQueryRunner::perCallQuery(
        m_daoImplNeeds->database(),
        QStringLiteral("SELECT USER_ID, LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE WHERE USER_ID IN (")
            + int64ListToString(userIds.values()) + QStringLiteral(") ORDER BY USER_ID ASC"));
    SqlQueryRunner::exec(&query);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    while (query.next()) {
        addLittleEndian(&hash, query.value(0).toLongLong());
        addLittleEndian(&hash, query.value(1).toLongLong());
    }
    StorageFailure::check(query);
    return hash.result();
}

qint64 UserPictureDaoImpl::userPictureLastModifiedUtcMillisByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kPictureLastModified);
    SqlQueryRunner::bind(query, qlonglong(userId));
    return SqlQueryRunner::selectValue(query, -1);
}

qint64 UserPictureDaoImpl::userPictureCount()
{
    return SqlQueryRunner::selectValue(m_daoImplNeeds->preparedQuery(kPictureCount), 0);
}

UserPicture UserPictureDaoImpl::fromRow(const QSqlQuery &query)
{
    // The properties have no fields; whatever the column holds gives the empty record.
    return UserPicture(query.value(0).toLongLong(), query.value(1).toByteArray(), UserPictureProperties(),
                       query.value(3).toLongLong(), query.value(4).toLongLong());
}

} // namespace storage_impl
