#include "storage_impl/UserDaoImpl.h"

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/NativeQueryRunner.h"
#include "storage_impl/SqlQueryRunner.h"
#include "users/PasswordVerifier.h"

#include <QSqlQuery>

namespace storage_impl {

namespace {

constexpr char kUserTableDdl[] =
    "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT NULL, "
    "PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT NULL, PROPERTIES BLOB, "
    "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)";
constexpr char kUserInsert[] =
    "INSERT INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, IS_ADMIN, PROPERTIES, CREATED_UTC_MILLIS, "
    "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char kUserDelete[] = "DELETE FROM USER WHERE USER_ID = ?";
constexpr char kUserUpdate[] =
    "UPDATE USER SET USER_NAME = ?, PASSWORD_HASH = ?, ACCOUNT_STATUS = ?, IS_ADMIN = ?, PROPERTIES = ?, "
    "CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE USER_ID = ?";
constexpr char kUserFindById[] = "SELECT * FROM USER WHERE USER_ID = ?";
constexpr char kUserFindByName[] = "SELECT * FROM USER WHERE USER_NAME = ?";
constexpr char kUserSelectAll[] = "SELECT * FROM USER ORDER BY USER_ID ASC";
constexpr char kUserSelectAdmins[] = "SELECT * FROM USER WHERE IS_ADMIN != 0 ORDER BY USER_ID ASC";
constexpr char kUserSelectNonAdmins[] = "SELECT * FROM USER WHERE IS_ADMIN = 0 ORDER BY USER_ID ASC";

void refuseBareDigest(const User &user, const SourceLocation &location = SourceLocation::current())
{
    if (PasswordVerifier::isDigest(user.passwordHash())) {
        StorageFailure::raise(QStringLiteral("Refused to store a bare password digest for user ")
                                  + QString::number(user.userId()),
                              location);
    }
}

} // namespace

UserDaoImpl::UserDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QString::fromUtf8(kUserTableDdl));
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("USER"),
                                             {QStringLiteral("USER_NAME"), QStringLiteral("IS_ADMIN")});
}

qint64 UserDaoImpl::nextUserId()
{
    return m_daoImplNeeds->entityIdCounterDao()->nextEntityId(EntityType::User);
}

void UserDaoImpl::insertUser(const User &user)
{
    refuseBareDigest(user);
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kUserInsert);
    SqlQueryRunner::bind(query, qlonglong(user.userId()), user.userName(), user.passwordHash(),
                         user.status().toInt(), user.isAdmin(), user.properties().toByteArray(),
                         qlonglong(user.createdUtcMillis()), qlonglong(user.lastModifiedUtcMillis()));
    SqlQueryRunner::exec(query);
}

void UserDaoImpl::deleteUserByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kUserDelete);
    SqlQueryRunner::bind(query, qlonglong(userId));
    SqlQueryRunner::exec(query);
}

void UserDaoImpl::updateUser(const User &user)
{
    refuseBareDigest(user);
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kUserUpdate);
    SqlQueryRunner::bind(query, user.userName(), user.passwordHash(), user.status().toInt(), user.isAdmin(),
                         user.properties().toByteArray(), qlonglong(user.createdUtcMillis()),
                         qlonglong(user.lastModifiedUtcMillis()), qlonglong(user.userId()));
    SqlQueryRunner::exec(query);
}

// The reads step SQLite's statements themselves: a whole table is read at every start, and Qt's driver would
// first copy every column of every row into a QVariant.
User UserDaoImpl::findUserByUserId(qint64 userId)
{
    sqlite3_stmt *statement = m_daoImplNeeds->nativeStatement(kUserFindById);
    NativeQueryRunner::bind(statement, userId);
    return NativeQueryRunner::findOne<User>(statement, fromRow);
}

User UserDaoImpl::findUserByUserName(const QString &userName)
{
    sqlite3_stmt *statement = m_daoImplNeeds->nativeStatement(kUserFindByName);
    NativeQueryRunner::bind(statement, userName);
    return NativeQueryRunner::findOne<User>(statement, fromRow);
}

UserSet UserDaoImpl::selectAllUsers()
{
    return NativeQueryRunner::selectSet<UserSet>(m_daoImplNeeds->nativeStatement(kUserSelectAll), fromRow);
}

UserSet UserDaoImpl::selectUsersByAdminRole(bool isAdmin)
{
    sqlite3_stmt *statement = isAdmin ? m_daoImplNeeds->nativeStatement(kUserSelectAdmins)
                                      : m_daoImplNeeds->nativeStatement(kUserSelectNonAdmins);
    return NativeQueryRunner::selectSet<UserSet>(statement, fromRow);
}

User UserDaoImpl::fromRow(sqlite3_stmt *row)
{
    return User(sqlite3_column_int64(row, 0), NativeQueryRunner::text(row, 1), NativeQueryRunner::text(row, 2),
                UserStatus::fromInt(sqlite3_column_int(row, 3)), sqlite3_column_int64(row, 4) != 0,
                UserProperties::fromByteArray(NativeQueryRunner::bytes(row, 5)), sqlite3_column_int64(row, 6),
                sqlite3_column_int64(row, 7));
}

} // namespace storage_impl
