/*
 * Keeps users in the USER table and turns its rows back into User objects. The constructor creates
 * the table and its indexes, so it has to run before the other methods use the table. Queries and
 * writes then take a statement from DaoImplNeeds, bind values by position and run it through
 * StatementRunner. Both writes pass refuseBareDigest first, and the reads build their users
 * through fromRow. Nothing matches columns by name, so the DDL, the placeholder order and the
 * indexes in fromRow have to change together.
 */
#include "storage_impl/UserDaoImpl.h"

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/StatementRunner.h"
#include "users/PasswordVerifier.h"

namespace storage_impl {

namespace {

// IF NOT EXISTS leaves an existing table as it is, so a column changed here does not reach a
// database that already has the table. SELECT * returns the columns in this order, which fromRow
// relies on.
constexpr char kUserTableDdl[] =
    "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT NULL, "
    "PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT NULL, PROPERTIES BLOB, "
    "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)";
constexpr char kUserInsert[] =
    "INSERT INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, IS_ADMIN, PROPERTIES, CREATED_UTC_MILLIS, "
    "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char kUserDelete[] = "DELETE FROM USER WHERE USER_ID = ?";
// The id is the last placeholder here but the first in kUserInsert, so the two bind lists are not
// interchangeable.
constexpr char kUserUpdate[] =
    "UPDATE USER SET USER_NAME = ?, PASSWORD_HASH = ?, ACCOUNT_STATUS = ?, IS_ADMIN = ?, PROPERTIES = ?, "
    "CREATED_UTC_MILLIS = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE USER_ID = ?";
constexpr char kUserFindById[] = "SELECT * FROM USER WHERE USER_ID = ?";
constexpr char kUserFindByName[] = "SELECT * FROM USER WHERE USER_NAME = ?";
constexpr char kUserSelectAll[] = "SELECT * FROM USER ORDER BY USER_ID ASC";
// IS_ADMIN is NOT NULL, so this query and the next split the table without gap or overlap: a value
// of 2 counts as admin here, just as it does in fromRow.
constexpr char kUserSelectAdmins[] = "SELECT * FROM USER WHERE IS_ADMIN != 0 ORDER BY USER_ID ASC";
constexpr char kUserSelectNonAdmins[] = "SELECT * FROM USER WHERE IS_ADMIN = 0 ORDER BY USER_ID ASC";

// Has to run before the statement does, so that a refused user leaves the row untouched. The
// message carries the user id and not the digest itself.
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
    // The table comes first because SQLite cannot index a table that does not exist yet.
    m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(kUserTableDdl));
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("USER"),
                                             {QStringLiteral("USER_NAME"), QStringLiteral("IS_ADMIN")});
}

// Ids come from the shared entity counter and not from SQLite's own row numbering, so the caller
// draws one here and puts it in the User before insertUser.
qint64 UserDaoImpl::nextUserId()
{
    return m_daoImplNeeds->entityIdCounterDao()->nextEntityId(EntityType::User);
}

// A second user with the same id or the same name breaks the PRIMARY KEY or UNIQUE constraint, and
// SQLite rejects the row.
void UserDaoImpl::insertUser(const User &user)
{
    refuseBareDigest(user);
    StatementRunner::execWith(m_daoImplNeeds->statement(kUserInsert), qint64(user.userId()), user.userName(),
                              user.passwordHash(), user.status().toInt(), int(user.isAdmin()),
                              user.properties().toByteArray(), qint64(user.createdUtcMillis()),
                              qint64(user.lastModifiedUtcMillis()));
}

void UserDaoImpl::deleteUserByUserId(qint64 userId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kUserDelete), userId);
}

// Overwrites all columns but the id, the created time included, so the caller has to pass a
// complete record. To SQL, an id that matches no row is not an error.
void UserDaoImpl::updateUser(const User &user)
{
    refuseBareDigest(user);
    StatementRunner::execWith(m_daoImplNeeds->statement(kUserUpdate), user.userName(), user.passwordHash(),
                              user.status().toInt(), int(user.isAdmin()), user.properties().toByteArray(),
                              qint64(user.createdUtcMillis()), qint64(user.lastModifiedUtcMillis()),
                              qint64(user.userId()));
}

User UserDaoImpl::findUserByUserId(qint64 userId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kUserFindById);
    StatementRunner::bind(statement, userId);
    return StatementRunner::findOne<User>(statement, fromRow);
}

// USER_NAME is UNIQUE, so at most one row matches. SQLite compares text case-sensitively by
// default: "Anna" does not find "anna".
User UserDaoImpl::findUserByUserName(const QString &userName)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kUserFindByName);
    StatementRunner::bind(statement, userName);
    return StatementRunner::findOne<User>(statement, fromRow);
}

UserSet UserDaoImpl::selectAllUsers()
{
    return StatementRunner::selectSet<UserSet>(m_daoImplNeeds->statement(kUserSelectAll), fromRow);
}

UserSet UserDaoImpl::selectUsersByAdminRole(bool isAdmin)
{
    const SqlStatement statement = isAdmin ? m_daoImplNeeds->statement(kUserSelectAdmins)
                                           : m_daoImplNeeds->statement(kUserSelectNonAdmins);
    return StatementRunner::selectSet<UserSet>(statement, fromRow);
}

// Reads by column index, 0 to 7 in DDL order. It fits only statements that select the whole row.
User UserDaoImpl::fromRow(const SqlStatement &row)
{
    return User(row.int64(0), row.text(1), row.text(2), UserStatus::fromInt(row.int32(3)), row.int64(4) != 0,
                UserProperties::fromByteArray(row.bytes(5)), row.int64(6), row.int64(7));
}

} // namespace storage_impl
