#pragma once

#include "sessions/UserSessionSnapshotProperties.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A logged-in session saved so that it survives a restart of the server. The session id is a secret:
// text forms show only its length.
class UserSessionSnapshot
{
public:
    UserSessionSnapshot() = default;
    UserSessionSnapshot(const QByteArray &userSessionId, qint64 userId,
                        const UserSessionSnapshotProperties &properties, qint64 lastAccessedByClientUtcMillis);

    bool isNull() const { return m_isNull; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    qint64 userId() const { return m_userId; }
    const UserSessionSnapshotProperties &properties() const { return m_properties; }
    qint64 lastAccessedByClientUtcMillis() const { return m_lastAccessedByClientUtcMillis; }

    QString toString() const;

    bool operator==(const UserSessionSnapshot &other) const = default;

private:
    bool m_isNull = true;
    QByteArray m_userSessionId;
    qint64 m_userId = 0;
    UserSessionSnapshotProperties m_properties;
    qint64 m_lastAccessedByClientUtcMillis = 0;
};
