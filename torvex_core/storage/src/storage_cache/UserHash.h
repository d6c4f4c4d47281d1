#pragma once

#include "sets/UserSet.h"
#include "storage_cache/UserEmailIndex.h"
#include "users/User.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace storage_cache_impl {

// Every user of the table, found by id, by exact name and by the lower-cased first e-mail address.
class UserHash
{
public:
    UserHash() = default;
    // Indexes a whole table at once: a set's ids are unique and ascending, so no user replaces another.
    explicit UserHash(const UserSet &users);

    User findUser(qint64 userId) const;
    User findUserByUserName(const QString &userName) const;
    User findUserByEmailAddress(const QString &emailAddress) const;
    UserSet findUsers(const QList<qint64> &userIds) const;
    // Replaces the user of the same id, moving its name and address entries.
    void insert(const User &user);
    void remove(qint64 userId);

    const UserSet &userSet() const { return m_userSet; }

private:
    UserSet m_userSet;
    // The user itself rather than its id: a find by name is then one hash probe, and a copy is one counter.
    QHash<QString, User> m_userByUserName;
    UserEmailIndex m_userByEmailAddress;
};

} // namespace storage_cache_impl
