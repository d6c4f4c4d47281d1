#pragma once

#include "enums/ClientType.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a user's clients learn about one of the user's sessions. The session is named by the hash of its id,
// never by the id itself.
class UserSessionInfo
{
public:
    UserSessionInfo() = default;
    UserSessionInfo(const QByteArray &userSessionIdHash, qint64 userSessionCreatedUtcInMillis,
                    quint32 clientIpV4Address, ClientType clientType);

    bool isNull() const { return m_isNull; }
    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
    qint64 userSessionCreatedUtcInMillis() const { return m_userSessionCreatedUtcInMillis; }
    // The first octet in the most significant byte.
    quint32 clientIpV4Address() const { return m_clientIpV4Address; }
    ClientType clientType() const { return m_clientType; }

    // The four octets in decimal, most significant first, joined by dots.
    static QString ipV4AddressToString(quint32 address);

    bool operator==(const UserSessionInfo &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    QByteArray m_userSessionIdHash;
    qint64 m_userSessionCreatedUtcInMillis = 0;
    quint32 m_clientIpV4Address = 0;
    ClientType m_clientType = ClientType::Unknown;
};
