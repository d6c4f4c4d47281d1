/*
 * Keeps users in a sorted list keyed by user id and answers lookups by id, by a set of ids or by
 * the admin flag. Results are copies, so changing one does not alter the set.
 */
#include "sets/UserSet.h"

#include "prime/StringUtil.h"

static qint64 entityKey(const User &user)
{
    return user.userId();
}

#include "impl/SortedEntityListImpl.h"

template class persistent_data_entities_impl::SortedEntityList<User, qint64>;

UserSet::UserSet(const QList<User> &users)
    : m_users(users)
{
}

void UserSet::insert(const User &user)
{
    m_users.insert(user);
}

void UserSet::remove(qint64 userId)
{
    m_users.remove(userId);
}

User UserSet::findUser(qint64 userId) const
{
    const User *user = m_users.find(userId);
    return user ? *user : User();
}

FlatSet<qint64> UserSet::userIds() const
{
    FlatSet<qint64> ids;
    for (const User &user : m_users) {
        ids.insert(user.userId());
    }
    return ids;
}

// False selects the users who are not admins, it does not switch the filter off: with admins 1 and
// 4 among users 1 to 4, false gives 2 and 3.
UserSet UserSet::filterByIsAdmin(bool isAdmin) const
{
    UserSet result;
    for (const User &user : m_users) {
        if (user.isAdmin() == isAdmin) {
            result.insert(user);
        }
    }
    return result;
}

UserSet UserSet::filterByUserIds(const FlatSet<qint64> &userIds) const
{
    QList<User> matching;
    for (const User &user : m_users) {
        if (userIds.contains(user.userId())) {
            matching.append(user);
        }
    }
    return UserSet(matching);
}

// Prints the ids alone, not the users' own texts, so profile data stays out of the output.
QString UserSet::toString() const
{
    QStringList items;
    for (const User &user : m_users) {
        items.append(QString::number(user.userId()));
    }
    return StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserSet::toString")) + QLatin1Char('[')
        + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
