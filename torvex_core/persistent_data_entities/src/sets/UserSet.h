#pragma once

#include "impl/SortedEntityList.h"
#include "sets/FlatSet.h"
#include "users/User.h"

#include <QList>
#include <QString>

// Users ordered by id, one per id.
class UserSet
{
public:
    using const_iterator = QList<User>::const_iterator;

    UserSet() = default;
    explicit UserSet(const QList<User> &users);

    // Replaces the user with the same id.
    void insert(const User &user);
    void remove(qint64 userId);
    // A null user when there is none.
    User findUser(qint64 userId) const;
    FlatSet<qint64> userIds() const;
    UserSet filterByIsAdmin(bool isAdmin) const;
    UserSet filterByUserIds(const FlatSet<qint64> &userIds) const;

    qsizetype size() const { return m_users.size(); }
    bool isEmpty() const { return m_users.isEmpty(); }
    const User &at(qsizetype index) const { return m_users.at(index); }
    const_iterator begin() const { return m_users.begin(); }
    const_iterator end() const { return m_users.end(); }

    bool operator==(const UserSet &other) const = default;
    QString toString() const;

private:
    persistent_data_entities_impl::SortedEntityList<User, qint64> m_users;
};
