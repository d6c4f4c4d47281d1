/*
 * Fills the record of one user session and renders it as debug text, with the address in dotted
 * form and the hash in hexadecimal.
 */
#include "values/UserSessionInfo.h"

#include "prime/DebugStringBuilder.h"

UserSessionInfo::UserSessionInfo(const QByteArray &userSessionIdHash, qint64 userSessionCreatedUtcInMillis,
                                 quint32 clientIpV4Address, ClientType clientType)
    : m_isNull(false)
    , m_userSessionIdHash(userSessionIdHash)
    , m_userSessionCreatedUtcInMillis(userSessionCreatedUtcInMillis)
    , m_clientIpV4Address(clientIpV4Address)
    , m_clientType(clientType)
{
}

QString UserSessionInfo::ipV4AddressToString(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

QString UserSessionInfo::toString() const
{
    DebugStringBuilder builder(QStringLiteral("UserSessionInfo"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    // The hash is raw bytes, not text, hence the hexadecimal form.
    builder.add(QStringLiteral("m_userSessionIdHash"), QString::fromLatin1(m_userSessionIdHash.toHex()));
    builder.addInt64(QStringLiteral("m_userSessionCreatedUtcInMillis"), m_userSessionCreatedUtcInMillis);
    builder.add(QStringLiteral("m_clientIpV4Address"), ipV4AddressToString(m_clientIpV4Address));
    builder.addInt(QStringLiteral("m_clientType"), m_clientType.toInt());
    return builder.toString();
}
