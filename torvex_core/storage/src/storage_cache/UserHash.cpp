#include "storage_cache/UserHash.h"

namespace storage_cache_impl {

User UserHash::findUser(qint64 userId) const
{
    return m_userSet.findUser(userId);
}

User UserHash::findUserByUserName(const QString &userName) const
{
    return findUser(m_userIdByUserName.value(userName, -1));
}

User UserHash::findUserByEmailAddress(const QString &emailAddress) const
{
    const auto it = m_userIdsByEmailAddress.constFind(emailAddress.toLower());
    return it == m_userIdsByEmailAddress.cend() ? User() : findUser(it->at(0));
}

UserSet UserHash::findUsers(const QList<qint64> &userIds) const
{
    QList<User> found;
    for (const qint64 userId : FlatSet<qint64>(userIds)) {
        const User user = findUser(userId);
        if (!user.isNull())
            found.append(user);
    }
    return UserSet(found);
}

void UserHash::insert(const User &user)
{
    const User old = findUser(user.userId());
    if (!old.isNull()) {
        const auto it = m_userIdByUserName.constFind(old.userName());
        if (it != m_userIdByUserName.cend() && *it == old.userId())
            m_userIdByUserName.erase(it);
        forgetEmailAddress(old);
    }
    m_userSet.insert(user);
    m_userIdByUserName.insert(user.userName(), user.userId());
    const QString key = emailKey(user);
    if (!key.isEmpty())
        m_userIdsByEmailAddress[key].insert(user.userId());
}

void UserHash::remove(qint64 userId)
{
    const User old = findUser(userId);
    m_userSet.remove(userId);
    m_userIdByUserName.removeIf([userId](const auto &entry) { return entry.value() == userId; });
    if (!old.isNull())
        forgetEmailAddress(old);
}

QString UserHash::emailKey(const User &user)
{
    return user.properties().emailAddress().toLower();
}

void UserHash::forgetEmailAddress(const User &user)
{
    const auto it = m_userIdsByEmailAddress.find(emailKey(user));
    if (it == m_userIdsByEmailAddress.end())
        return;
    it->remove(user.userId());
    if (it->isEmpty())
        m_userIdsByEmailAddress.erase(it);
}

} // namespace storage_cache_impl
