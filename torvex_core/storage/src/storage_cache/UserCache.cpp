/*
 * Answers user reads from one in-memory copy of the table, which userHash() loads on the first
 * call that needs it; only new ids are asked of the dao. A write goes to the dao first and to the
 * copy after it, so a dao call that throws leaves the copy as it was.
 */
#include "storage_cache/UserCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

UserCache::UserCache(UserDao *dao)
    : m_dao(dao)
{
}

qint64 UserCache::nextUserId()
{
    return m_dao->nextUserId();
}

void UserCache::insertUser(const User &user)
{
    m_dao->insertUser(user);
    // If this call is the one that loads the table, the new row is already in it, and the insert
    // replaces the user under its own id.
    userHash().insert(user);
}

void UserCache::deleteUserByUserId(qint64 userId)
{
    m_dao->deleteUserByUserId(userId);
    userHash().remove(userId);
}

void UserCache::updateUser(const User &user)
{
    m_dao->updateUser(user);
    userHash().insert(user);
}

User UserCache::findUserByUserId(qint64 userId)
{
    return userHash().findUser(userId);
}

User UserCache::findUserByUserName(const QString &userName)
{
    return userHash().findUserByUserName(userName);
}

UserSet UserCache::selectAllUsers()
{
    return userHash().userSet();
}

UserSet UserCache::selectUsersByAdminRole(bool isAdmin)
{
    return userHash().userSet().filterByIsAdmin(isAdmin);
}

UserSet UserCache::selectUsersByUserIds(const QList<qint64> &userIds)
{
    return userHash().findUsers(userIds);
}

User UserCache::findUserByEmailAddress(const QString &emailAddress)
{
    return userHash().findUserByEmailAddress(emailAddress);
}

void UserCache::clear()
{
    // The next call that needs the users reads the table again.
    m_userHashPtr.reset();
}

QString UserCache::toString() const
{
    // Shows 0 before the first load rather than starting one.
    return QStringLiteral("%1[%2]")
        .arg(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("storage_cache_impl::UserCache::toString")))
        .arg(m_userHashPtr ? m_userHashPtr->userSet().size() : 0);
}

UserHash &UserCache::userHash()
{
    if (!m_userHashPtr) {
        // Kept only once the table was read, so that a failed read is tried again rather than taken for no users.
        m_userHashPtr = std::make_unique<UserHash>(m_dao->selectAllUsers());
    }
    return *m_userHashPtr;
}

} // namespace storage_cache_impl
