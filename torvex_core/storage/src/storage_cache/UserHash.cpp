/*
 * Keeps three views of the same users in step: the set ordered by id, the hash by name and the
 * index by e-mail address. A change first looks up the user as it was held, because the old name
 * and address lead to the entries that must go.
 */
#include "storage_cache/UserHash.h"

#include "sets/FlatSet.h"

#include <algorithm>

namespace storage_cache_impl {

UserHash::UserHash(const UserSet &users)
    : m_userSet(users)
{
    m_userByUserName.reserve(users.size());
    m_userByEmailAddress.reserve(users.size());
    for (const User &user : users) {
        m_userByUserName.insert(user.userName(), user);
        m_userByEmailAddress.insert(user);
    }
}

User UserHash::findUser(qint64 userId) const
{
    return m_userSet.findUser(userId);
}

User UserHash::findUserByUserName(const QString &userName) const
{
    return m_userByUserName.value(userName);
}

User UserHash::findUserByEmailAddress(const QString &emailAddress) const
{
    return m_userByEmailAddress.find(emailAddress);
}

UserSet UserHash::findUsers(const QList<qint64> &userIds) const
{
    // Ascending ids meet the users in set order: each search starts where the last one ended, and the set
    // appends every user found without searching or sorting again.
    UserSet found;
    auto from = m_userSet.begin();
    for (const qint64 userId : FlatSet<qint64>(userIds)) {
        // With users 2, 5 and 9 and ids 5, 6 and 9, the search for 6 stops at user 9, which does
        // not match, and the search for 9 starts there and finds it.
        from = std::lower_bound(from, m_userSet.end(), userId,
                                [](const User &user, qint64 wanted) { return user.userId() < wanted; });
        // No user has an id this large, so the larger ids that follow cannot match either.
        if (from == m_userSet.end())
            break;
        if (from->userId() == userId)
            found.insert(*from);
    }
    return found;
}

void UserHash::insert(const User &user)
{
    const User old = findUser(user.userId());
    if (!old.isNull()) {
        const auto it = m_userByUserName.constFind(old.userName());
        // Another user inserted later under the same name has taken over the entry, which must
        // then stay.
        if (it != m_userByUserName.cend() && it->userId() == old.userId())
            m_userByUserName.erase(it);
        // The address index expects a user it does not hold yet, so the old entry goes before the
        // new one comes.
        m_userByEmailAddress.remove(old);
    }
    m_userSet.insert(user);
    m_userByUserName.insert(user.userName(), user);
    m_userByEmailAddress.insert(user);
}

void UserHash::remove(qint64 userId)
{
    // Read before the set forgets the user; the address index needs the old address.
    const User old = findUser(userId);
    m_userSet.remove(userId);
    // Goes through the whole hash by id, so an entry another user holds under the same name is
    // kept.
    m_userByUserName.removeIf([userId](const auto &entry) { return entry.value().userId() == userId; });
    if (!old.isNull())
        m_userByEmailAddress.remove(old);
}

} // namespace storage_cache_impl
