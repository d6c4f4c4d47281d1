#include "storage_impl/UserDaoImpl.h"

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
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

User UserDaoImpl::findUserByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kUserFindById);
    SqlQueryRunner::bind(query, qlonglong(userId));
    return SqlQueryRunner::findOne<User>(query, fromRow);
}

User UserDaoImpl::findUserByUserName(const QString &userName)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kUserFindByName);
    SqlQueryRunner::bind(query, userName);
    return SqlQueryRunner::findOne<User>(query, fromRow);
}

UserSet UserDaoImpl::selectAllUsers()
{
    return SqlQueryRunner::selectSet<UserSet>(m_daoImplNeeds->preparedQuery(kUserSelectAll), fromRow);
}

UserSet UserDaoImpl::selectUsersByAdminRole(bool isAdmin)
{
    QSqlQuery *query = isAdmin ? m_daoImplNeeds->preparedQuery(kUserSelectAdmins)
                               : m_daoImplNeeds->preparedQuery(kUserSelectNonAdmins);
    return SqlQueryRunner::selectSet<UserSet>(query, fromRow);
}

User UserDaoImpl::fromRow(const QSqlQuery &query)
{
    return User(query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                UserStatus::fromInt(query.value(3).toInt()), query.value(4).toLongLong() != 0,
                UserProperties::fromByteArray(query.value(5).toByteArray()), query.value(6).toLongLong(),
                query.value(7).toLongLong());
}

} // namespace storage_impl
