#pragma once

#include "sets/UserSet.h"
#include "users/User.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// User lookups that the engine would otherwise answer by scanning every user.
class UserLookup
{
public:
    virtual ~UserLookup() {}

    // The stored users among the ids, ordered by id, each once; unknown ids are ignored.
    virtual UserSet selectUsersByUserIds(const QList<qint64> &userIds) = 0;
    // The user with the smallest id whose first e-mail address equals the argument, letter case ignored, or the
    // null User. Users without a first address are never found: the engine answers an empty argument itself.
    virtual User findUserByEmailAddress(const QString &emailAddress) = 0;
};
