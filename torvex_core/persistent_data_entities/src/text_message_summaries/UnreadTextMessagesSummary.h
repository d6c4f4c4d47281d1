#pragma once

#include "sets/FlatSet.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// One user's unread text message ids, room by room.
class UnreadTextMessagesSummary
{
public:
    UnreadTextMessagesSummary() = default;
    UnreadTextMessagesSummary(qint64 userId, const QMap<qint64, FlatSet<qint64>> &unreadTextMessageIds);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    // Room id to the ids of that room's unread messages.
    const QMap<qint64, FlatSet<qint64>> &unreadTextMessageIds() const { return m_unreadTextMessageIds; }

    // Empty bytes give the null summary; damaged bytes the null summary and one Critical entry.
    static UnreadTextMessagesSummary fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;

    bool operator==(const UnreadTextMessagesSummary &other) const = default;

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    QMap<qint64, FlatSet<qint64>> m_unreadTextMessageIds;
};
